// A battle entered the way the game enters it readies every picture it goes on to show: after its
// first frame, no frame draws a picture the entry did not hand to the renderer, through the level
// script's waves, a crowd, the gun's fire and explosions, and each chapter's boss coming in.
#include "app_fixture.h"

#include "app/GameApplication.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/EnemyKinds.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/armature_library.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/renderer.h"
#include "kestrel/stage.h"
#include "player/vehicle/MainCar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <unordered_set>

namespace {

// Reads a picture the first time it is drawn unless it was prepared, as the desktop renderer does,
// and keeps the names read so.
class FirstDrawRenderer : public kestrel::Renderer {
public:
    void preparePicture(const std::string& name) override { ready_.insert(name); }
    void drawQuad(const kestrel::DrawQuad& q) override {
        if (!q.texture.empty() && ready_.insert(q.texture).second) late.insert(q.texture);
        ++quads;
    }
    int prepared() const { return static_cast<int>(ready_.size()); }
    std::set<std::string> late;
    long quads = 0;

private:
    std::unordered_set<std::string> ready_;
};

struct StageCase {
    int pass, stage;
    const char* boss; // sent in after a second, as the last wave sends it
};

void PrintTo(const StageCase& c, std::ostream* os) {
    *os << "stage " << c.pass << "-" << c.stage << ", " << c.boss;
}

class BattlePicturesTest : public AppFixture, public ::testing::WithParamInterface<StageCase> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        kestrel::files::setSearchRoots({TRAVUN_GENERATED_ASSETS_DIR, TRAVUN_ASSETS_DIR});
        kestrel::Clock::fixTime(1767225600);
        kestrel::ArmatureLibrary::shared().removeAll();
        recordSounds();
        root_ = kestrel::Scene::create();
        kestrel::Stage::shared().start(root_);
        myScene = root_.get();
        kestrel::Stage::shared().setRenderer(&renderer_);
    }
    void TearDown() override {
        kestrel::Stage::shared().setRenderer(nullptr);
        myScene = nullptr;
        root_.reset();
        AppFixture::TearDown();
        kestrel::ArmatureLibrary::shared().removeAll();
        kestrel::Clock::unfix();
    }
    void tick() {
        kestrel::Stage::shared().tick();
        kestrel::Clock::advanceFixed(1.0 / 60.0);
    }

    FirstDrawRenderer renderer_;
    kestrel::Ptr<kestrel::Scene> root_;
};

TEST_P(BattlePicturesTest, NoPictureIsFirstReadDuringABattleFrame) {
    const StageCase c = GetParam();
    settings().setBool(save::kIsGuiding1, false);
    Global::instance()->guiding1 = false;
    settings().setInt(save::kLastPassIndex, c.pass);
    settings().setInt(save::kLittlePassIndex, c.stage);
    settings().setInt(save::kPassIndex, c.pass);
    kestrel::Ptr<MainScene> battle = openBattle();
    ASSERT_TRUE(battle);
    EXPECT_GT(renderer_.prepared(), 20);
    tick();
    // The first frame is the entry's to finish; from the second on, nothing may be read.
    renderer_.late.clear();
    const EnemyKindRow* boss = findEnemyKind(kEnemyKinds, c.boss);
    ASSERT_TRUE(boss && boss->spawn) << c.boss;
    for (int f = 0; f < 1500; ++f) {
        if (MainCar* car = battle->mainCar.get()) car->isWudi = true;
        if (f == 60) boss->spawn(SpawnDef{-100, 600, 200});
        // The gun fires at the nearest enemy, so shots, hits, deaths and their effects show.
        if (!battle->enemies.empty())
            if (kestrel::Node* aim = battle->crosshair.get())
                aim->setPosition(battle->enemies.at(f % battle->enemies.size())->getDeadlyPosition());
        battle->gun.fireHeld = true;
        tick();
    }
    EXPECT_GT(renderer_.quads, 1500 * 20) << "the battle was not drawn";
    std::string names;
    for (const std::string& n : renderer_.late)
        names += " " + n;
    EXPECT_TRUE(renderer_.late.empty()) << "first read during battle frames:" << names;
}

// Each chapter's last stage with its boss, and a boss of the middle stages.
INSTANTIATE_TEST_SUITE_P(
    Stages, BattlePicturesTest,
    ::testing::Values(StageCase{1, 6, "Enemy_New24_Animation"}, StageCase{2, 6, "Enemy_New22_Animation"},
                      StageCase{3, 6, "Enemy_New29_Animation"}, StageCase{4, 6, "Enemy_New29_Animation"},
                      StageCase{4, 3, "Enemy_New21_Animation"}, StageCase{4, 4, "Enemy_New30_Animation"}),
    [](const ::testing::TestParamInfo<StageCase>& i) {
        return "stage_" + std::to_string(i.param.pass) + "_" + std::to_string(i.param.stage);
    });

} // namespace
