// Critical hits: three rolls in ten double a shot, never a heavy one nor the blast's.
#include "enemy_fixture.h"

#include <cstdlib>

using namespace kestrel;

using CriticalHits = EnemyFixture;

namespace {
constexpr long kSeed = 20240611;

// The rolls the seed gives, in order: true where lrand48() % 10 comes up 0, 1 or 2.
std::vector<bool> rollsOfSeed(int n) {
    srand48(kSeed);
    std::vector<bool> r;
    for (int i = 0; i < n; ++i)
        r.push_back(lrand48() % 10 < 3);
    return r;
}
long firstDrawOfSeed() {
    srand48(kSeed);
    return lrand48();
}
} // namespace

TEST_F(CriticalHits, FollowTheSeededRollsAndDoubleTheDamage) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create({100, 150}, 1000000);
    const std::vector<bool> rolls = rollsOfSeed(40);
    srand48(kSeed);
    int expectedHurt = 0, criticals = 0;
    for (bool critical : rolls) {
        const int before = e->hurtBlood;
        e->collisionWithBullet(10);
        expectedHurt += critical ? 20 : 10;
        criticals += critical;
        EXPECT_EQ(e->hurtBlood - before, critical ? 20 : 10);
    }
    EXPECT_EQ(e->hurtBlood, expectedHurt);
    ASSERT_GT(criticals, 0);
    ASSERT_LT(criticals, 40);
    // Every hit shows its number: the doubled one for a critical hit.
    int shownDoubled = 0, marks = 0;
    for (const auto& c : e->getChildren())
        if (auto* l = dynamic_cast<ui::DigitLabel*>(c.get())) shownDoubled += l->getString() == "20";
    for (Sprite* s : inScene<Sprite>())
        marks += s->getPictureName() == "baoji.png";
    EXPECT_EQ(shownDoubled, criticals);
    EXPECT_EQ(marks, criticals);
}

TEST_F(CriticalHits, TheWeakSpotRollsToo) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create({100, 150}, 1000000);
    const std::vector<bool> rolls = rollsOfSeed(20);
    srand48(kSeed);
    int expected = 0;
    for (bool critical : rolls) {
        e->collisionWithFatalBullet(30);
        expected += critical ? 60 : 30;
    }
    EXPECT_EQ(e->hurtBlood, expected);
}

TEST_F(CriticalHits, HeavyAndBlastHitsNeverRollNorDraw) {
    battle();
    struct Case {
        int damage;
        bool draws; // takes a random number (and so may be critical)
    } cases[] = {{11, false}, {500, false}, {550, false}, {2000, false}, {10, true}, {12, true}, {499, true}};
    for (const Case& c : cases) {
        // Many hits, each with a fresh seed: a rolling damage comes up critical for some seeds.
        bool sawCritical = false;
        for (long seed = 1; seed <= 30; ++seed) {
            Ptr<TestEnemy> e = TestEnemy::create({100, 150}, 1000000);
            srand48(seed);
            const bool critical = e->ifBaoJi(c.damage);
            const long next = lrand48();
            srand48(seed);
            const long first = lrand48();
            EXPECT_EQ(next != first, c.draws) << c.damage;
            sawCritical |= critical;
            e->removeSelf();
        }
        EXPECT_EQ(sawCritical, c.draws) << c.damage;
    }
}

TEST_F(CriticalHits, TurretShotsNeverRoll) {
    battle();
    Ptr<TestEnemy> e = TestEnemy::create({100, 150}, 1000000);
    srand48(kSeed);
    for (int i = 0; i < 30; ++i)
        e->collisionWithCarBullet(10);
    EXPECT_EQ(e->hurtBlood, 300);
    const long next = lrand48();
    EXPECT_EQ(next, firstDrawOfSeed());
}
