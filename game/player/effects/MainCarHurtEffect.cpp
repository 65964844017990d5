/*
 * Shows one hit mark near the player's vehicle and recycles the node afterwards. create() takes a
 * mark from the battle's pool, or builds one, places it at random, plays its flipbook and starts
 * the frame counter. update() counts frames, detaches the mark when its life is over and parks it
 * for a later create(). Without battle effects to ask, a mark is built new and simply dropped at
 * the end.
 */
#include "player/effects/MainCarHurtEffect.h"

#include "app/GameRandom.h"
#include "battle/BattleHandle.h"
#include "kestrel/actions.h"
#include "kestrel/audio.h"
#include "kestrel/flipbook.h"
#include "kestrel/log.h"
#include "player/effects/BattleEffects.h"
#include "player/vehicle/MainCar.h"

#include <cstdlib>

using namespace kestrel;

namespace {
constexpr const char* kFrames = "texiao_beida%d.png";
} // namespace

Ptr<MainCarHurtEffect> MainCarHurtEffect::create() {
    BattleLink& battle = currentBattle();
    Node* scene = battle.battleLayer();
    MainCar* car = battle.vehicle();
    if (!scene || !car) {
        log::warnOnce("effects", "MainCarHurtEffect: no battle or no vehicle; no hit mark");
        return nullptr;
    }
    Audio::shared().playSound("sound1/sound/hit.ogg");
    BattleEffects* kept = battle.effects();
    Ptr<MainCarHurtEffect> mark = kept ? kept->hitMarks.take() : nullptr;
    if (mark) {
        resetPooledNode(*mark);
        mark->setFrame(static_cast<SheetFrame*>(nullptr));
        mark->setSize({});
        // A parked mark still holds a count of 20. Left there, the next update would make it 21
        // and the equality test in update() would miss, leaving the mark on screen.
        mark->frames_ = 0;
    } else {
        mark = Ptr<MainCarHurtEffect>(new MainCarHurtEffect());
    }
    const Vec2 carAt = car->getPosition();
    // One hit in three lands on the turret, the others on the hull. x is drawn before y.
    Vec2 at;
    if (game_random::below(3) == 0) {
        // With the vehicle at (100, 50) a turret mark falls at x 100 to 281 and y 128 to 165, a
        // hull mark at x 100 to 359 and y 70 to 129.
        at.x = carAt.x + static_cast<float>(game_random::below(182));
        at.y = carAt.y + 78 + static_cast<float>(game_random::below(38));
    } else {
        at.x = carAt.x + static_cast<float>(game_random::below(260));
        at.y = carAt.y + 20 + static_cast<float>(game_random::below(60));
    }
    mark->setPosition(at);
    mark->setScale(0.3f);
    mark->perform(actions::playFlipbook(kept ? Ptr<Flipbook>(kept->frames(kFrames, 0, 4, kFrameSeconds, 1))
                                             : Flipbook::fromFrameNames(kFrames, 0, 4, kFrameSeconds)));
    // Drawn with the vehicle's depth, so it shows over the vehicle it was added after.
    scene->addChild(mark, static_cast<int>(480 - carAt.y));
    mark->startUpdates();
    return mark;
}

void MainCarHurtEffect::update(float) {
    frames_ += 1;
    if (frames_ != kLifeFrames) return;
    // Removal can drop the last reference, so this one keeps the object alive until it is parked.
    // Removal must come first, because park() ignores a node that still has a parent.
    Ptr<MainCarHurtEffect> keep(this);
    removeFromParent();
    if (BattleEffects* kept = currentBattle().effects()) kept->hitMarks.park(this);
}
