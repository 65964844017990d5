#include "battle/BackGround.h"

#include "battle/LevelTables.h"
#include "battle/MainScene.h"

using namespace kestrel;

namespace {
// Pieces without a z of their own lie under everything else in the battle.
constexpr int kBackZ = -1;
constexpr int kRoadZ = 99;
constexpr int kPostsZ = 98;

// A missing picture still gives a piece, so scrolling and wrapping behave the same without art.
Ptr<Sprite> piece(const std::string& file) {
    Ptr<Sprite> s = Sprite::create(file);
    if (!s) s = Sprite::create();
    s->setPivot({1, 0.5f});
    return s;
}

void carry(Sprite* parent, const char* file, Vec2 at) {
    Ptr<Sprite> s = piece(file);
    s->setPosition(at);
    parent->addChild(s);
}
} // namespace

BackGround::Pair& BackGround::addPair(Node* parent, const PairLayout& layout) {
    Pair pair;
    pair.layer = layout.layer;
    pair.speedIndex = layout.speedIndex;
    pair.speedFactor = layout.speedFactor;
    pair.wrapAt = layout.wrapAt;
    pair.wrapBy = layout.wrapBy;
    const char* files[2] = {layout.first, layout.second};
    for (int i = 0; i < 2; ++i) {
        Ptr<Sprite> s = piece(files[i]);
        s->setPosition(layout.at[i]);
        parent->addChild(s, layout.z);
        pair.pieces[i].sprite = s;
        pair.pieces[i].x = layout.at[i].x;
    }
    pairs_.push_back(pair);
    return pairs_.back();
}

void BackGround::build(Node* parent, int chapter) {
    pairs_.clear();
    if (!parent) return;
    switch (chapter) {
    case 1:
        addPair(parent,
                {"far", "bg/bg7_0.webp", "bg/bg7_1.webp", {{800, 344}, {1600, 344}}, kBackZ, 0, 1, 0, 800});
        addPair(parent,
                {"near", "bg/bg7_2.webp", "bg/bg7_2.webp", {{800, 115}, {1600, 115}}, kBackZ, 0, 1, 0, 800});
        break;
    case 2:
        addPair(parent,
                {"whole", "bg/bg8_0.webp", "bg/bg8_1.webp", {{822, 240}, {1644, 240}}, kBackZ, 0, 1, 0, 822});
        break;
    case 3:
        addPair(
            parent,
            {"far", "bg/bg3_1.webp", "bg/bg3_1.webp", {{800, 356}, {1600, 356}}, kBackZ, 1, 0.5f, 0, 800});
        addPair(parent,
                {"near", "bg/bg3_2.webp", "bg/bg3_2.webp", {{800, 116}, {1600, 116}}, kBackZ, 0, 1, 0, 800});
        break;
    case 4: {
        // The sky pieces are 800 wide and 800 apart, so a piece may only wrap once it has left the
        // screen (x below 0): wrapping later would leave the screen without sky for 800 points.
        addPair(parent,
                {"sky", "bg/bg1_1.webp", "bg/bg1_1.webp", {{400, 376}, {1200, 376}}, kBackZ, 1, 1, 0, 800});
        // Road and posts are strips of one short picture repeated: 2 x 487 and 3 x 353 points.
        Pair& road = addPair(
            parent,
            {"road", "bg/bg1_2.webp", "bg/bg1_2.webp", {{487, 140}, {1461, 140}}, kRoadZ, 0, 1, -487, 974});
        for (Piece& p : road.pieces)
            carry(p.sprite.get(), "bg/bg1_2.webp", {974, 140.5f});
        Pair& posts = addPair(
            parent,
            {"posts", "bg/bg1_3.png", "bg/bg1_3.png", {{353, 300}, {1410, 300}}, kPostsZ, 0, 1, -706, 1059});
        for (Piece& p : posts.pieces) {
            carry(p.sprite.get(), "bg/bg1_3.png", {706, 24});
            carry(p.sprite.get(), "bg/bg1_3.png", {1059, 24});
        }
        break;
    }
    default:
        break;
    }
}

void BackGround::move(const Speeds& speeds) {
    for (Pair& pair : pairs_) {
        double v = double(speeds[pair.speedIndex] * pair.speedFactor);
        Piece& a = pair.pieces[0];
        Piece& b = pair.pieces[1];
        a.x -= v;
        b.x -= v;
        if (a.x < pair.wrapAt)
            a.x = b.x + pair.wrapBy;
        else if (b.x < pair.wrapAt)
            b.x = a.x + pair.wrapBy;
        for (Piece* p : {&a, &b})
            if (Sprite* s = p->sprite.get()) s->setPositionX(static_cast<float>(p->x));
    }
}

// ---- the battle scene's side: speeds, movers and the slow-down ramps ----

void MainScene::initBackGround() {
    bgBaseSpeeds = {6, 1, 2, 3, 4, 5, 0, 0, 0, 0};
    bgSpeeds = bgBaseSpeeds;
    background.build(this, passIndex);
    switch (passIndex) {
    case 1:
        addTimer([this](float dt) { bgMove1(dt); }, "bgMove1");
        break;
    case 2:
        addTimer([this](float dt) { bgMove2(dt); }, "bgMove2");
        break;
    case 3:
        addTimer([this](float dt) { bgMove3(dt); }, "bgMove3");
        break;
    case 4:
        addTimer([this](float dt) { bgMove4(dt); }, "bgMove4");
        break;
    default:
        break;
    }
}

// The four chapters differ only in their pieces and wrap rules, which the background holds.
void MainScene::bgMove1(float) { background.move(bgSpeeds); }
void MainScene::bgMove2(float) { background.move(bgSpeeds); }
void MainScene::bgMove3(float) { background.move(bgSpeeds); }
void MainScene::bgMove4(float) { background.move(bgSpeeds); }

namespace {
// The chapter's 19 wave-timer limits in the battle's own copy; empty outside chapters 1..4.
template <class F> void forChapterLimits(std::array<int, 76>& table, int chapter, F f) {
    if (chapter < 1 || chapter > 4) return;
    for (int i = 0; i < LevelTables::kWavesPerChapter; ++i)
        f(table[(chapter - 1) * LevelTables::kWavesPerChapter + i]);
}
} // namespace

void MainScene::setSlow() {
    // The ramps pull bgSpeed in opposite directions; running both would hold it where it is.
    removeTimer("updateFast");
    addTimer([this](float dt) { updateSlow(dt); }, "updateSlow");
    forChapterLimits(addEnemyAllFrame, passIndex, [](int& v) { v /= 2; });
}

void MainScene::setFast() {
    removeTimer("updateSlow");
    addTimer([this](float dt) { updateFast(dt); }, "updateFast");
    forChapterLimits(addEnemyAllFrame, passIndex, [](int& v) { v *= 2; });
}

void MainScene::updateSlow(float) {
    bgSpeed += 0.03;
    if (bgSpeed > 2.5f) {
        bgSpeed = 2.5f;
        removeTimer("updateSlow");
        return;
    }
    for (int i = 0; i < BackGround::kSpeedCount; ++i)
        bgSpeeds[i] = bgBaseSpeeds[i] / bgSpeed;
}

void MainScene::updateFast(float) {
    bgSpeed -= 0.03;
    if (bgSpeed < 1.0f) {
        bgSpeed = 1.0f;
        bgSpeeds = bgBaseSpeeds;
        removeTimer("updateFast");
        return;
    }
    for (int i = 0; i < BackGround::kSpeedCount; ++i)
        bgSpeeds[i] = bgBaseSpeeds[i] / bgSpeed;
}
