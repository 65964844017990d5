/*
 * Builds the player's vehicle and runs its entrance, its hint bubble, its outlines and its health
 * display. init() takes health and part levels from the settings, places the vehicle left of the
 * screen and starts a per-frame timer on move(), which ends itself once stopX is passed and hands
 * over to the bubble's timer on say(). Whatever concerns the battle goes through battle.link().
 * The flag hongShown is shared with the damage code, so that the low-health warning is raised once
 * until revive() clears it.
 */
#include "player/vehicle/MainCar.h"

#include "app/Format.h"
#include "app/Global.h"
#include "app/Pictures.h"
#include "app/SaveKeys.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"

#include <algorithm>

using namespace kestrel;

namespace {
constexpr const char* kTag = "MainCar";
constexpr int kMaxPartLevel = 4;
// Where the fitted parts sit on the body, by part level (levels 2..4; level 1 fits nothing).
constexpr Vec2 kHPoint[kMaxPartLevel] = {{-123, 6}, {-123, 6}, {-118, 8}, {-105, 11}};
// Indexed by picture number minus one, not by level: level 4 shows pictures 1 to 3, so three
// entries are enough.
constexpr Vec2 kWPoint[kMaxPartLevel - 1] = {{-79, 59}, {-51, 32}, {8, 60}};
constexpr Vec2 kLPoint[kMaxPartLevel] = {};
// The bubble frames a point above the middle of the body; the HUD layer is never mirrored.
constexpr float kScreenWidth = 800;

// A stored 0 becomes level 1 and a stored 7 becomes level 4, which keeps the table indexes above
// in range.
int partLevel(const char* key) { return std::clamp(Settings::shared().getInt(key), 1, kMaxPartLevel); }
} // namespace

Ptr<MainCar> MainCar::create() {
    // The battle's loading screen has normally loaded the rig; loading it again is harmless.
    const std::string base = kAnimation;
    auto& library = ArmatureLibrary::shared();
    if (!library.isLoaded(base + ".ExportJson"))
        library.addEntry(base + "0.png", base + "0.plist", base + ".ExportJson");
    Ptr<MainCar> car(new MainCar());
    car->init();
    return car;
}

MainCar::MainCar() : Armature(kAnimation) {}

bool MainCar::init() {
    // Set before anything else, because the health display, scene() and the laser all reach the
    // battle through this handle.
    battle = Global::instance()->mainScene;
    animation = movements();
    auto& settings = Settings::shared();
    nowBlood = settings.getInt(save::kNowBlood);
    maxBlood = settings.getInt(save::kBlood);
    battle.link().showMaxHealth(maxBlood);
    showHealth();

    const Size size = this->size();
    setPivot(Vec2(0, 0));
    setPosition(-size.width, 155);
    if (Node* s = scene())
        s->addChild(this, 160);
    else
        log::warnOnce(kTag, "no battle scene to drive into");
    // Needs the animation pointer set above, since the run state plays a movement at once.
    setState(mainCar_run);

    // Stored before addPartPictures(), which reads the member instead of taking the W level as an
    // argument.
    wLevel = partLevel(save::kWLevel);
    addPartPictures(partLevel(save::kHLevel), partLevel(save::kLLevel));

    // The size must be known before addFire2() below: a smoke emitter gets its place from
    // getRandPosition(), which uses both values.
    bodyWidth = size.width;
    bodyHeight = size.height;
    startBob();
    isWudi = false;
    // A vehicle that starts the stage already damaged smokes from the first frame.
    addFire2();
    battle.link().createCarLaser(getPosition() + Vec2(44.5f, 94));
    return true;
}

// H and L show only the picture of their own level, while W keeps the earlier ones too. With all
// three at level 3, H_D_2 sits at (-118, 8), L_D_2 at the origin, and both W_D_1 and W_D_2 are
// fitted.
void MainCar::addPartPictures(int hLevel, int lLevel) {
    auto fit = [this](const std::string& picture, Vec2 at, float scale, int z) {
        if (Ptr<Sprite> s = Sprite::create(picture)) {
            s->setScale(scale);
            s->setPosition(at);
            addChild(s, z);
        }
    };
    if (hLevel > 1) fit(fmt("carGrowup/H_D_%d.png", hLevel - 1), kHPoint[hLevel - 1], 1, 1);
    for (int i = 1; i < wLevel; ++i)
        fit(fmt("carGrowup/W_D_%d.png", i), kWPoint[i - 1], 0.6f, 2);
    if (lLevel > 1) fit(fmt("carGrowup/L_D_%d.png", lLevel - 1), kLPoint[lLevel - 1], 1, 1);
    if (wLevel <= 1) return;

    // The W turret's muzzle flash: shown by the battle while the turret fires.
    Ptr<Sprite> flash = Sprite::create();
    flash->setRotation(180);
    flash->setScale(0.5f, 0.7f);
    flash->setVisible(false);
    flash->setPosition(-115, 55);
    addChild(flash, 999);
    flash->perform(actions::playFlipbook(pictures::frames("bulletEffect_4_%d.png", 1, 4, 0.08f, -1)));
    wFlash = flash;
    battle.link().setTurretFlash(flash);
}

// The three shifts add up to zero (1 - 2 + 1) over 0.36 seconds, so the loop does not drift. It
// moves only the height, which lets move() change x at the same time.
void MainCar::startBob() {
    perform(actions::forever(
        actions::series({actions::shift(0.09f, Vec2(0, 1)), actions::shift(0.18f, Vec2(0, -2)),
                         actions::shift(0.09f, Vec2(0, 1))})));
}

