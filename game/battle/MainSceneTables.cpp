// The battle's fixed tables: spawn geometry, enemy health, boss health and the enemies' hit boxes.
#include "battle/MainScene.h"

#include "enemies/EnemyKinds.h"
#include "kestrel/armature_library.h"

#include <tuple>

using namespace kestrel;

void MainScene::fillSpawnTables() {
    for (int i = 0; i < 11; ++i)
        stopXs[i] = 250 + 17 * i;
    startOffsets = {-100, -200, -300};
    for (int i = 0; i < 8; ++i)
        laneYs[i] = 132 + 13 * i;
    laneYs2 = {127, 139, 164, 178};
}

// The registry's kinds index these tables.
static_assert(std::tuple_size_v<decltype(MainScene::bodyBoxLists)> == kBodyBoxListCount);
static_assert(std::tuple_size_v<decltype(MainScene::enemyBloodTable)> == kHealthTableSize);

namespace {
constexpr std::array<float, 19> kBaseBlood = {800, 70,  50,  90, 50, 50,  50,  50,  50, 50,
                                              200, 500, 100, 50, 30, 400, 100, 100, 150};
// The suicide runner keeps its full health even in the gentle first stages.
constexpr int kRunnerEntry = 14;

bool gentleStage(int pass, int littlePass) { return pass == 1 && littlePass >= 1 && littlePass <= 4; }
} // namespace

std::array<float, 19> MainScene::enemyBloodTableFor(int pass, int littlePass, bool tutorial) {
    if (tutorial) return kBaseBlood;
    // The sum in double precision, the product in single precision.
    float e = static_cast<float>(1 + (pass - 1) * 0.4 + (littlePass - 1) * 0.1) * 0.7f;
    std::array<float, 19> t{};
    bool gentle = gentleStage(pass, littlePass);
    for (int i = 0; i < 19; ++i)
        t[i] = gentle && i != kRunnerEntry ? kBaseBlood[i] * e * 0.5f : kBaseBlood[i] * e;
    return t;
}

float MainScene::bossBloodBaseFor(int pass, int littlePass, int gun, bool tutorial) {
    float base = 2300;
    if (!tutorial && gentleStage(pass, littlePass)) base *= 0.8f;
    // Bosses are tougher for a gun below the chapter's own.
    static constexpr int kChapterGun[4] = {6, 7, 8, 9};
    if (pass >= 1 && pass <= 4 && gun < kChapterGun[pass - 1]) base *= 1.4f;
    return base;
}

void MainScene::fillEnemyBloodTable() {
    enemyBloodTable = enemyBloodTableFor(passIndex, littlePassIndex, isTutorial());
}

void MainScene::setRect(const std::string& texture, std::vector<Rect>& list) {
    for (const Contour& c : ArmatureLibrary::shared().getContours(texture)) {
        // An outline of fewer than two points spans no rectangle.
        if (c.size() < 2) continue;
        list.emplace_back(c[0].x, c[0].y, c[1].x - c[0].x, c[1].y - c[0].y);
    }
}

void MainScene::fillBodyBoxLists() {
    for (const BodyBoxSource& b : bodyBoxSources(kEnemyKinds))
        setRect(b.texture, bodyBoxLists[static_cast<std::size_t>(b.list)]);
}
