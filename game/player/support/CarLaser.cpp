#include "player/support/CarLaser.h"

#include "app/Global.h"
#include "app/Pictures.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/actions.h"

#include <vector>

using namespace kestrel;

namespace {
constexpr int kFiringTag = 0x1A5E;
constexpr float kChargeSeconds = 1;
constexpr float kChargeScale = 2;
constexpr float kBeamFrameSeconds = 0.2f;
const Vec2 kBeamAnchor{0.02f, 0.5f};
const Vec2 kRestAnchor{0.5f, 0.5f};
} // namespace

Ptr<CarLaser> CarLaser::create(Vec2 position) { return create(position, Global::instance()->mainScene); }

Ptr<CarLaser> CarLaser::create(Vec2 position, const BattleHandle& link) {
    Ptr<CarLaser> laser(new CarLaser());
    laser->init(position, link);
    return laser;
}

void CarLaser::init(Vec2 position, const BattleHandle& link) {
    battle = link;
    pictures::show(this, "npc18_5.png");
    beam = pictures::frames("npc18_%d.png", 2, 4, kBeamFrameSeconds, 1);
    // Every firing starts from the charging picture.
    beam->setRestoresFirstFrame(true);
    restPosition = position;
    setPosition(position);
    setVisible(false);
    // Drawn facing the enemies: the beam grows from the emitter towards them.
    setRotationSkewY(180);
}

bool CarLaser::isFiring() const { return actionTagged(kFiringTag) != nullptr; }

void CarLaser::_start() {
    haltActionTagged(kFiringTag);
    rest();
    setVisible(true);
    Ptr<Action> firing =
        actions::series({actions::zoom(kChargeSeconds, kChargeScale), actions::call([this] { shine(); }),
                         actions::playFlipbook(beam), actions::call([this] {
                             setVisible(false);
                             setPivot(kRestAnchor);
                         })});
    firing->setTag(kFiringTag);
    perform(firing);
}

void CarLaser::shine() {
    setPivot(kBeamAnchor);
    setScale(1);
    strikeBand();
}

void CarLaser::rest() {
    setPivot(kRestAnchor);
    setScale(1);
}

int CarLaser::strikeBand() {
    if (!battle) return 0;
    RefList<Enemy_Armature>* list = &battle.link().enemyList();
    // A hit may end with the enemy's death, and a death may take other enemies off the list; the loop
    // walks a copy and strikes only enemies the list still holds. The killed go after the pass.
    std::vector<Ptr<Enemy_Armature>> killed;
    for (const Ptr<Enemy_Armature>& enemy : list->snapshot()) {
        if (!list->contains(enemy.get()) || enemy->state == enemy_dead) continue;
        const float y = enemy->getPositionY();
        if (!(y + enemy->bodyHeight > kBandBottom && y < kBandTop)) continue;
        if (enemy->collisionWithFatalBullet(kDamage)) killed.push_back(enemy);
    }
    for (const Ptr<Enemy_Armature>& enemy : killed)
        list->erase(enemy.get());
    return static_cast<int>(killed.size());
}
