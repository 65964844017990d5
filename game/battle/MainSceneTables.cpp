// The battle's fixed tables: spawn geometry, enemy health, boss health and the enemies' hit boxes.
#include "battle/MainScene.h"

#include "kestrel/armature_library.h"

using namespace kestrel;

void MainScene::fillSpawnTables() {
    for (int i = 0; i < 11; ++i)
        stopXs[i] = 250 + 17 * i;
    startOffsets = {-100, -200, -300};
    for (int i = 0; i < 8; ++i)
        laneYs[i] = 132 + 13 * i;
    laneYs2 = {127, 139, 164, 178};
}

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
    // Lists 1, 18, 19, 24 and 26 have no textures of their own.
    static const struct {
        int list;
        const char* texture;
    } kBoxes[] = {{0, "npc1_0"},   {2, "npc3_0"},    {3, "npc24_car_0"}, {4, "npc5_0"},      {5, "npc6_0"},
                  {6, "npc7_0"},   {7, "npc8_0"},    {8, "npc9_0"},      {9, "npc10_0"},     {10, "npc11_0"},
                  {11, "npc12_0"}, {12, "npc13_0"},  {13, "npc14_11"},   {14, "npc15_0"},    {15, "npc16_0"},
                  {16, "npc17_0"}, {17, "npc18_0"},  {20, "npc21_0"},    {21, "boss22_7"},   {22, "npc1_0"},
                  {23, "npc24_0"}, {25, "moto_1"},   {27, "npc28_0"},    {28, "4/boss29_0"}, {29, "npc30_0"},
                  {30, "npc31_1"}, {31, "motuo0_0"}, {32, "npc4_0"}};
    for (const auto& b : kBoxes)
        setRect(b.texture, bodyBoxLists[b.list]);
}
