/*
 * Stateless helpers the dialogs call while building and closing themselves. Widget lookup and
 * wiring tolerate missing parts, so an incomplete layout costs a dialog only the control
 * concerned. Screen changes go through the screen flow: the wanted screen is looked up in the
 * flow's factory, and the fallback takes its place when no entry is found.
 */
#include "dialogs/DialogKit.h"

#include "app/GameApplication.h"
#include "app/Global.h"
#include "battle/MainScene.h"
#include "kestrel/actions.h"
#include "kestrel/actions_ease.h"
#include "kestrel/log.h"
#include "kestrel/ui_layout.h"
#include "screens/ScreenFlow.h"

using namespace kestrel;

namespace dialog {

void addBackdrop(Node& dialog, std::uint8_t alpha) {
    Ptr<ColorLayer> dim = ColorLayer::create(Color4{0, 0, 0, alpha}, 800, 480);
    dim->setName("backdrop");
    dialog.addChild(dim, -1000);
}

ui::Widget* loadLayout(Node& dialog, const std::string& file, int z) {
    Ptr<ui::Widget> root = ui::LayoutReader::shared().load(file);
    if (!root) {
        Ptr<ui::Panel> empty = ui::Panel::create(Size(800, 480));
        root = empty;
    }
    dialog.addChild(root, z);
    return root.get();
}

// Null is accepted, so the result of find can be passed unchecked.
void wire(ui::Widget* widget, ui::Widget::TouchHandler handler) {
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->setTouchHandler(std::move(handler));
}

void popIn(Node& dialog) {
    dialog.setScale(0);
    dialog.perform(ease::backOut(actions::zoom(0.3f, 1.0f)));
}

Ptr<FiniteAction> popOut() { return ease::backIn(actions::zoom(0.3f, 0.0f)); }

// Without a screen flow the answer is the fallback too; the fallback itself is not looked up.
ScreenId reachable(ScreenId wanted, ScreenId fallback) {
    ScreenFlow* flow = GameApplication::screenFlow();
    if (flow && flow->factory().find(wanted)) return wanted;
    return fallback;
}

bool leaveBattleFor(ScreenId wanted, ScreenId fallback) {
    ScreenFlow* flow = GameApplication::screenFlow();
    if (!flow) {
        log::warnOnce("dialogs", "no screen flow; the battle stays");
        return false;
    }
    ScreenId next = reachable(wanted, fallback);
    if (next != wanted)
        log::write(log::Level::Info, "dialogs",
                   std::string(screenName(wanted)) + " is not built yet; " + screenName(next) + " instead");
    // The arguments follow the screen finally chosen, so a fallback to Loading also carries
    // kLoadingBattle.
    flow->request(next, next == ScreenId::Loading ? ScreenArgs{kLoadingBattle} : ScreenArgs{});
    return true;
}

void removeVictory(MainScene& battle) {
    Global* g = Global::instance();
    // Strong references come first: once the handles below are reset, the nodes could no longer be
    // reached to detach them.
    Ptr<Node> banner(battle.winNode.get());
    Ptr<Node> layer(battle.winLayer.get());
    battle.winNode.reset();
    battle.winLayer.reset();
    g->winLayer.reset();
    if (banner) banner->removeFromParent();
    if (layer) layer->removeFromParent();
}

} // namespace dialog
