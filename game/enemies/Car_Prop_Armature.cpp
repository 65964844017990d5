/*
 * Handles the states of a truck with a load and flies that load to the HUD. On death setState may
 * call the subclass's addProb(), which passes its picture and targets to dropProp(). The prop then
 * lives on the battle layer, and its own action reports the landing.
 */
#include "enemies/Car_Prop_Armature.h"

#include "app/GameRandom.h"
#include "app/Pictures.h"
#include "kestrel/actions.h"

using namespace kestrel;

namespace {
constexpr int kVehicleDestroyed = 2;
constexpr int kHealthTruckDestroyed = 3;
constexpr int kPropZ = 10002;
constexpr float kPropSpeed = 400;
} // namespace

Car_Prop_Armature::Car_Prop_Armature(const std::string& animationName, Vec2 position)
    : Car_Armature(animationName, position) {
    Car_Prop_Armature::setState(enemy_entering);
}

void Car_Prop_Armature::setState(enemy_state s) {
    switch (s) {
    case enemy_entering:
        state = s;
        if (animation) animation->play("run");
        break;
    case enemy_attacking:
        escape();
        break;
    case enemy_dead: {
        state = s;
        wreck();
        // The draw comes before the kill effect and the mission events, and those follow whether
        // or not a prop is dropped.
        if (game_random::below(3) == 0) addProb();
        playKillEffect();
        BattleLink& battle = mainScene.link();
        battle.missionEvent(kVehicleDestroyed);
        // The health-truck mission counts the truck, whether or not it dropped its pack.
        if (propKind == health) battle.missionEvent(kHealthTruckDestroyed);
        addStageTally();
        break;
    }
    }
}

void Car_Prop_Armature::dropProp(const char* picture, float scale, Vec2 target, Vec2 mirroredTarget) {
    Node* layer = mainScene.link().battleLayer();
    // With no layer there is no prop and no refill either, as the refill is called from the prop's
    // own action.
    if (!layer) return;
    const Vec2 from = getPosition();
    const Vec2 to = isMirror ? mirroredTarget : target;
    Ptr<Sprite> prop = pictures::sprite(picture);
    prop->setScale(scale);
    prop->setPosition(from);
    if (isMirror) prop->setRotationSkewY(180);
    // The truck may be gone before its prop lands; the battle is asked, not the truck.
    BattleHandle battle = mainScene;
    // The kind is copied so that the landing call never reads the truck.
    const int kind = propKind;
    // Flight time is distance over speed: 200 points take half a second. The refill comes on
    // landing, before the half-second fade.
    prop->perform(actions::series({actions::glide(from.distance(to) / kPropSpeed, to),
                                   actions::call([battle, kind] { battle.link().propArrived(kind); }),
                                   actions::vanish(0.5f), actions::detach()}));
    layer->addChild(prop, kPropZ);
    // The layer holds the prop; this weak reference does not keep it alive after it detaches.
    propSprite = prop;
}
