#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/MyData.h"
#include "app/SaveKeys.h"

#include <vector>

namespace {

class FirstRun : public AppFixture {};

TEST_F(FirstRun, WritesTheCatalogueDefaults) {
    GameApplication::initData();
    auto& st = settings();
    struct IntKey {
        const char* key;
        int value;
    };
    for (IntKey k : std::vector<IntKey>{{"money", 0},
                                        {"BoomNum", 1},
                                        {"BloodNum", 1},
                                        {"passIndex", 1},
                                        {"littlePassIndex", 1},
                                        {"nextPassIndex", 1},
                                        {"nextLittlePassIndex", 1},
                                        {"lastPassIndex", 1},
                                        {"selectGunIndex", 10},
                                        {"awardNum", 0},
                                        {"shaluzhi", 0},
                                        {"H_level", 1},
                                        {"W_level", 1},
                                        {"L_level", 1},
                                        {"1_L", 1},
                                        {"9_R", 1},
                                        {"7_L", 2},
                                        {"7_C", 2},
                                        {"7_R", 2},
                                        {"8_L", 3},
                                        {"8_C", 3},
                                        {"8_R", 3}}) {
        EXPECT_TRUE(st.has(k.key)) << k.key;
        EXPECT_EQ(st.getInt(k.key), k.value) << k.key;
    }
    EXPECT_TRUE(st.getBool("isInit"));
    EXPECT_TRUE(st.getBool("sound"));
    EXPECT_TRUE(st.getBool("isGuiding1"));
    EXPECT_TRUE(st.has("isGuiding2") && !st.getBool("isGuiding2"));
    EXPECT_TRUE(st.has("isGuiding3") && !st.getBool("isGuiding3"));
    // Gun numbers 2, 3 and 10 have no upgrade lines.
    for (const char* k : {"2_L", "3_C", "10_R"})
        EXPECT_FALSE(st.has(k)) << k;

    for (int p = 1; p <= 4; ++p)
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ(st.getInt(save::key("starLevel_%d_%d", p, s)), 1);
    EXPECT_EQ(st.getInt("starLevel_4_6"), 1);
    EXPECT_FALSE(st.has("starLevel_5_1"));
}

TEST_F(FirstRun, GunKeysFollowTheDataFileAndSkipIndexes1And2) {
    GameApplication::initData();
    auto& st = settings();
    MyData* data = MyData::sharedMyData();
    ASSERT_TRUE(data->parse("VDRX_gunProp.json"));
    for (int i = 0; i <= 9; ++i) {
        bool skipped = i == 1 || i == 2;
        for (const char* pattern :
             {save::kGongjili, save::kGongsu, save::kJingzhun, save::kReloadTime, save::kGunCost,
              save::kBulletNum, save::kLastBulletNum, save::kGunCanUse, save::kGunEquip})
            EXPECT_EQ(st.has(save::key(pattern, i)), !skipped) << pattern << " " << i;
        if (skipped) continue;
        EXPECT_EQ(st.getInt(save::key("gongjili%d", i)), data->getInt(i, "HL"));
        EXPECT_EQ(st.getInt(save::key("gongsu%d", i)), data->getInt(i, "SS"));
        EXPECT_FLOAT_EQ(st.getFloat(save::key("jingzhun%d", i)), data->getFloat(i, "jingzhun"));
        EXPECT_FLOAT_EQ(st.getFloat(save::key("reloadTime%d", i)), data->getFloat(i, "reloadTime"));
        EXPECT_EQ(st.getInt(save::key("gunCost%d", i)), data->getInt(i, "cost"));
        EXPECT_EQ(st.getInt(save::key("bulletNum%d", i)), data->getInt(i, "DJ"));
        EXPECT_EQ(st.getInt(save::key("lastBulletNum%d", i)), data->getInt(i, "maxBulletNum"));
        bool owned = i == 5 || i == 6 || i == 7 || i == 9;
        EXPECT_EQ(st.getBool(save::key("gunCanUse%d", i)), owned) << i;
        EXPECT_EQ(st.getBool(save::key("gunEquip%d", i)), i == 9) << i;
    }
    ASSERT_TRUE(data->parse("VDRX_carProp.json"));
    int blood = data->getInt(0, "blood");
    EXPECT_GT(blood, 0);
    for (const char* k : {"firstBlood", "blood", "nowBlood"})
        EXPECT_EQ(st.getInt(k), blood) << k;
    EXPECT_EQ(st.getInt("carHL"), data->getInt(0, "HL"));
}

TEST_F(FirstRun, SecondStartRewritesNothingButCopiesTutorialFlags) {
    GameApplication::initData();
    auto& st = settings();
    st.setInt("money", 1234);
    st.setInt("7_L", 3);
    st.setBool("isGuiding1", false);
    st.setBool("isGuiding2", true);
    st.setBool("isGuiding3", true);
    reopen();
    Global::instance()->resetForTests();
    GameApplication::initData();
    EXPECT_EQ(st.getInt("money"), 1234);
    EXPECT_EQ(st.getInt("7_L"), 3);
    Global* g = Global::instance();
    EXPECT_FALSE(g->guiding1);
    EXPECT_TRUE(g->guiding2);
    EXPECT_TRUE(g->guiding3);
}

TEST_F(FirstRun, InterruptedFirstRunIsDoneAgain) {
    // A first run that died after its first few writes: no "isInit" yet, most keys missing.
    auto& st = settings();
    st.setInt("money", 0);
    st.setInt("BoomNum", 1);
    reopen();
    EXPECT_FALSE(st.getBool("isInit"));
    GameApplication::initData();
    EXPECT_TRUE(st.getBool("isInit"));
    EXPECT_EQ(st.getInt("selectGunIndex"), 10);
    EXPECT_EQ(st.getInt("8_R"), 3);
    EXPECT_TRUE(st.getBool("gunEquip9"));
    EXPECT_EQ(st.getInt("starLevel_4_6"), 1);
}

TEST_F(FirstRun, MissingDataFilesGiveZeroes) {
    kestrel::files::setSearchRoots({TRAVUN_FIXTURES_DIR "/nothing-here"});
    GameApplication::initData();
    auto& st = settings();
    EXPECT_TRUE(st.getBool("isInit"));
    EXPECT_TRUE(st.has("gongjili0"));
    EXPECT_EQ(st.getInt("gongjili0"), 0);
    EXPECT_EQ(st.getInt("blood"), 0);
}

} // namespace
