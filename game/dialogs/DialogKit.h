#pragma once
// What the battle's dialogs share: their layout files, button wiring, the pop-in and pop-out of a
// dialog, and leaving the battle for another screen through the screen flow.
#include "kestrel/action.h"
#include "kestrel/node.h"
#include "kestrel/ref.h"
#include "kestrel/ui_widget.h"
#include "screens/ScreenId.h"

#include <cstdint>
#include <functional>
#include <string>

class MainScene;

namespace dialog {

// The HUD layer's tag on the root scene; the result dialogs live in it.
inline constexpr int kUiLayerTag = 123456;

// The dialogs' dimmed backdrop: black at that alpha over the whole screen, below everything of the
// dialog (a child, so that the dialog's own opacity stays full for its pictures).
void addBackdrop(kestrel::Node& dialog, std::uint8_t alpha);
// Loads the layout file into the dialog (its root widget becomes the dialog's child at z); a missing
// or broken file gives an empty full-screen panel, so the dialog works without its look.
kestrel::ui::Widget* loadLayout(kestrel::Node& dialog, const std::string& file, int z = 0);
// The named widget of the dialog's layout, of type T; null when absent.
template <class T> T* find(const kestrel::Node& dialog, const std::string& name) {
    return dynamic_cast<T*>(kestrel::ui::findWidget(&dialog, name));
}
// The widget's touches go to handler (sender and event), as the engine reports them.
void wire(kestrel::ui::Widget* widget, kestrel::ui::Widget::TouchHandler handler);

// Scale 0, then to 1 over 0.3 s with a slight overshoot.
void popIn(kestrel::Node& dialog);
// Scale to 0 over 0.3 s, accelerating back first.
kestrel::Ptr<kestrel::FiniteAction> popOut();

// Leaves the battle: the flow takes the battle scene and its HUD layer down at the end of the frame
// and builds `wanted`. A screen not built yet (level select, arsenal, prize wheel) is replaced by
// `fallback`, so every way out of a battle leads somewhere. False without a screen flow.
bool leaveBattleFor(ScreenId wanted, ScreenId fallback = ScreenId::Battle);
// The screen leaveBattleFor would build for wanted.
ScreenId reachable(ScreenId wanted, ScreenId fallback = ScreenId::Battle);

// The battle's victory banner and dialog go; every pointer to them (the battle's, the context's) is
// cleared at once, not when the frame lets them go.
void removeVictory(MainScene& battle);

} // namespace dialog
