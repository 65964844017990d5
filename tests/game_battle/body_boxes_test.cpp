#include "battle_fixture.h"

namespace {

using kestrel::Ptr;
using kestrel::Rect;

// Two enemy rigs in our animation format: contours of fewer than two points must be skipped, and
// only the first two points of a longer one count.
constexpr const char* kRigs = R"({
  "format": "kestrel-armature", "version": 1,
  "armatures": [
    {"name": "BoxRigA", "box": [-40, -50, 80, 100],
     "bones": [{"name": "body", "displays": [
        {"frame": "npc1_0.png", "contours": [[[-30, -45], [30, 40]], [[5, 5]], [[0, 10], [8, 14], [99, 99]]]},
        {"frame": "npc14_11.png", "contours": [[[1, 2], [3, 4]]]}]}]},
    {"name": "BoxRigB", "box": [-40, -50, 80, 100],
     "bones": [{"name": "body", "displays": [
        {"frame": "4/boss29_0.png", "contours": [[[-60, -20], [60, 80]], []]}]}]}
  ]
})";

class BodyBoxes : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_TRUE(kestrel::ArmatureLibrary::shared().addDescriptionText("box_rigs.ExportJson", kRigs));
    }
};

TEST_F(BodyBoxes, SetUpFillsTheListsFromTheContours) {
    Ptr<MainScene> s = open(1, 1, false);
    ASSERT_TRUE(s);
    const std::vector<Rect> npc1 = {Rect(-30, -45, 60, 85), Rect(0, 10, 8, 4)};
    EXPECT_EQ(s->bodyBoxLists[0], npc1);
    EXPECT_EQ(s->bodyBoxLists[22], npc1); // two kinds share the rifleman's boxes
    EXPECT_EQ(s->bodyBoxLists[13], (std::vector<Rect>{Rect(1, 2, 2, 2)}));
    EXPECT_EQ(s->bodyBoxLists[28], (std::vector<Rect>{Rect(-60, -20, 120, 100)}));
    for (int empty : {1, 18, 19, 24, 26})
        EXPECT_TRUE(s->bodyBoxLists[empty].empty()) << empty;
    // Textures no loaded file has give no boxes.
    EXPECT_TRUE(s->bodyBoxLists[2].empty());
}

TEST_F(BodyBoxes, SetRectAppendsAndIgnoresUnknownTextures) {
    Ptr<MainScene> s = open(1, 1, false);
    ASSERT_TRUE(s);
    std::vector<Rect> list = {Rect(9, 9, 1, 1)};
    s->setRect("npc14_11", list);
    EXPECT_EQ(list, (std::vector<Rect>{Rect(9, 9, 1, 1), Rect(1, 2, 2, 2)}));
    s->setRect("no_such_texture", list);
    EXPECT_EQ(list.size(), 2u);
}

} // namespace
