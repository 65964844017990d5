/*
 * Puts a spark on the vehicle of the current battle and lets one action series play its frames and
 * then detach it. As a child of the vehicle it moves along with it.
 */
#include "player/effects/CollisionEffect.h"

#include "battle/BattleHandle.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"
#include "kestrel/log.h"
#include "player/vehicle/MainCar.h"

using namespace kestrel;

Ptr<CollisionEffect> CollisionEffect::create(Vec2 position, bool flip) {
    MainCar* car = currentBattle().vehicle();
    if (!car) {
        log::warnOnce("effects", "CollisionEffect: no vehicle in the battle; no spark");
        return nullptr;
    }
    Ptr<CollisionEffect> spark(new CollisionEffect());
    spark->setPosition(position);
    // Turning the vertical skew by half a circle mirrors the picture left to right.
    if (flip) spark->setRotationSkewY(180);
    // Missing frames make an empty animation, which ends at once: the spark still goes.
    Ptr<Flipbook> frames = Flipbook::fromFrameNames("ctx%d.png", 0, 5, kFrameSeconds);
    spark->perform(actions::series({actions::playFlipbook(frames), actions::detach()}));
    car->addChild(spark, kZOrder);
    return spark;
}
