/*
 * Carries the shared life of a shootable missile: an init function enters it in the battle's
 * missile list, shots add up until it is destroyed, and both removals end in leaveBattle, which
 * does its work once. The streak is a separate node in the battle layer, not a child of the
 * missile, so it has to be released on its own when the missile goes.
 */
#include "player/projectiles/DaoDan.h"

#include "app/Global.h"
#include "app/Saturating.h"
#include "kestrel/actions.h"
#include "kestrel/texture.h"
#include "player/projectiles/Boss1_DaoDan_Explode.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

namespace {
constexpr Color3 kTrailColour{255, 127, 0};
const char* const kTrailTexture = "quad_dot.png";
} // namespace

bool DaoDan::initWithPosition(Vec2 position, int z) {
    battle = Global::instance()->mainScene;
    Node* s = battle.link().battleLayer();
    if (!s) return false;
    setPosition(position);
    s->addChild(this, z);
    bodyWidth = size().width;
    bodyHeight = size().height;
    battle.link().missileList().append(this);
    Ptr<Trail> streak =
        Trail::create(kTrailFade, kTrailMinSegment, kTrailStroke, kTrailColour, kTrailTexture);
    if (streak) {
        streak->setPosition(position);
        s->addChild(streak, z);
        // The layer owns the streak; this weak reference is checked before each use because the
        // streak can go first.
        trail = streak;
        // Runs after the kinds' own per-frame flight, so the ribbon reaches where the missile is now.
        addTimer([this](float) { followTrail(); }, "trail");
    }
    return true;
}

bool DaoDan::initWithoutPosition() {
    battle = Global::instance()->mainScene;
    Node* s = battle.link().battleLayer();
    if (!s) return false;
    bodyWidth = size().width;
    bodyHeight = size().height;
    battle.link().missileList().append(this);
    return true;
}

MainCar* DaoDan::vehicle() const { return battle.link().vehicle(); }

// The pivot says how much of the body lies left of and below the position: a 40 by 20 body at
// (100, 100) with pivot (0.5, 0.5) starts at (80, 90). Rotation is not considered.
Rect DaoDan::getBoundingRect() const {
    const Vec2& a = pivot();
    return {getPositionX() - bodyWidth * a.x, getPositionY() - bodyHeight * a.y, bodyWidth, bodyHeight};
}

// With 150 hit points, two shots of 60 return false and the third, bringing the sum to 180,
// destroys the missile. The sum saturates, so it cannot wrap round.
bool DaoDan::collisionWithBullet(int damage) {
    if (left_) return false;
    saturating::addTo(damageTaken, damage);
    if (damageTaken < hitPoints) return false;
    removeSelf();
    return true;
}

void DaoDan::removeSelf() {
    if (left_) return;
    // The puff has to come first: showPuff gives up once the missile has no parent.
    showPuff();
    leaveBattle();
}

void DaoDan::removeQuietly() { leaveBattle(); }

void DaoDan::leaveBattle() {
    if (left_) return;
    // Set before anything is detached, so a removal asked for again on the way out returns at
    // once.
    left_ = true;
    // The list's reference may be the last one besides the scene's; keep this alive to the end.
    Ptr<DaoDan> keep(this);
    releaseTrail();
    removeFromParent(true);
    battle.link().missileList().erase(this);
}

void DaoDan::onExit() {
    // Whoever takes the missile out of the battle, its streak must not stay behind for good.
    releaseTrail();
    Sprite::onExit();
}

void DaoDan::followTrail() {
    if (Trail* t = trail.get()) t->setPosition(getPosition());
}

void DaoDan::releaseTrail() {
    // Both leaveBattle and onExit come here; only the first call may start the fade.
    if (trailReleased_) return;
    trailReleased_ = true;
    Trail* t = trail.get();
    if (!t) return;
    t->setPosition(getPosition());
    t->perform(actions::series({actions::wait(kTrailFade), actions::detach()}));
}

void DaoDan::showPuff() {
    Node* s = battle.link().battleLayer();
    if (!s || !getParent()) return;
    Ptr<Flipbook> frames = findFrames("effect1_%d.png", 0, 6, 0.1f, 1);
    if (!frames) return;
    Ptr<Sprite> puff = Sprite::create();
    puff->setScale(0.5f);
    puff->setPosition(getPosition());
    // The puff hangs on the layer rather than on the missile, so it plays on after the missile is
    // removed and then detaches itself.
    s->addChild(puff, zOrder());
    puff->setFrame(frames->getFrames().front().get());
    puff->perform(actions::series({actions::playFlipbook(frames), actions::detach()}));
}

void DaoDan::explodeOnVehicle(int damage) { Boss1_DaoDan_Explode::create(getPosition(), damage); }

void DaoDan::hurtVehicle(int damage) {
    if (MainCar* car = vehicle()) car->collisionWithEnemyBullet(damage);
}

Ptr<SheetFrame> DaoDan::findPicture(const std::string& name) {
    if (SheetFrame* f = FrameSheets::shared().find(name)) return f;
    if (Texture* t = PictureCache::shared().load(name)) return SheetFrame::wholePicture(*t);
    return nullptr;
}

Ptr<Flipbook> DaoDan::findFrames(const char* pattern, int first, int last, float delay, int loops) {
    Ptr<Flipbook> a = Flipbook::fromFrameNames(pattern, first, last, delay, loops);
    if (!a || a->getFrames().empty()) return nullptr;
    return a;
}

void DaoDan::playFrames(Flipbook* frames) {
    if (!frames || frames->getFrames().empty()) return;
    setFrame(frames->getFrames().front().get());
    perform(actions::playFlipbook(frames));
}
