// Where shots land on an enemy, and what damage does to it.
#include "enemy_fixture.h"

#include "kestrel/ui_widgets.h"

using namespace kestrel;

namespace {
constexpr Vec2 kAt{100, 150};
} // namespace

using EnemyCollision = EnemyFixture;

TEST_F(EnemyCollision, JoinsTheBattleAsChildAndListMember) {
    MainScene& scene = battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    EXPECT_EQ(e->getParent(), &scene);
    EXPECT_TRUE(scene.enemies.contains(e));
    EXPECT_EQ(e->mainScene.get(), &scene);
    EXPECT_FLOAT_EQ(e->bodyWidth, 60);
    EXPECT_FLOAT_EQ(e->bodyHeight, 100);
    EXPECT_TRUE(e->explodeOnDeath);
    EXPECT_EQ(e->cashTarget, Vec2(334, 410));
    EXPECT_EQ(e->getBoundingRect(), Rect(100, 150, 60, 100));
    // With the rig's own anchor (the skeleton's origin, mid-bottom of the box) the rectangle shifts.
    e->setPivot({0.5f, 0});
    EXPECT_EQ(e->getBoundingRect(), Rect(70, 150, 60, 100));
}

TEST_F(EnemyCollision, MirroredBattleSendsCoinsToTheFlippedCounter) {
    battle(2);
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    EXPECT_TRUE(e->isMirror);
    EXPECT_EQ(e->cashTarget, Vec2(466, 410));
}

TEST_F(EnemyCollision, BodyBoxesComeFromTheBattlesListsInSkeletonSpace) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    std::vector<Rect> boxes = e->getBoundingBox();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], Rect(-20, 0, 40, 70));
    EXPECT_EQ(boxes[2], Rect(25, 40, 20, 6));
    EXPECT_TRUE(e->bodyBoxList(1).empty());
    EXPECT_TRUE(e->bodyBoxList(-1).empty());
    EXPECT_TRUE(e->bodyBoxList(33).empty());
}

TEST_F(EnemyCollision, HitPartsOfShotPoints) {
    for (int stage : {1, 2}) {
        MainScene& scene = battle(stage);
        // A mirrored battle is drawn flipped, but shots and boxes stay in the battle's own coordinates.
        if (scene.isMirror) scene.setRotationSkewY(180);
        Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
        // Points relative to the bottom-left corner. The skeleton's origin sits at (30, 0): torso
        // (10..50, 0..70), head (20..40, 70..95), weak spot (25..35, 80..90), gun (55..75, 40..46), which
        // sticks out of the 60-wide outer rectangle.
        struct Case {
            Vec2 at;
            EnemyHitPart part;
        } cases[] = {
            {{30, 85}, EnemyHitPart::weakSpot}, {{25, 80}, EnemyHitPart::weakSpot}, // weak-spot edge
            {{30, 35}, EnemyHitPart::body},     {{10, 0}, EnemyHitPart::body},      // torso corner
            {{22, 72}, EnemyHitPart::body},                                         // head, off the spot
            {{58, 43}, EnemyHitPart::body},                                         // gun inside the box
            {{70, 43}, EnemyHitPart::none},                                         // gun outside it
            {{3, 50}, EnemyHitPart::none},                                          // in the box, no body
            {{30, 101}, EnemyHitPart::none},    {{-1, 35}, EnemyHitPart::none},
        };
        for (const Case& c : cases)
            EXPECT_EQ(e->hitAt(kAt + c.at), c.part) << c.at.x << ", " << c.at.y << " stage " << stage;
        root_->removeChild(scene_);
        scene_.reset();
    }
}

TEST_F(EnemyCollision, BoxesFollowTheEnemysTransform) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    // Anchored on the skeleton's origin, the outer rectangle spans -30..30 around the position.
    e->setPivot({0.5f, 0});
    EXPECT_EQ(e->hitAt(kAt + Vec2(27, 43)), EnemyHitPart::body); // the gun's root
    EXPECT_EQ(e->hitAt(kAt + Vec2(-27, 43)), EnemyHitPart::none);
    // Facing the other way, the skeleton turns about its origin and the gun points left.
    e->setScaleX(-1);
    EXPECT_EQ(e->hitAt(kAt + Vec2(27, 43)), EnemyHitPart::none);
    EXPECT_EQ(e->hitAt(kAt + Vec2(-27, 43)), EnemyHitPart::body);
}

TEST_F(EnemyCollision, NoWeakSpotIsNeverAHeadShotEvenAtTheOrigin) {
    battle();
    // The zero rectangle of "no weak spot" at the scene origin, inside the torso.
    Ptr<TestEnemy> e = TestEnemy::create({-30, -35}, 100, false);
    EXPECT_EQ(e->getDeadlyBoundingBox(), Rect());
    EXPECT_EQ(e->hitAt({0, 0}), EnemyHitPart::body);
}

TEST_F(EnemyCollision, DamageAccumulatesAndKillsExactlyAtMaximum) {
    MainScene& scene = battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100);
    struct Step {
        int damage;
        bool killed;
        int hurt;
        float barPercent;
    } steps[] = {{40, false, 40, 60}, {59, false, 99, 1}, {1, true, 100, 0}, {30, false, 100, 0}};
    for (const Step& s : steps) {
        EXPECT_EQ(e->collisionWithCarBullet(s.damage), s.killed) << s.damage;
        EXPECT_EQ(e->hurtBlood, s.hurt);
        EXPECT_NEAR(e->bloodBar->fill->getPercent(), s.barPercent, 1e-4);
    }
    // It died once, and stays in the battle (and its list, until the caller erases it) while it explodes.
    EXPECT_EQ(e->states, (std::vector<enemy_state>{enemy_entering, enemy_dead}));
    EXPECT_EQ(e->getParent(), &scene);
    EXPECT_TRUE(scene.enemies.contains(e));
}

