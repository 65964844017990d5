// Each kind's numbers against the catalogue: health from its table entry, attack, muzzle, weak spot,
// bar, warning and tracer, in a low and a high chapter.
#include "kinds_fixture.h"

#include "enemies/Enemy_New10_Animation.h"
#include "enemies/Enemy_New14_Animation.h"
#include "enemies/Enemy_New3_Animation.h"
#include "enemies/Enemy_New4_Animation.h"

#include <functional>

using namespace kestrel;

namespace {

struct KindNumbers {
    const char* className;
    float baseHealth;
    int entry;
    int attackPower;
    bool fireFromMiddle; // the fire point is (w/2, h/2) plus fire, else fire itself
    Vec2 fire;
    bool tracerPlaced; // else it stays at the skeleton's origin
    Vec2 tracer;
    Vec2 warn;
    float barAboveTop;
    bool weakSpot; // else none, and the deadly position is the middle of the content box
    Rect weak;     // from (w/2, h/2) of the position
};

const KindNumbers kKinds[] = {
    {"Enemy_New3_Animation",
     90,
     3,
     2,
     true,
     {36, 9},
     true,
     {36, 5},
     {0, 23.4f},
     0,
     true,
     {-4.5f, 11, 7.2f, 7.2f}},
    {"Enemy_New4_Animation", 800, 0, 1, false, {92, 87}, false, {}, {0, 0}, 10, false, {}},
    {"Enemy_New10_Animation",
     200,
     10,
     2,
     true,
     {36, 18},
     true,
     {36, 21},
     {-52, 65},
     10,
     true,
     {-60, 39, 15, 18}},
    {"Enemy_New14_Animation",
     30,
     14,
     50,
     false,
     {92, 87},
     false,
     {},
     {20.4f, 30},
     10,
     true,
     {-73, 9.6f, 42.4f, 42.4f}},
};

class KindNumbersTest : public KindsFixture, public ::testing::WithParamInterface<KindNumbers> {};

} // namespace

TEST_P(KindNumbersTest, MatchTheCatalogueInTwoChapters) {
    const KindNumbers& k = GetParam();
    for (auto [pass, stage] : {std::pair{1, 3}, std::pair{3, 4}}) {
        SCOPED_TRACE(std::to_string(pass) + "-" + std::to_string(stage));
        battle(pass, stage);
        const EnemyKindRow* row = findEnemyKind(kEnemyKinds, k.className);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->spawn, nullptr);
        Ptr<Enemy_Armature> made = row->spawn(SpawnDef{-100, 300, 150});
        auto* e = dynamic_cast<Enemy_HumanArmature*>(made.get());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->className(), k.className);
        EXPECT_EQ(e->maxBlood, tableHealth(k.baseHealth, k.entry, pass, stage));
        EXPECT_EQ(e->hurtBlood, 0);
        EXPECT_EQ(e->attackPower, k.attackPower);
        EXPECT_EQ(e->speed, 4.0f);
        EXPECT_EQ(e->fireEffectType, 0);
        const float w = e->bodyWidth, h = e->bodyHeight;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        const Vec2 fire = k.fireFromMiddle ? Vec2(w / 2, h / 2) + k.fire : k.fire;
        EXPECT_FLOAT_EQ(e->firePointX, fire.x);
        EXPECT_FLOAT_EQ(e->firePointY, fire.y);
        EXPECT_EQ(e->bulletLine->getPosition(), k.tracerPlaced ? k.tracer : Vec2(0, 0));
        EXPECT_EQ(e->warnOffset, k.warn);
        ASSERT_TRUE(e->bloodBar);
        EXPECT_FLOAT_EQ(e->bloodBar->offsetX, w / 2);
        EXPECT_FLOAT_EQ(e->bloodBar->offsetY, h + k.barAboveTop);
        EXPECT_EQ(e->stopX, static_cast<int>(300 - w));
        // Its body boxes come from its rig's outlines, inside its content box.
        const std::vector<Rect> boxes = e->getBoundingBox();
        EXPECT_FALSE(boxes.empty());
        const Vec2 p = e->getPosition();
        const Rect weak = e->getDeadlyBoundingBox();
        if (k.weakSpot) {
            EXPECT_FLOAT_EQ(weak.origin.x, p.x + w / 2 + k.weak.origin.x);
            EXPECT_FLOAT_EQ(weak.origin.y, p.y + h / 2 + k.weak.origin.y);
            EXPECT_FLOAT_EQ(weak.size.width, k.weak.size.width);
            EXPECT_FLOAT_EQ(weak.size.height, k.weak.size.height);
            EXPECT_EQ(e->getDeadlyPosition(), Vec2(weak.midX(), weak.midY()));
            // The weak spot lies on the drawn body, where the player sees it.
            EXPECT_EQ(e->hitAt(e->getDeadlyPosition()), EnemyHitPart::weakSpot);
        } else {
            EXPECT_EQ(weak, Rect());
            EXPECT_EQ(e->getDeadlyPosition(), Vec2(p.x + w / 2, p.y + h / 2));
        }
        scene_->enemies.clear();
        made->removeFromParent();
        scene_->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindNumbersTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindNumbers>& info) {
                             return std::string(info.param.className);
                         });

using KindHealth = KindsFixture;

TEST_F(KindHealth, TheRunnerKeepsItsWholeEntryInTheFirstStagesAndHasTwentyThreeInStageTwo) {
    battle(1, 2);
    Ptr<Enemy_New14_Animation> runner = spawn<Enemy_New14_Animation>(-100, 1000, 150);
    Ptr<Enemy_New3_Animation> rammer = spawn<Enemy_New3_Animation>(-100, 300, 150);
    ASSERT_TRUE(runner && rammer);
    EXPECT_EQ(runner->maxBlood, 23); // (int)(30 * 0.77)
    EXPECT_EQ(rammer->maxBlood, 34); // (int)(90 * 0.77 * 0.5)
}

TEST_F(KindHealth, NoWeakSpotMeansNoHeadShotAnywhereNotEvenAtTheOrigin) {
    battle();
    // The truck stands over the scene's origin, where its empty weak spot sits.
    Ptr<Enemy_New4_Animation> truck = spawn<Enemy_New4_Animation>(40, 300, -40);
    ASSERT_TRUE(truck);
    const Rect outer = truck->getBoundingRect();
    ASSERT_TRUE(outer.containsPoint({0, 0}));
    int body = 0;
    for (float x = outer.minX(); x <= outer.maxX(); x += 2)
        for (float y = outer.minY(); y <= outer.maxY(); y += 2) {
            const EnemyHitPart part = truck->hitAt({x, y});
            EXPECT_NE(part, EnemyHitPart::weakSpot) << x << "," << y;
            body += part == EnemyHitPart::body ? 1 : 0;
        }
    EXPECT_NE(truck->hitAt({0, 0}), EnemyHitPart::weakSpot);
    // Shots still land on its body.
    EXPECT_GT(body, 0);
}
