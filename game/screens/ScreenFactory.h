#pragma once
// ScreenFactory: how each screen of the flow is built and taken down. Every screen adds its maker
// here; a screen without one cannot be shown yet.
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "screens/ScreenId.h"

#include <array>
#include <functional>

struct ScreenMaker {
    // Builds the screen and returns its main layer, null when it could not be built. The flow adds a
    // layer that has no parent yet to the root; layers the screen adds itself stay where it put them.
    std::function<kestrel::Ptr<kestrel::Node>(kestrel::Node& root, const ScreenArgs& args)> build;
    // Takes the screen's layers off the root with clean-up. Empty: the main layer is removed.
    std::function<void(kestrel::Node& root, kestrel::Node& screen)> leave;
};

class ScreenFactory {
public:
    // Replaces any earlier maker of the screen.
    void add(ScreenId id, ScreenMaker maker);
    // Null for an id out of range or a screen without a builder.
    const ScreenMaker* find(ScreenId id) const;

private:
    std::array<ScreenMaker, kScreenCount> makers_;
};