// The state is recorded in every case, but the death sequence starts only while isDead is false;
// runDeathSequence() sets that flag, so a second call cannot start it again.
void MainCar::setState(mainCar_state s) {
    state = s;
    if (s == mainCar_run) {
        animation->play("run", 1);
        addTimer([this](float dt) { move(dt); }, "move");
    } else if (s == mainCar_dead && !isDead) {
        runDeathSequence();
    }
}

void MainCar::move(float) {
    setPositionX(getPositionX() + driveSpeed);
    // At stopX itself the drive still goes on: with a speed of 10 and a stop at 500, the vehicle
    // reaches 500, takes one more step and parks at 510.
    if (getPositionX() <= static_cast<float>(stopX)) return;
    removeTimer("move");
    // No arrival in the tutorial, nor in the survival stage where the vehicle is hidden.
    if (Global::instance()->guiding1 || battle.link().stageNumber() == 5) return;
    addTimer([this](float dt) { say(dt); }, "say");
    if (Ptr<Sprite> bubble = makeBubble()) {
        bubble->setPosition(bubbleSpot());
        if (Node* ui = battle.link().hudLayer()) ui->addChild(bubble, 10004);
    }
    // Warns a vehicle that arrives already below 30 %, for example with 29 of 100. Raising
    // hongShown here also means that a later hit no longer takes the warning branch in
    // collisionWithEnemyBullet() and can kill directly.
    if (healthRatio() < 0.3f && hongShown == 0) {
        battle.link().addHongSpr(true);
        ++hongShown;
    }
}

Vec2 MainCar::bubbleSpot() const {
    Vec2 at = getPosition() + Vec2(0, bodyHeight) + Vec2(this->size().width / 2, this->size().height / 2);
    // Reflects x across the screen: 620 becomes 180.
    if (battle.link().mirrored()) at.x = kScreenWidth - at.x;
    return at;
}

// Keeps to one bubble by removing the previous one. The member is only a weak reference, so the
// caller must add the returned bubble to a layer to keep it alive.
Ptr<Sprite> MainCar::makeBubble() {
    if (Sprite* old = sayBubble.get()) old->removeFromParent();
    Ptr<Sprite> bubble = Sprite::create("tishi.png");
    sayBubble = bubble;
    return bubble;
}

void MainCar::say(float) {
    // The old value is compared, so 0 to 80 return: 81 calls wait and the 82nd removes the bubble
    // and the timer.
    if (sayFrames++ <= 80) return;
    if (Sprite* bubble = sayBubble.get()) bubble->removeFromParent();
    sayBubble.reset();
    removeTimer("say");
}

void MainCar::setSay() {
    Ptr<Sprite> bubble = makeBubble();
    if (!bubble) return;
    // Placed as on arrival: flipping the bubble instead would leave it off the mirrored vehicle with its
    // caption reading backwards.
    bubble->setPosition(bubbleSpot());
    if (Node* ui = battle.link().hudLayer()) ui->addChild(bubble, 10004);
}

Rect MainCar::getBoundingBox() const { return toParentTransform().applyRect(Rect(-107, -45, 218, 90)); }

// Measured from the position as the lower left corner, without regard to the pivot. A 240 by 120
// body at (500, 155) gives a rectangle of 160 by 80 with its corner at (580, 195).
Rect MainCar::getBoundingRect() const {
    const Vec2& p = getPosition();
    const float w3 = bodyWidth / 3, h3 = bodyHeight / 3;
    return Rect(p.x + w3, p.y + h3, w3 + w3, h3 + h3);
}

Rect MainCar::getRealyBoundingRect() const {
    const Vec2& p = getPosition();
    const Vec2& a = pivot();
    return Rect(p.x - bodyWidth * a.x, p.y - bodyHeight * a.y, bodyWidth, bodyHeight);
}

// The casts prevent an integer division, which would give 0 for any health below the maximum.
float MainCar::healthRatio() const {
    return maxBlood > 0 ? static_cast<float>(nowBlood) / static_cast<float>(maxBlood) : 0.0f;
}

void MainCar::showHealth(const std::string& number, float percent) {
    battle.link().showVehicleHealth(number, percent);
}

void MainCar::showHealth() { showHealth(std::to_string(nowBlood), healthRatio() * 100); }

void MainCar::isStartAttack(bool on) {
    // The survival stage has no turrets.
    if (battle.link().stageNumber() == 5) return;
    // Level 1 has no turret to schedule; level 4 has turrets 1 to 3. The death sequence calls this
    // to stop them and revive() to start them again.
    for (int turret = 1; turret < wLevel; ++turret)
        battle.link().scheduleTurret(turret, on);
}

void MainCar::setWudi(bool on) {
    isWudi = on;
    // The old glow goes first, so switching on twice replaces it instead of stacking a second one.
    if (Sprite* old = wudiSprite.get()) old->removeFromParent();
    wudiSprite.reset();
    if (!on) return;
    Ptr<Sprite> glow = Sprite::create();
    glow->setPosition(0, 0);
    addChild(glow, 999);
    glow->perform(actions::playFlipbook(pictures::frames("carAddBlood%d.png", 0, 2, 0.15f, -1)));
    wudiSprite = glow;
}
