// The driver's battle commands: `battle P S` opens a stage as the loading screen would, and
// `dump battle` prints the live battle's counters and state by member name.
#include "Json.h"
#include "Session.h"

#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/Car_Armature.h"
#include "enemies/Enemy_Armature.h"
#include "enemies/Enemy_Boss.h"
#include "kestrel/settings.h"
#include "player/bars/BossBloodBar.h"
#include "player/projectiles/DaoDan.h"

using namespace kestrel;

namespace hostkit {
namespace {

// enterBattle takes no arguments, so the choice travels through the saved keys and they must be
// written before the call. The pass goes into two keys, the stage into one. The numbers are stored
// as given, without a range check, and the result is whatever enterBattle reports.
bool openStage(int pass, int stage) {
    Settings& st = Settings::shared();
    st.setInt(save::kLastPassIndex, pass);
    st.setInt(save::kLittlePassIndex, stage);
    st.setInt(save::kPassIndex, pass);
    return enterBattle();
}

// The loop variable converts each element to float before it is written, and ints does the same
// with int. Both write a bare array, so the caller has to write the key first; an empty container
// gives an empty array.
template <class A> void floats(JsonOut& j, const A& values) {
    j.beginArray();
    for (float v : values)
        j.value(v);
    j.endArray();
}
template <class A> void ints(JsonOut& j, const A& values) {
    j.beginArray();
    for (int v : values)
        j.value(v);
    j.endArray();
}

// Writes a value without a key, and null for a missing node, so the key written just before it is
// never left without a value. Rotation is added on request, which the dump does for the gun but
// not for the crosshair.
void point(JsonOut& j, const Node* n, bool withRotation) {
    if (!n) {
        j.null();
        return;
    }
    j.beginObject().key("x").value(n->getPositionX()).key("y").value(n->getPositionY());
    if (withRotation) j.key("rotation").value(n->getRotation());
    j.endObject();
}

// The gun in hand and the magazine cycle.
void dumpFiring(JsonOut& j, MainScene& s) {
    // These keys go straight into the object the caller has open, with no wrapper of their own, so
    // a new name here must not repeat one that dumpLiveBattle or dumpHud writes.
    j.key("gunNumber").value(s.gun.gunNumber);
    j.key("attackPower").value(s.gun.attackPower);
    j.key("fireInterval").value(s.gun.fireInterval);
    j.key("clipSize").value(s.gun.clipSize);
    j.key("clipAmmo").value(s.gun.clipAmmo);
    j.key("reserveAmmo").value(s.gun.reserveAmmo);
    j.key("fireHeld").value(s.gun.fireHeld);
    j.key("isReloading").value(s.gun.isReloading);
    j.key("spreadFactor").value(s.gun.spreadFactor);
    j.key("killChain").value(s.killChain);
    j.key("perGunClip");
    ints(j, s.gun.perGunClip);
}

// A boss's own state: its flag, its bar, its phase and what it has launched that is still in the battle.
// A boss bar's fill and layers, or null once it has gone.
void dumpBossBar(JsonOut& j, BossBloodBar* bar) {
    // A bar can still be held by a pointer after its removal, so both cases are tested and both
    // read as null. Only past this test are the bar's fields read.
    if (!bar || bar->isRemoved()) {
        j.null();
        return;
    }
    j.beginObject();
    j.key("percent").value(bar->percent);
    j.key("layersLeft").value(bar->layersLeft);
    j.key("layersTotal").value(bar->layersTotal);
    j.endObject();
}

// Unlike dumpBossBar, this writes its own key, so it must be called while the enemy's object is
// open and before that object ends.
void dumpBoss(JsonOut& j, Enemy_Boss& b) {
    j.key("boss").beginObject();
    j.key("flag").value(b.bossFlag);
    j.key("barSegments").value(b.barSegments);
    j.key("phase").value(b.attackPhase());
    // The bar it shows on (the twins': the one they share), while it lasts.
    j.key("bar");
    dumpBossBar(j, b.bossBar.get());
    j.key("launched").beginArray();
    // Each launched node is reported by class name and position only; with nothing left in the
    // battle the array is empty, not null.
    for (Node* n : b.liveLaunched()) {
        j.beginObject();
        j.key("class").value(n->className());
        j.key("x").value(n->getPositionX()).key("y").value(n->getPositionY());
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

// The HUD, the mission and the enemy missiles the player can shoot down.
void dumpHud(JsonOut& j, MainScene& s) {
    // Reads the string a label is showing rather than the counter behind it, so the dump can
    // reveal a HUD that lags the battle's numbers. A label that does not exist gives null, which
    // keeps key and value paired.
    auto text = [&j](const kestrel::ui::DigitLabel* label) {
        if (label)
            j.value(label->getString());
        else
            j.null();
    };
    j.key("taskKind").value(s.mission.taskKind);
    j.key("taskCount");
    text(s.taskCountAtlas.get());
    j.key("bombReady").value(s.bombReady);
    j.key("bossPresent").value(s.battleHud.bossPresent);
    j.key("boomNumShown");
    text(s.battleHud.boomNumAtlas.get());
    j.key("bloodNumShown");
    text(s.battleHud.bloodNumAtlas.get());
    j.key("lowHealthShown").value(s.battleHud.lowHealthShown);
    // Reports whether the sprite is held at all, not whether it is visible.
    j.key("hongSprite").value(static_cast<bool>(s.battleHud.hongSprite));
    j.key("killTypeCounts");
    ints(j, s.battleHud.killTypeCounts);
    j.key("moneyShown");
    text(s.battleHud.moneyAtlas.get());
    j.key("winLayerRequests").value(s.winLayerRequests);
    j.key("reviveRequests").value(s.reviveRequests);
    j.key("pauseRequests").value(s.pauseRequests);
    j.key("bossMissiles").beginArray();
    for (const auto& m : s.bossMissiles) {
        j.beginObject();
        j.key("class").value(m->className());
        j.key("x").value(m->getPositionX()).key("y").value(m->getPositionY());
        j.key("hitPoints").value(m->hitPoints);
        j.key("damageTaken").value(m->damageTaken);
        j.endObject();
    }
    j.endArray();
}

// The vehicle lanes' timers and the vehicles on the field with their patterns.
void dumpVehicles(JsonOut& j, MainScene& s) {
    const VehicleWaves& w = s.vehicleWaves;
    j.key("vehicleWaves").beginObject();
    j.key("carFrames").value(w.carFrames);
    j.key("laneFrames1").value(w.laneFrames1);
    j.key("laneFrames2").value(w.laneFrames2);
    j.key("laneCooldown");
    ints(j, w.laneCooldown);
    j.key("carY1");
    ints(j, w.carY1);
    j.key("carBag");
    ints(j, w.carBag);
    j.endObject();
    j.key("vehicles").beginArray();
    // Walks the same enemy list as the "enemies" array in dumpLiveBattle, so a vehicle appears in
    // both places: there with the general fields, here with its speed and pattern. Anything that
    // is not a Car_Armature is skipped.
    for (const auto& e : s.enemies) {
        auto* car = dynamic_cast<Car_Armature*>(e.get());
        if (!car) continue;
        j.beginObject();
        j.key("class").value(car->className());
        j.key("x").value(car->getPositionX()).key("y").value(car->getPositionY());
        j.key("speed").value(car->speed);
        j.key("pattern").value(Car_Armature::patternName(car->pattern()));
        // The state is written as the enum's number, so reordering the enum's members changes the
        // dump for anything that compares it.
        j.key("state").value(static_cast<int>(car->state));
        j.key("maxBlood").value(car->maxBlood);
        j.key("hurtBlood").value(car->hurtBlood);
        j.endObject();
    }
    j.endArray();
}

// Builds the whole dump as one JSON object, calling the helpers above in turn; the order of the
// calls is the order of the keys. It only reads the battle.
std::string dumpLiveBattle() {
    MainScene* s = Global::instance()->mainScene.get();
    // Without a running battle the result is an empty string, not an empty object, so a caller can
    // tell the two apart.
    if (!s) return "";
    JsonOut j;
    j.beginObject();
    j.key("passIndex").value(s->passIndex);
    j.key("littlePassIndex").value(s->littlePassIndex);
    j.key("isMirror").value(s->isMirror);
    // Taken from the scene's actual skew, beside the isMirror flag above, and true only at exactly
    // 180 degrees.
    j.key("mirrored").value(s->getRotationSkewY() == 180.0f);
    j.key("tutorial").value(s->isTutorial());
    j.key("battleFrames").value(s->battleFrames);
    j.key("shotsFired").value(s->shotsFired);
    j.key("carsEscaped").value(s->carsEscaped);
    j.key("enemiesLeft").value(s->enemiesLeft);
    j.key("killCount").value(s->killCount);
    j.key("waveRemaining").value(s->waveRemaining);
    j.key("waveIndex").value(s->waveIndex);
    j.key("waveFrames").value(s->waveFrames);
    j.key("lastWave").value(s->lastWave);
    // The level script: the running wave timer's limit, what it has placed, its lanes and bags.
    j.key("waveTimerLimit").value(s->waveTimerLimit());
    // The timer is looked up by its name, so this string has to stay the same as the one it is
    // scheduled under.
    j.key("waveTimerRunning").value(s->hasTimer("addEnemyNext"));
    j.key("scriptSpawned").value(s->scriptSpawned);
    j.key("scriptSkipped").value(s->scriptSkipped);
    j.key("laneYs");
    ints(j, s->laneYs);
    j.key("laneYs2");
    ints(j, s->laneYs2);
    j.key("laneBags").beginObject();
    j.key("laneBag");
    ints(j, s->laneBag.left);
    j.key("laneBag3");
    ints(j, s->laneBag3.left);
    j.key("laneBag4");
    ints(j, s->laneBag4.left);
    j.endObject();
    j.key("earnedMoney").value(s->earnedMoney);
    j.key("money").value(s->money);
    j.key("winFrames").value(s->winFrames);
    j.key("timerMinutes").value(s->battleHud.timerMinutesText);
    j.key("timerSeconds").value(s->battleHud.timerSecondsText);
    j.key("winStarted").value(s->winStarted);
    j.key("killIconFrames").value(s->killIconFrames);
    j.key("killIconsShown");
    ints(j, s->killIconsShown);
    j.key("enemyBloodTable");
    floats(j, s->enemyBloodTable);
    j.key("bossBloodBase").value(s->bossBloodBase);
    j.key("addEnemyAllFrame");
    j.beginArray();
    // The table is flat with 19 entries per pass: pass 2 reads indices 19 to 37. The test keeps
    // any other pass from indexing outside those four rows, and the array is then empty.
    if (s->passIndex >= 1 && s->passIndex <= 4)
        for (int i = 0; i < 19; ++i)
            j.value(s->addEnemyAllFrame[(s->passIndex - 1) * 19 + i]);
    j.endArray();

    dumpFiring(j, *s);
    j.key("shakeFrames").value(s->gun.shakeFrames);
    j.key("scale").value(s->getScale());
    j.key("position")
        .beginObject()
        .key("x")
        .value(s->getPositionX())
        .key("y")
        .value(s->getPositionY())
        .endObject();
    j.key("touchListener").value(static_cast<bool>(s->touchListener));
    j.key("crosshair");
    point(j, s->crosshair.get(), false);
    j.key("gun");
    point(j, s->gunNode.get(), true);

    j.key("mainCar");
    // One view is taken and used for all the vehicle's fields. Its present flag is checked first,
    // and the key gets null when there is no vehicle.
    MainScene::VehicleView car = s->vehicleView();
    if (!car.present) {
        j.null();
    } else {
        j.beginObject();
        j.key("nowBlood").value(car.nowBlood);
        j.key("maxBlood").value(car.maxBlood);
        j.key("state").value(car.state);
        j.key("isWudi").value(car.isWudi);
        j.key("x").value(car.position.x).key("y").value(car.position.y);
        j.endObject();
    }

    j.key("bgSpeed").value(s->bgSpeed);
    j.key("bgSpeeds");
    floats(j, s->bgSpeeds);

    j.key("enemies").beginArray();
    for (const auto& e : s->enemies) {
        j.beginObject();
        j.key("class").value(e->className());
        j.key("x").value(e->getPositionX()).key("y").value(e->getPositionY());
        j.key("z").value(e->zOrder());
        j.key("state").value(static_cast<int>(e->state));
        j.key("maxBlood").value(e->maxBlood);
        j.key("hurtBlood").value(e->hurtBlood);
        j.key("attackPhase").value(e->attackPhase());
        j.key("attackCount").value(e->attackCount);
        // Its own small bar: shown or not, and how full.
        j.key("bar");
        // Null can appear at two levels: for the whole bar when the enemy has none, or for the
        // fill alone when the bar exists without one.
        if (BloodBar* bar = e->bloodBar.get()) {
            j.beginObject();
            j.key("visible").value(bar->isVisible());
            j.key("fill");
            if (auto* fill = bar->fill.get())
                j.value(fill->getPercent());
            else
                j.null();
            j.endObject();
        } else {
            j.null();
        }
        // The "boss" key exists only on enemies of this type; on others it is absent rather than
        // null.
        if (auto* boss = dynamic_cast<Enemy_Boss*>(e.get())) dumpBoss(j, *boss);
        j.endObject();
    }
    j.endArray();
    // The boss bar across the top of the HUD, while one shows.
    j.key("bossBar");
    dumpBossBar(j, s->heldBossBar());
    dumpHud(j, *s);
    dumpVehicles(j, *s);
    j.endObject();
    return j.str();
}

} // namespace

// Both functions are private to this file, so other code reaches them through these two hooks, and
// this has to run before a battle command is used.
void registerBattleHooks() {
    battleHooks().open = openStage;
    battleHooks().dump = dumpLiveBattle;
}

} // namespace hostkit
