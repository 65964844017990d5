// Menus: the item under the finger is selected, activates where the finger lifts, and disabled or
// hidden items let the touch through.
#include "ui_fixture.h"

namespace ui_test {
namespace {

// Two items stand over a button that fills the whole 800 by 480 scene, so the journal shows who
// got a touch: "A! " or "B! " when an item activates, "Belowb Belowe " when the menu let it
// through. Items are 100 by 40 around their position, so A covers x 150 to 250 and B x 350 to 450,
// both at y 180 to 220.
class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        menu = add(Menu::create());
        a = item("A", {200, 200});
        b = item("B", {400, 200});
        // Order -1 puts the button under the menu, which was added at 0 and is therefore offered
        // the touch first.
        below = add(Button::create(), nullptr, -1);
        below->setSize({800, 480});
        below->setPosition(400, 240);
        record(below, "Below");
        tick();
    }
    // The pressed look is scaled by 1.1 so that a test can see the item's size still follows the
    // normal look. The callback keeps its own copy of the name, as it runs long after this call;
    // the item gets that name only after creation, which is early enough for the first tap.
    MenuItem* item(const std::string& name, Vec2 at) {
        auto look = Image::create("btn.png");
        auto pressedLook = Image::create("btn_on.png");
        pressedLook->setScale(1.1f);
        MenuItem* i = add(MenuItem::create(look, pressedLook,
                                           [this, name](MenuItem* sender) {
                                               journal +=
                                                   (sender->getName() == name ? name : "wrong sender") + "! ";
                                           }),
                          menu);
        i->setName(name);
        i->setPosition(at);
        return i;
    }
    Menu* menu = nullptr;
    MenuItem *a = nullptr, *b = nullptr;
    Button* below = nullptr;
};

TEST_F(MenuTest, TheItemUnderTheFingerIsSelectedAndActivatesWhereItLifts) {
    EXPECT_EQ(a->size(), Size(100, 40));
    down({210, 210});
    EXPECT_TRUE(a->isSelected());
    // Looks are compared by what was drawn, so a frame must run after the selection changes.
    tick();
    EXPECT_EQ(quadsOf("btn_on.png").size(), 1u) << "the selected look replaces the normal one";
    EXPECT_EQ(quadsOf("btn.png").size(), 1u) << "only the other item's normal look";
    up({210, 210});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(journal, "A! ");

    journal.clear();
    down({200, 200});
    // The finger goes straight from A to B within one touch: the menu keeps the touch and moves
    // the selection along.
    move({400, 200});
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    move({300, 300});
    EXPECT_FALSE(b->isSelected());
    // (300, 300) lies on the button below, yet the journal stays empty: a touch the menu has taken
    // is not passed on later.
    up({300, 300});
    EXPECT_EQ(journal, "") << "lifted between the items";
}

// Each case switches one thing off, taps A's place, switches it back on and taps again. The second
// tap shows that the change can be undone and that the first result came from it.
TEST_F(MenuTest, DisabledOrHiddenItemsAndDisabledMenusLetTheTouchThrough) {
    struct Case {
        const char* what;
        void (*apply)(Menu*, MenuItem*);
        void (*undo)(Menu*, MenuItem*);
    };
    const Case cases[] = {
        {"item disabled", [](Menu*, MenuItem* i) { i->setEnabled(false); },
         [](Menu*, MenuItem* i) { i->setEnabled(true); }},
        {"item hidden", [](Menu*, MenuItem* i) { i->setVisible(false); },
         [](Menu*, MenuItem* i) { i->setVisible(true); }},
        {"menu disabled", [](Menu* m, MenuItem*) { m->setEnabled(false); },
         [](Menu* m, MenuItem*) { m->setEnabled(true); }},
        {"menu hidden", [](Menu* m, MenuItem*) { m->setVisible(false); },
         [](Menu* m, MenuItem*) { m->setVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.apply(menu, a);
        tap({200, 200});
        EXPECT_EQ(journal, "Belowb Belowe ");
        c.undo(menu, a);
        journal.clear();
        tap({200, 200});
        EXPECT_EQ(journal, "A! ");
    }
    // The journal is not cleared here, so it still starts with the "A! " of the last case.
    tap({600, 400});
    EXPECT_EQ(journal, "A! Belowb Belowe ") << "a touch beside every item is not the menu's";
}

// The callback destroys the tree it is called from. The screen must leave the stage at once but
// stay alive until the frame ends, because the menu and item are still at work when the callback
// returns.
TEST_F(MenuTest, AnItemsCallbackMayRemoveTheMenusScreen) {
    Ptr<Layer> screen = Layer::create();
    // Order 5 puts this screen above the fixture's menu, whose item A lies at the same point.
    add(screen, nullptr, 5);
    Ptr<Menu> m = Menu::create();
    screen->addChild(m);
    Weak<Layer> watch = screen.get();
    Ptr<MenuItem> item = MenuItem::create(
        "btn.png", "", [](MenuItem* sender) { sender->getParent()->getParent()->removeFromParent(); });
    item->setPosition(200, 200);
    m->addChild(item);
    // With the local references gone, the tree alone keeps the screen alive, so the weak pointer
    // shows its real end.
    item.reset();
    m.reset();
    screen.reset();
    tick();
    tap({200, 200});
    // Going through the weak pointer needs the screen to exist still, right after its removal.
    EXPECT_FALSE(watch->isRunning());
    EXPECT_EQ(journal, "") << "the touch was the menu's";
    tick();
    EXPECT_FALSE(watch) << "gone at the end of the frame";
}

} // namespace
} // namespace ui_test
