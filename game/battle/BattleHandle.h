#pragma once
// BattleHandle: a weak handle to a battle's link. It reads as the null link once the battle it names
// has gone, so an object that outlives its battle (a banner mid-play, a coin in flight) never calls a
// destroyed scene. The game context's mainScene is one; battle objects keep a copy.
#include "battle/BattleLink.h"
#include "kestrel/ref.h"

#include <cstddef>
#include <type_traits>

class MainScene;

class BattleHandle {
public:
    BattleHandle() = default;
    BattleHandle(std::nullptr_t) {}
    // A battle is a counted object that implements the link: the scene, or a test's fake.
    template <class T, class = std::enable_if_t<std::is_base_of_v<kestrel::Object, T> &&
                                                std::is_base_of_v<BattleLink, T>>>
    BattleHandle(T* battle) : owner_(static_cast<kestrel::Object*>(battle)), link_(battle) {}

    // The battle's link, or the null link when there is none (any more).
    BattleLink& link() const;
    // True while the battle lives.
    bool live() const { return owner_.get() != nullptr; }
    explicit operator bool() const { return live(); }
    // The whole battle scene, for the screens and hosts that drive it; null for a fake or none.
    MainScene* get() const;
    // The same, as a weak handle of its own.
    operator kestrel::Weak<MainScene>() const;
    void reset() {
        owner_.reset();
        link_ = nullptr;
    }
    bool operator==(const BattleHandle& o) const { return owner_.get() == o.owner_.get(); }

private:
    kestrel::Weak<kestrel::Object> owner_;
    BattleLink* link_ = nullptr;
};

// The link of the game context's battle (the null link without one).
BattleLink& currentBattle();
