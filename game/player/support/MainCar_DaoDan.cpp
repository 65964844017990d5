/*
 * Flies a missile along a curve by turning its heading a little each frame and stepping along it,
 * until it falls below kGroundY and burst() replaces it with an explosion. The trail is a separate
 * child of the battle layer, held by a weak reference and moved by hand, so it can outlive the
 * missile.
 */
#include "player/support/MainCar_DaoDan.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"
#include "player/support/CarDaoDan_Explode.h"

#include <cmath>

using namespace kestrel;

namespace {
constexpr int kLaunchZ = 200;
constexpr int kFlightZ = 998;
constexpr float kDegreesToRadians = 0.017453292f;
// The red trail: seconds to fade, shortest segment, width, colour, picture.
constexpr float kTrailFade = 1;
constexpr float kTrailSegment = 17;
constexpr float kTrailStroke = 34;
constexpr Color3 kTrailColour{255, 0, 0};
constexpr const char* kTrailTexture = "quad_dot.png";
} // namespace

Ptr<MainCar_DaoDan> MainCar_DaoDan::create(const std::string& picture, Vec2 position, int unused,
                                           float rotation) {
    return create(picture, position, unused, rotation, Global::instance()->mainScene);
}

Ptr<MainCar_DaoDan> MainCar_DaoDan::create(const std::string& picture, Vec2 position, int, float rotation,
                                           const BattleHandle& link) {
    Ptr<MainCar_DaoDan> missile(new MainCar_DaoDan());
    missile->init(picture, position, rotation, link);
    return missile;
}

void MainCar_DaoDan::init(const std::string& picture, Vec2 position, float rotation,
                          const BattleHandle& link) {
    battle = link;
    pictures::show(this, picture);
    bodySize = size();
    setPosition(position);
    setRotation(rotation);
    // Without a layer the missile gets no trail and no updates, so it never flies or bursts.
    Node* scene = battle.link().battleLayer();
    if (!scene) return;
    scene->addChild(this, kLaunchZ);
    setZOrder(kFlightZ);
    Ptr<Trail> trail = Trail::create(kTrailFade, kTrailSegment, kTrailStroke, kTrailColour, kTrailTexture);
    trail->setPosition(position);
    scene->addChild(trail, zOrder());
    streak = trail;
    startUpdates();
}

void MainCar_DaoDan::update(float) {
    setRotation(getRotation() - turnRate);
    // The heading is turned before the move. Launched at 180 degrees, the first frame uses 178.3
    // and moves about 16 points left and 0.5 down; later frames dip more steeply. Steps are per
    // frame and ignore the elapsed time.
    const float theta = getRotation() * kDegreesToRadians;
    setPosition(getPosition() + Vec2(flySpeed * std::cos(theta), -flySpeed * std::sin(theta)));
    if (Trail* trail = streak.get()) trail->setPosition(getPosition());
    if (getPositionY() < kGroundY) burst();
}

void MainCar_DaoDan::burst() {
    stopUpdates();
    CarDaoDan_Explode::create(getPosition(), battle);
    // The trail stays until what it has drawn has faded.
    if (Trail* trail = streak.get())
        trail->perform(actions::series({actions::wait(kTrailFade), actions::detach()}));
    // Removal comes last because it may drop the final reference to this object; the explosion and
    // the trail need its members before that.
    removeFromParent();
}
