// Each catalogue kind's numbers against its row of the catalogue: health in two chapters, damage,
// muzzle, tracer, warning, health bar and head, and that a kind without a head is never shot in it.
#include "catalogue_fixture.h"

#include <optional>

using namespace kestrel;

namespace {

struct KindCase {
    const char* className;
    float healthBase; // the health table's base value of the kind's entry; 0: fixed health
    int fixedHealth;  // for the kinds with health of their own
    int attackPower;
    Vec2 fire;                  // from the middle of the body
    std::optional<Vec2> tracer; // in the animation's space; none: left at the origin
    Vec2 warn;
    float barAboveTop;
    Vec2 head;                   // lower-left corner from the middle
    Size headSize;               // zero: no head
    bool deadlyAtOrigin = false; // the minions aim assist finds at the scene's origin
};

const KindCase kKinds[] = {
    {"Enemy_New12_Animation", 100, 0, 3, {28, 12}, Vec2{28, 11.5f}, {-4, 30}, 5, {-8, 12}, {9, 9}},
    {"Enemy_New16_Animation",
     100,
     0,
     2,
     {38.6f, 14.3f},
     Vec2{38.6f, 13.8f},
     {6.63f, 30.94f},
     10,
     {0, 12},
     {11.05f, 11.05f}},
    {"Enemy_New17_Animation",
     100,
     0,
     2,
     {35.7f, 14.28f},
     Vec2{35.7f, 13.78f},
     {0, 33.32f},
     10,
     {-4, 12},
     {8, 8}},
    {"Enemy_New18_Animation", 150, 0, 10, {59.28f, 35.36f}, Vec2{59.28f, 34.86f}, {15.6f, 28}, 10, {}, {}},
    {"Enemy_New11_Animation",
     500,
     0,
     4,
     {79.3f, -4.5f},
     Vec2{119.3f, -4.5f},
     {89.1f, 17.82f},
     8,
     {51.3f, -2.3f},
     {9, 11.34f}},
    {"Enemy_New28_Animation", 0, 200, 300, {57, 34}, std::nullopt, {0, 0}, 10, {}, {}, true},
    {"Enemy_New32_Animation", 0, 200, 100, {57, 34}, std::nullopt, {0, 0}, 10, {}, {}, true},
};

// The health table's entry for a kind of that base in a chapter and stage outside the tutorial: the
// chapter and stage factor, halved in the first four stages of chapter 1.
float entryFor(float base, int chapter, int stage) {
    const float factor = static_cast<float>(1 + 0.4 * (chapter - 1) + 0.1 * (stage - 1)) * 0.7f;
    const float entry = base * factor;
    return chapter == 1 && stage <= 4 ? entry * 0.5f : entry;
}

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.origin.x, want.origin.x);
    EXPECT_FLOAT_EQ(got.origin.y, want.origin.y);
    EXPECT_FLOAT_EQ(got.size.width, want.size.width);
    EXPECT_FLOAT_EQ(got.size.height, want.size.height);
}

} // namespace

using KindNumbers = CatalogueFixture;

TEST_F(KindNumbers, HealthComesFromTheKindsEntryInEveryChapter) {
    for (auto [chapter, stage] : {std::pair{1, 3}, std::pair{3, 2}, std::pair{4, 6}}) {
        for (const KindCase& k : kKinds) {
            SCOPED_TRACE(testing::Message() << k.className << " in " << chapter << "-" << stage);
            battle(chapter, stage);
            Ptr<Enemy_Armature> e = spawn(k.className);
            ASSERT_TRUE(e);
            const int want =
                k.healthBase > 0 ? static_cast<int>(entryFor(k.healthBase, chapter, stage)) : k.fixedHealth;
            EXPECT_EQ(e->maxBlood, want);
            EXPECT_EQ(e->hurtBlood, 0);
            scene_->removeFromParent();
        }
    }
}

