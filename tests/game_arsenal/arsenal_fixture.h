#pragma once
// The arsenal opened on a first-run save, driven by real touches on its controls by name, as a
// player (or the headless driver's `press`) would use them.
#include "../game_frontend/frontend_fixture.h"

#include "app/Global.h"
#include "arsenal/GunScene.h"
#include "dialogs/InfoLayer.h"
#include "kestrel/settings.h"

#include <functional>
#include <string>

namespace arsenal_test {

class Arsenal : public frontend_test::Frontend {
protected:
    // A first-run save, prepared, then the arsenal built on it.
    GunScene& open(const std::function<void()>& prepare = {}) {
        GameApplication::setFirstScreen(ScreenId::LevelSelect);
        launch();
        GameApplication::setFirstScreen();
        // Past the tutorials unless the test starts one.
        Global* g = Global::instance();
        g->guiding1 = g->guiding2 = g->guiding3 = false;
        for (const char* k : {"isGuiding1", "isGuiding2", "isGuiding3"})
            settings().setBool(k, false);
        if (prepare) prepare();
        EXPECT_TRUE(flow().show(ScreenId::Arsenal));
        GunScene* s = find<GunScene>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    static const kestrel::Node* named(const kestrel::Node* n, const std::string& name) {
        for (const auto& c : n->getChildren()) {
            if (!c->isVisible()) continue;
            if (c->getName() == name) return c.get();
            if (const kestrel::Node* hit = named(c.get(), name)) return hit;
        }
        return nullptr;
    }
    bool shown(const std::string& name) const { return myScene && named(myScene, name); }
    // A tap at the centre of the visible control; false when there is none by that name.
    bool press(const std::string& name, int times = 1) {
        const kestrel::Node* n = myScene ? named(myScene, name) : nullptr;
        if (!n) return false;
        const kestrel::Vec2 p = n->toWorld({n->size().width / 2, n->size().height / 2});
        for (int i = 0; i < times; ++i)
            tap(p);
        return true;
    }
    // Row tap, with the list scrolled so the row is inside it.
    void selectGun(GunScene& s, int gunIndex) {
        s.list.view()->jumpToTop();
        if (gunIndex >= 6) s.list.view()->jumpToBottom();
        ASSERT_TRUE(press("gunRow" + std::to_string(gunIndex)));
        ASSERT_EQ(s.selectedGun, gunIndex + 1);
    }
    int money() { return settings().getInt("money"); }
    int getInt(const std::string& k) { return settings().getInt(k); }
    void setInt(const std::string& k, int v) { settings().setInt(k, v); }
    bool getBool(const std::string& k) { return settings().getBool(k); }
    std::string levels(int gun) {
        const std::string g = std::to_string(gun);
        return std::to_string(getInt(g + "_L")) + std::to_string(getInt(g + "_C")) +
               std::to_string(getInt(g + "_R"));
    }
    // The message box's picture while it is up, "" when it is not.
    std::string message(GunScene& s) {
        InfoLayer* i = s.info.get();
        return i && i->isVisible() ? i->messagePicture() : "";
    }
    void closeMessage(GunScene& s) {
        if (InfoLayer* i = s.info.get()) i->hide();
    }
};

} // namespace arsenal_test