TEST_F(EnemyCollision, EachKindOfHitKills) {
    battle();
    Ptr<TestEnemy> a = TestEnemy::create(kAt, 600);
    Ptr<TestEnemy> b = TestEnemy::create(kAt, 1000);
    Ptr<TestEnemy> c = TestEnemy::create(kAt, 11);
    EXPECT_TRUE(a->collisionWithBullet(600)); // too heavy to roll, so exactly 600
    EXPECT_FALSE(b->collisionWithFatalBullet(550));
    EXPECT_TRUE(b->collisionWithFatalBullet(550));
    EXPECT_TRUE(c->collisionWithFatalBullet(11));
    for (TestEnemy* e : {a.get(), b.get(), c.get()})
        EXPECT_EQ(e->state, enemy_dead);
    EXPECT_EQ(b->hurtBlood, 1100);
}

TEST_F(EnemyCollision, OnlyAFighterKillLeavesNoChainBlast) {
    battle();
    struct Case {
        int damage;
        bool chain;
    } cases[] = {{550, false}, {551, true}, {11, true}, {600, true}};
    for (const Case& c : cases) {
        Ptr<TestEnemy> e = TestEnemy::create(kAt, 1);
        ASSERT_TRUE(e->collisionWithFatalBullet(c.damage));
        EXPECT_EQ(e->explodeOnDeath, c.chain) << c.damage;
    }
    // A non-fatal fighter hit leaves the flag alone for a later kill.
    Ptr<TestEnemy> tough = TestEnemy::create(kAt, 1000);
    EXPECT_FALSE(tough->collisionWithFatalBullet(550));
    EXPECT_TRUE(tough->collisionWithFatalBullet(600));
    EXPECT_TRUE(tough->explodeOnDeath);
}

TEST_F(EnemyCollision, FatalHitsFlashRedForFourTenthsOfASecond) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 10000);
    e->collisionWithBullet(600);
    EXPECT_EQ(e->getColor(), Color3{}); // body shots do not flash
    e->collisionWithFatalBullet(600);
    EXPECT_EQ(e->getColor(), (Color3{255, 0, 0}));
    ticks(23);
    EXPECT_EQ(e->getColor(), (Color3{255, 0, 0}));
    ticks(1);
    EXPECT_EQ(e->getColor(), Color3{});
}

TEST_F(EnemyCollision, DamageNumbersRiseAboveTheEnemyAndGo) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 1000);
    e->collisionWithCarBullet(37);
    std::vector<ui::DigitLabel*> labels;
    for (const auto& c : e->getChildren())
        if (auto* l = dynamic_cast<ui::DigitLabel*>(c.get())) labels.push_back(l);
    ASSERT_EQ(labels.size(), 1u);
    ui::DigitLabel* n = labels[0];
    EXPECT_EQ(n->getString(), "37");
    EXPECT_EQ(n->getCharMap(), "gun/num1.png");
    EXPECT_EQ(n->getColor(), (Color3{255, 0, 0}));
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 0.7f);
    EXPECT_EQ(n->getPosition(), Vec2(0, 50));
    EXPECT_EQ(n->zOrder(), 10002);
    EXPECT_FLOAT_EQ(n->getRotationSkewY(), 0);
    ticks(15);
    EXPECT_NEAR(n->getPositionY(), 65, 1e-3);
    ticks(17);
    for (const auto& c : e->getChildren())
        EXPECT_EQ(dynamic_cast<ui::DigitLabel*>(c.get()), nullptr);
}

TEST_F(EnemyCollision, PopUpsAreTurnedBackInMirroredBattles) {
    MainScene& scene = battle(4);
    Ptr<Node> aim = Node::create();
    aim->setPosition(420, 260);
    scene.addChild(aim);
    scene.crosshair = aim;
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 100000);
    auto marks = [&] {
        std::vector<Sprite*> found;
        for (Sprite* s : inScene<Sprite>())
            if (s->getPictureName() == "baoji.png") found.push_back(s);
        return found;
    };
    // Hit until one roll comes up critical; three in ten do.
    srand48(7);
    for (int i = 0; i < 50 && marks().empty(); ++i)
        e->collisionWithBullet(10);
    ASSERT_EQ(marks().size(), 1u);
    Sprite* mark = marks()[0];
    EXPECT_FLOAT_EQ(mark->getRotationSkewY(), 180);
    EXPECT_EQ(mark->getPosition(), Vec2(420, 260));
    EXPECT_EQ(mark->zOrder(), 10002);
    for (const auto& c : e->getChildren())
        if (auto* l = dynamic_cast<ui::DigitLabel*>(c.get())) {
            EXPECT_FLOAT_EQ(l->getRotationSkewY(), 180);
        }
}

TEST_F(EnemyCollision, WithoutABattleAnEnemyStillTakesHits) {
    Ptr<TestEnemy> e = TestEnemy::create(kAt, 50);
    EXPECT_EQ(e->getParent(), nullptr);
    EXPECT_EQ(e->bodyBoxList(0).size(), 0u);
    EXPECT_FALSE(e->collisionWithFatalBullet(20));
    EXPECT_TRUE(e->collisionWithBullet(600));
    EXPECT_EQ(e->state, enemy_dead);
    e->addTargetSpr(0);
    e->removeSelf();
}