TEST_F(KindNumbers, DamageMuzzleTracerWarningAndBarSitWhereTheCatalogueSays) {
    battle(2, 3);
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.className);
        Ptr<Enemy_Armature> e = spawn(k.className);
        ASSERT_TRUE(e);
        const float w = e->bodyWidth, h = e->bodyHeight;
        EXPECT_EQ(e->attackPower, k.attackPower);
        EXPECT_FLOAT_EQ(e->speed, 4.0f);
        EXPECT_EQ(e->fireEffectType, 0);
        EXPECT_FLOAT_EQ(e->firePointX, w / 2 + k.fire.x);
        EXPECT_FLOAT_EQ(e->firePointY, h / 2 + k.fire.y);
        ASSERT_TRUE(e->bloodBar);
        EXPECT_FLOAT_EQ(e->bloodBar->offsetX, w / 2);
        EXPECT_FLOAT_EQ(e->bloodBar->offsetY, h + k.barAboveTop);
        auto* infantry = dynamic_cast<Enemy_HumanArmature*>(e.get());
        ASSERT_NE(infantry, nullptr);
        EXPECT_FLOAT_EQ(infantry->warnOffset.x, k.warn.x);
        EXPECT_FLOAT_EQ(infantry->warnOffset.y, k.warn.y);
        ASSERT_NE(infantry->bulletLine.get(), nullptr);
        const Vec2 tracer = infantry->bulletLine->getPosition();
        const Vec2 wantTracer = k.tracer.value_or(Vec2{});
        EXPECT_FLOAT_EQ(tracer.x, wantTracer.x);
        EXPECT_FLOAT_EQ(tracer.y, wantTracer.y);
    }
}

TEST_F(KindNumbers, TheHeadIsWhereTheCatalogueSaysOrThereIsNone) {
    battle(1, 3);
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.className);
        Ptr<Enemy_Armature> e = spawn(k.className, {200, 300, 140});
        ASSERT_TRUE(e);
        const Vec2 p = e->getPosition();
        const float w = e->bodyWidth, h = e->bodyHeight;
        if (k.headSize.width > 0) {
            const Rect head(p.x + w / 2 + k.head.x, p.y + h / 2 + k.head.y, k.headSize.width,
                            k.headSize.height);
            expectRect(e->getDeadlyBoundingBox(), head);
            EXPECT_FLOAT_EQ(e->getDeadlyPosition().x, head.midX());
            EXPECT_FLOAT_EQ(e->getDeadlyPosition().y, head.midY());
            EXPECT_EQ(e->hitAt({head.midX(), head.midY()}), EnemyHitPart::weakSpot);
        } else {
            expectRect(e->getDeadlyBoundingBox(), Rect());
            const Vec2 deadly = k.deadlyAtOrigin ? Vec2{} : Vec2{p.x + w / 2, p.y + h / 2};
            EXPECT_FLOAT_EQ(e->getDeadlyPosition().x, deadly.x);
            EXPECT_FLOAT_EQ(e->getDeadlyPosition().y, deadly.y);
        }
    }
}

TEST_F(KindNumbers, AKindWithoutAHeadIsNeverShotInTheHeadButStillInTheBody) {
    MainScene& s = battle(1, 3);
    for (const KindCase& k : kKinds) {
        if (k.headSize.width > 0) continue;
        SCOPED_TRACE(k.className);
        Ptr<Enemy_Armature> e = spawn(k.className, {300, 300, 140});
        ASSERT_TRUE(e);
        // The empty head lies at the scene's origin; aim assist's point is the middle of the body.
        EXPECT_NE(e->hitAt({0, 0}), EnemyHitPart::weakSpot);
        EXPECT_NE(e->hitAt(e->getDeadlyPosition()), EnemyHitPart::weakSpot);
        // Every body box takes the shot as a body hit.
        const Affine toScene = e->toParentTransform();
        const std::vector<Rect> boxes = e->getBoundingBox();
        ASSERT_FALSE(boxes.empty());
        int bodyHits = 0;
        for (const Rect& box : boxes) {
            const Rect r = toScene.applyRect(box);
            const Vec2 mid{r.midX(), r.midY()};
            if (!e->getBoundingRect().containsPoint(mid)) continue;
            EXPECT_EQ(e->hitAt(mid), EnemyHitPart::body);
            ++bodyHits;
        }
        EXPECT_GE(bodyHits, 1);
        s.enemies.erase(e.get());
        e->removeFromParent();
    }
}
