// The menu screens' message box: hidden until asked, one of three messages, closed by any touch or
// the back key.
#include "dialogs_fixture.h"

#include "dialogs/InfoLayer.h"

namespace {

// Places the message box on a layer of its own under the root, as a menu screen would hold it.
class Info : public DialogFixture {
protected:
    InfoLayer& build() {
        kestrel::Ptr<InfoLayer> d = InfoLayer::create();
        screen_ = kestrel::Layer::create();
        root_->addChild(screen_);
        screen_->addChild(d, InfoLayer::kZOrder);
        // The reference outlives the local pointer because the layer now holds the box as its
        // child.
        return *d;
    }
    kestrel::Ptr<kestrel::Layer> screen_;
};

// The order of the cases matters: 7 and -1 follow 2 and must keep its picture, and the closing 0
// shows that the message can still change afterwards.
TEST_F(Info, ShowsTheAskedMessageAndKeepsItForOtherNumbers) {
    InfoLayer& d = build();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.zOrder(), 9999);
    const struct {
        int asked;
        const char* picture;
    } cases[] = {{0, "gun/gun_kuang2.png"}, {1, "gun/gun_kuang3.png"},  {2, "gun/gun_kuang4.png"},
                 {7, "gun/gun_kuang4.png"}, {-1, "gun/gun_kuang4.png"}, {0, "gun/gun_kuang2.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Hidden before each request, so that being visible afterwards is the work of
        // setMyVisible().
        d.setVisible(false);
        d.setMyVisible(c.asked);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.message->getPictureName(), c.picture);
    }
}

TEST_F(Info, ATouchAnywhereOrTheBackKeyHidesIt) {
    InfoLayer& d = build();
    d.setMyVisible(1);
    auto& input = kestrel::InputDispatcher::shared();
    // The box closes on the touch going down, before the finger is lifted.
    input.touchDownNow(3, {20, 460}); // far from the frame
    EXPECT_FALSE(d.isVisible());
    input.touchUpNow(3, {20, 460});
    d.setMyVisible(2);
    ASSERT_TRUE(press("closeArea"));
    EXPECT_FALSE(d.isVisible());
    d.setMyVisible(2);
    backKey();
    EXPECT_FALSE(d.isVisible());
    // Hidden, it takes no touches: the screen below hears them.
    EXPECT_FALSE(press("closeArea"));
}

TEST_F(Info, ThePointerBobs) {
    InfoLayer& d = build();
    d.setMyVisible(0);
    auto* pointer = kestrel::ui::findWidget(&d, "pointer");
    ASSERT_NE(pointer, nullptr);
    const float y = pointer->getPositionY();
    frames(9);
    // After 9 frames the pointer must have dropped by more than 2. The later check, at frame 21,
    // merely keeps it within about 10 of its start and does not demand a return.
    EXPECT_LT(pointer->getPositionY(), y - 2);
    frames(12);
    EXPECT_NEAR(pointer->getPositionY(), y, 10.01f);
}

} // namespace
