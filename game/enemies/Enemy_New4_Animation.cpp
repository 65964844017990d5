// The chain truck's numbers, its chain and the battle's slow-down.
#include "enemies/Enemy_New4_Animation.h"

#include "app/Pictures.h"
#include "enemies/EnemyKinds.h"
#include "kestrel/actions.h"
#include "kestrel/flipbook.h"

using namespace kestrel;

namespace {
constexpr InfantryNumbers kNumbers = {
    .attackPower = 1,
    // It never fires: a muzzle fixed in the rig's own space, a tracer never placed.
    .muzzle = {92, 87},
    .muzzleFromMiddle = false,
    .tracerPlaced = false,
    .tracer = {},
    .warnOffset = {0, 0},
    .barAboveTop = 10,
    // No weak spot: the aim assist snaps to the middle of the truck.
    .head = {},
    .headSize = {},
};
// The chain leaves from under the truck's nose, drawn behind it at half its length.
constexpr Vec2 kChainAt{170, -16};
constexpr float kChainScaleX = 0.5f;
constexpr int kChainZ = -1;
constexpr const char* kChainPattern = "lianzi_%d.png";
constexpr const char* kChainHoldFrame = "lianzi_4.png";
} // namespace

Ptr<Enemy_New4_Animation> Enemy_New4_Animation::create(int startX, int stopLine, int y) {
    return Ptr<Enemy_New4_Animation>(new Enemy_New4_Animation(startX, stopLine, y));
}

Enemy_New4_Animation::Enemy_New4_Animation(int startX, int stopLine, int y)
    : Enemy_CatalogueInfantry(enemyKindRow(kKind), kNumbers, startX, stopLine, y) {}

void Enemy_New4_Animation::move(float) {
    setPosition(getPosition().x + speed, getPosition().y);
    if (getPosition().x <= static_cast<float>(stopX)) return;
    removeTimer(kMoveKey);
    addChain();
}

void Enemy_New4_Animation::addChain() {
    Ptr<Sprite> c = Sprite::create();
    c->setPosition(kChainAt);
    c->setScaleX(kChainScaleX);
    // The hold rides on the chain itself, so halting the chain at the truck's death cancels it.
    const Weak<Enemy_New4_Animation> self(this);
    c->perform(actions::series(
        {actions::playFlipbook(pictures::frames(kChainPattern, 1, kChainFrames, kChainFrameSeconds, 1)),
         actions::call([self] {
             if (Enemy_New4_Animation* truck = self.get()) truck->chainTookHold();
         })}));
    addChild(c, kChainZ);
    chain = c;
}

void Enemy_New4_Animation::chainTookHold() {
    if (state == enemy_dead || chainHeld) return;
    chainHeld = true;
    mainScene.link().setSlow();
    if (Sprite* c = chain.get()) pictures::show(c, kChainHoldFrame);
    addWarnSpr();
}

void Enemy_New4_Animation::setState(enemy_state s) {
    const bool dying = s == enemy_dead && state != enemy_dead;
    applyState(s, true);
    if (!dying) return;
    // A chain still flying never takes hold; only a slow-down this truck caused is undone, so a
    // truck killed before its chain held leaves the battle's pace and wave limits as they were.
    if (Sprite* c = chain.get()) c->haltActions();
    if (chainHeld) {
        chainHeld = false;
        mainScene.link().setFast();
    }
}
