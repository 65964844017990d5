/*
 * Plays a battle without a person and reports how it went. Each frame BattleReader turns the
 * running battle into a BattleSeen, AutoplayBrain picks from it a target and at most one button to
 * press, DragFinger turns the aim into finger strokes, and Hands sends the touches through the
 * session before it runs one frame. The brain, reader, finger and hands carry state from frame to
 * frame, so one set serves one battle from start to end. runAutoplay drives this loop and fills
 * the summary that autoplaySummaryJson writes out.
 */
#include "Autoplay.h"

#include "Json.h"
#include "Session.h"

#include "app/Global.h"
#include "app/SaveKeys.h"
#include "battle/BattleEntry.h"
#include "battle/MainScene.h"
#include "enemies/Enemy_Armature.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "player/projectiles/LianZi.h"

#include <algorithm>
#include <map>
#include <set>

using namespace kestrel;

namespace hostkit {

// ---------------------------------------------------------------- buttons

const std::vector<std::string>& buttonNames(Button b) {
    // The HUD's own names first; the others are what older or future layouts may call them.
    static const std::vector<std::string> names[kButtonCount] = {
        {"fireBtn", "fireButton"},
        {"boomBtn", "bombBtn", "boomButton", "bombButton"},
        {"bloodBtn", "healthBtn", "bloodButton", "healthPackBtn"},
        {"gunButton", "gunBtn", "nextGunBtn"},
        {"reloadBtn", "reloadButton"},
    };
    // The button's number picks the row, so the rows must follow the order of the Button enum.
    return names[static_cast<int>(b)];
}

const char* buttonRole(Button b) {
    static const char* const roles[kButtonCount] = {"fire", "bomb", "healthPack", "nextGun", "reload"};
    return roles[static_cast<int>(b)];
}

namespace {

bool findButton(Button b, Vec2& at) {
    for (const auto& name : buttonNames(b))
        if (findNamedCentre(name, at.x, at.y)) return true;
    return false;
}

Vec2 clampToReach(Vec2 p) { return {std::clamp(p.x, 0.0f, 800.0f), std::clamp(p.y, 0.0f, 480.0f)}; }

bool onField(const EnemySeen& e) { return e.box.maxX() > 0 && e.box.minX() < 800; }

} // namespace

// ---------------------------------------------------------------- choices

bool AutoplayBrain::ready(Button b, long frame, long cooldown) const {
    // The wait is counted in frames from the decision to press, even if the tap then found no
    // button.
    return frame - lastPress_[static_cast<int>(b)] >= cooldown;
}

namespace {
// Where an enemy that runs at the vehicle touches it.
float contactLine(const BattleSeen& seen) { return seen.vehiclePresent ? seen.vehicle.x - 60 : 560; }
} // namespace

// Gives the index of the enemy with the highest score, or -1 only when there are no enemies.
int AutoplayBrain::chooseTarget(const BattleSeen& seen) const {
    const float contactX = contactLine(seen);
    int best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < seen.enemies.size(); ++i) {
        const EnemySeen& e = seen.enemies[i];
        // Nearer the vehicle is more dangerous; one about to ram it comes before everything.
        float score = e.box.maxX();
        if (e.vx > 0.5f) {
            // With the contact line at 600, an enemy whose right edge is at 400 and moves 2 a
            // frame is 100 frames away and gains 400 - 200 = 200. One already past the line counts
            // as 0 frames and gains the full 400.
            float framesToContact = (contactX - e.box.maxX()) / e.vx;
            if (framesToContact < 120) score += 400 - 2 * std::max(framesToContact, 0.0f);
        }
        // 150 health left adds 50; 300 or more adds nothing.
        score += 100 * (1 - std::min(e.healthLeft, 300) / 300.0f); // quick kills silence guns sooner
        score += 40 * e.aimValue;
        // Worth as much as 400 points of crosshair travel, which costs 0.2 each.
        if (e.id == target_) score += 80; // no dithering between equals
        score -= 0.2f * seen.crosshair.distance(e.aim);
        if (!e.aimHits) score -= 1000; // off screen or nothing to hit yet: only to aim ahead
        // The first enemy is taken whatever its score, as scores can be negative.
        if (best < 0 || score > bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

// Works in order: target, then button, then aim and fire. The button branches are one else-if
// chain, so a frame presses one at most, with the health pack first, then bomb, next gun and
// reload.
Decision AutoplayBrain::decide(const BattleSeen& seen) {
    Decision d;
    const int t = chooseTarget(seen);
    // Kept for the next frame, where chooseTarget favours the same enemy; it is only compared, as
    // an address.
    target_ = t >= 0 ? seen.enemies[static_cast<std::size_t>(t)].id : nullptr;
    d.target = target_;

    int fieldCount = 0, closeCount = 0;
    bool heavy = false; // one a fighter strike would hurt more than many shots (a boss)
    for (const auto& e : seen.enemies)
        if (onField(e)) {
            ++fieldCount;
            if (e.box.maxX() >= contactLine(seen) - kCloseRange) ++closeCount;
            heavy = heavy || e.healthLeft >= 600;
        }
    const bool alive = seen.vehiclePresent && seen.health > 0;
    const bool lowHealth = alive && seen.maxHealth > 0 && seen.health < kHealBelow * seen.maxHealth;
    const bool halfHealth = alive && seen.maxHealth > 0 && 2 * seen.health < seen.maxHealth;

    auto press = [&](Button b) {
        d.press = true;
        d.button = b;
        lastPress_[static_cast<int>(b)] = seen.frame;
    };
    if (lowHealth && seen.health < seen.maxHealth && seen.healthPacks >= 1 &&
        ready(Button::HealthPack, seen.frame, 60)) {
        press(Button::HealthPack);
    } else if (alive && seen.bombs >= 1 && seen.bombReady && ready(Button::Bomb, seen.frame, 180) &&
               (closeCount >= kBombCrowd || (halfHealth && closeCount >= 3) || heavy)) {
        // A heavy enemy justifies a bomb anywhere on the field. The crowd tests count only enemies
        // that have come near the contact line, and below half health three are enough.
        press(Button::Bomb);
    } else if (!seen.unlimited && seen.clip <= 0 && seen.reserve <= 0 && !seen.reloading &&
               ready(Button::NextGun, seen.frame, 90)) {
        press(Button::NextGun);
    } else if (fieldCount == 0 && !seen.reloading && seen.clipSize > 0 && 2 * seen.clip < seen.clipSize &&
               (seen.unlimited || seen.reserve > 0) && ready(Button::Reload, seen.frame, 120)) {
        press(Button::Reload); // a full magazine for the next wave
    }

    if (t < 0 || !seen.canAim) {
        d.fire = false;
        // keepFire leaves the fire finger as it is: runAutoplay then skips hands.fire.
        d.keepFire = seen.reloading;
        return d;
    }
    const EnemySeen& e = seen.enemies[static_cast<std::size_t>(t)];
    d.aim = true;
    d.aimAt = clampToReach(e.aim + Vec2(e.vx, 0)); // where it will be when the shot goes
    if (seen.reloading) {
        d.keepFire = true; // pressing again during a reload fires nothing sooner
        return d;
    }
    // One drag moves the crosshair kMaxAimStep at most, so within that distance it can arrive this
    // same frame and firing can start.
    const bool linedUp = e.aimHits && seen.crosshair.distance(d.aimAt) <= kMaxAimStep;
    // Also fires when something is already under the crosshair and the aim is less than a point
    // away, even if the aim point itself is not a hit.
    d.fire = linedUp || (seen.underCrosshair && seen.crosshair.distance(d.aimAt) < 1);
    return d;
}

// ---------------------------------------------------------------- the aiming finger

namespace {
// Strokes start left of the middle, away from every HUD button, and stay this far inside the screen.
constexpr Vec2 kStrokeStart{300, 240};
constexpr float kScreenMargin = 20;

bool onScreen(Vec2 p) {
    return p.x >= kScreenMargin && p.x <= 800 - kScreenMargin && p.y >= kScreenMargin &&
           p.y <= 480 - kScreenMargin;
}
} // namespace

// Gives the touches that move the crosshair from one point towards another, by maxStep at most.
// The finger's own travel is that distance divided by kGain. Under 0.01 there is nothing to send
// and the finger stays as it is.
std::vector<DragFinger::Event> DragFinger::step(Vec2 from, Vec2 to, bool mirrored, float maxStep) {
    std::vector<Event> ev;
    Vec2 d = to - from;
    const float length = d.length();
    if (length < 0.01f) return ev;
    if (length > maxStep) d = d * (maxStep / length);
    Vec2 f = d * (1 / kGain);
    if (mirrored) f.x = -f.x; // the flipped battle moves the crosshair against the finger's x
    if (!down_) {
        ev.push_back({"down", kStrokeStart});
        down_ = true;
        at_ = kStrokeStart;
    }
    Vec2 next = at_ + f;
    // The stroke would run into the margin, so the finger lifts and starts again from kStrokeStart
    // with the same travel. From x 30 a move of -15 would reach 15, under the margin of 20; the
    // new stroke goes from 300 to 285.
    if (!onScreen(next)) {
        ev.push_back({"up", at_});
        ev.push_back({"down", kStrokeStart});
        at_ = kStrokeStart;
        next = at_ + f;
    }
    ev.push_back({"move", next});
    at_ = next;
    return ev;
}

// Empty when the finger is already up, so repeated calls send nothing more.
std::vector<DragFinger::Event> DragFinger::lift() {
    std::vector<Event> ev;
    if (down_) ev.push_back({"up", at_});
    down_ = false;
    return ev;
}

// ---------------------------------------------------------------- reading the battle

namespace {

// The scale behind an enemy's aimValue: 2 for the weak spot, 1 for the body, 0 for a miss.
int partWorth(const Enemy_Armature::HitShape& shape, Vec2 p) {
    switch (shape.at(p)) {
    case EnemyHitPart::weakSpot:
        return 2;
    case EnemyHitPart::body:
        return 1;
    case EnemyHitPart::none:
        break;
    }
    return 0;
}

// The candidate points (the weak spot first, then the body boxes' middles) scored by where shots
// spread around them; the best one in reach becomes the aim.
void chooseAim(const Enemy_Armature& e, const Enemy_Armature::HitShape& shape, float spread, EnemySeen& out) {
    std::vector<Vec2> candidates;
    const Rect& weak = shape.weakSpot;
    if (weak.size.width > 0 && weak.size.height > 0) candidates.push_back(e.getDeadlyPosition());
    for (const Rect& r : shape.body) {
        if (candidates.size() >= 8) break;
        candidates.push_back({r.midX(), r.midY()});
    }
    // Leaves at least one candidate. If the box's middle is no hit, aimHits comes out false and
    // chooseTarget marks the enemy down.
    if (candidates.empty()) candidates.push_back({out.box.midX(), out.box.midY()});

    const float h = spread / 2;
    const Vec2 offsets[5] = {{0, 0}, {h, 0}, {-h, 0}, {0, h}, {0, -h}};
    // Below the lowest rank of 0, so the first candidate is taken even if it hits nothing.
    float bestRank = -1;
    for (Vec2 c : candidates) {
        c = clampToReach(c);
        const int centre = partWorth(shape, c);
        float worth = static_cast<float>(centre);
        if (spread > 0) {
            // The mean over the centre and four points half a spread away. A weak spot in the
            // middle, body on two sides and two misses give (2 + 1 + 1) / 5 = 0.8.
            worth = 0;
            for (Vec2 o : offsets)
                worth += static_cast<float>(partWorth(shape, c + o));
            worth /= 5;
        }
        // A point that is itself a hit comes before any that only its spread would make one.
        const float rank = worth + (centre > 0 ? 10 : 0);
        // A tie keeps the earlier candidate, and the weak spot, when there is one, is first in the
        // list.
        if (rank > bestRank) {
            out.aim = c;
            out.aimValue = worth;
            out.aimHits = centre > 0;
            bestRank = rank;
        }
    }
}

// Turns the running battle into a snapshot, so the brain decides without touching the scene. An
// enemy's speed is its change in x since the previous read, so one reader must be called once a
// frame for the whole battle.
class BattleReader {
public:
    BattleSeen read(MainScene& s, long frame) {
        BattleSeen b;
        b.frame = frame;
        b.canAim = s.touchListener && s.crosshair.get();
        b.mirrored = s.isMirror;
        if (Node* c = s.crosshair.get()) b.crosshair = c->getPosition();
        b.clip = s.gun.clipAmmo;
        b.clipSize = s.gun.clipSize;
        b.reserve = s.gun.reserveAmmo;
        b.unlimited = s.gun.unlimitedAmmo;
        b.reloading = s.gun.isReloading;
        const MainScene::VehicleView car = s.vehicleView();
        b.vehiclePresent = car.present;
        b.health = car.nowBlood;
        b.maxHealth = car.maxBlood;
        b.vehicle = car.position;
        Settings& st = Settings::shared();
        b.healthPacks = st.getInt(save::kBloodNum);
        b.bombs = st.getInt(save::kBoomNum);
        b.bombReady = s.bombReady;

        // At an accuracyInUse of exactly 1, as in the guided battle's fire step, the spread is 0
        // and chooseAim judges each point alone.
        const float spread =
            s.gun.accuracyInUse == 1.0f ? 0 : static_cast<float>(s.gun.spreadRange) * s.gun.spreadFactor;
        std::map<const void*, float> seenX;
        for (const auto& p : s.enemies) {
            Enemy_Armature* e = p.get();
            if (!e || e->state == enemy_dead) continue;
            EnemySeen es;
            es.id = e;
            es.box = e->getBoundingRect();
            es.healthLeft = std::max(e->maxBlood - e->hurtBlood, 0);
            auto last = lastX_.find(e);
            if (last != lastX_.end()) es.vx = e->getPositionX() - last->second;
            seenX[e] = e->getPositionX();
            // Taken once: the aim tries up to 45 points on it.
            const Enemy_Armature::HitShape shape = e->hitShape();
            chooseAim(*e, shape, spread, es);
            if (!b.underCrosshair && partWorth(shape, b.crosshair) > 0) b.underCrosshair = true;
            b.enemies.push_back(es);
        }
        // A chain on the vehicle drains it whatever else is shot: it is a target like an enemy.
        for (const auto& m : s.bossMissiles) {
            auto* chain = dynamic_cast<LianZi*>(m.get());
            if (!chain || chain->hasLeft()) continue;
            EnemySeen es;
            es.id = chain;
            es.box = chain->getBoundingRect();
            es.healthLeft = std::max(chain->hitPoints - chain->damageTaken, 0);
            es.aim = clampToReach({es.box.midX(), es.box.midY()});
            // clampToReach can pull the middle of an off-screen box outside it, and then there is
            // nothing to hit.
            es.aimHits = es.box.containsPoint(es.aim);
            es.aimValue = 1;
            if (!b.underCrosshair && es.box.containsPoint(b.crosshair)) b.underCrosshair = true;
            b.enemies.push_back(es);
        }
        lastX_ = std::move(seenX);
        return b;
    }

private:
    // Only compared, never followed: an enemy that is gone simply drops out.
    std::map<const void*, float> lastX_;
};

MainScene* liveBattle() { return Global::instance()->mainScene.get(); }

bool battleWon(const MainScene& s) { return s.winStarted || s.winNode.get(); }
bool vehicleDead(const MainScene& s) {
    // A battle with no vehicle present does not count as lost.
    const MainScene::VehicleView car = s.vehicleView();
    return car.present && (car.state == 3 || car.nowBlood <= 0);
}

bool coinsInFlight(const MainScene& s) {
    for (const auto& c : s.getChildren())
        if (c->className() == "FlyingCoin") return true;
    return false;
}

// Touches for the bot, all through the session so that they are recorded.
class Hands {
public:
    explicit Hands(Session& s) : session_(s) {}

    void drag(const std::vector<DragFinger::Event>& events) {
        for (const auto& e : events)
            session_.touch(e.phase, kDragTouchId, e.at.x, e.at.y);
    }
    // Down and up go out in the same frame. False means no widget by the button's names was found,
    // and the role is noted as missing.
    bool tap(Button b) {
        Vec2 at;
        if (!findButton(b, at)) return missing(b);
        session_.touch("down", kTapTouchId, at.x, at.y);
        session_.touch("up", kTapTouchId, at.x, at.y);
        return true;
    }
    // Sends a touch only when the state changes. The release goes to the point where the press was
    // made, even if the button has moved since. If the button is not found, fireHeld_ stays false
    // and the next call to hold tries again.
    void fire(bool hold) {
        if (hold == fireHeld_) return;
        if (hold) {
            if (!findButton(Button::Fire, fireAt_)) {
                missing(Button::Fire);
                return;
            }
            session_.touch("down", kHoldTouchId, fireAt_.x, fireAt_.y);
        } else {
            session_.touch("up", kHoldTouchId, fireAt_.x, fireAt_.y);
        }
        fireHeld_ = hold;
    }
    const std::set<std::string>& missingWidgets() const { return missing_; }

private:
    bool missing(Button b) {
        missing_.insert(buttonRole(b));
        return false;
    }
    Session& session_;
    bool fireHeld_ = false;
    Vec2 fireAt_;
    std::set<std::string> missing_;
};

} // namespace

// ---------------------------------------------------------------- the game loop

AutoplaySummary runAutoplay(Session& session, const AutoplayOptions& opts) {
    AutoplaySummary sum;
    // The game starts at its loading screen; the bot plays the saved stage when no battle is running.
    if (!liveBattle()) enterBattle();
    Weak<MainScene> battle = liveBattle();
    if (!battle.get()) return sum;
    sum.pass = battle.get()->passIndex;
    sum.stage = battle.get()->littlePassIndex;
    Settings& st = Settings::shared();
    const int packsAtStart = st.getInt(save::kBloodNum), bombsAtStart = st.getInt(save::kBoomNum);
    int gunInHand = battle.get()->gun.gunNumber;

    AutoplayBrain brain;
    BattleReader reader;
    DragFinger finger;
    Hands hands(session);
    // Stands if the loop runs out of frames; the other endings overwrite it.
    sum.result = "timeout";
    while (sum.frames < opts.maxFrames) {
        MainScene* s = battle.get();
        if (!s || s != liveBattle() || session.stopped()) {
            sum.result = "left"; // the battle went away under the bot (a script or dialog closed it)
            break;
        }
        // Tested before the loss, so a frame that shows both counts as a win.
        if (battleWon(*s)) {
            sum.result = "won";
            break;
        }
        if (vehicleDead(*s)) {
            sum.result = "lost";
            break;
        }
        if (s->gun.gunNumber != gunInHand) {
            ++sum.gunSwitches;
            gunInHand = s->gun.gunNumber;
        }

        const BattleSeen seen = reader.read(*s, sum.frames);
        const Decision d = brain.decide(seen);
        if (d.press && hands.tap(d.button) && d.button == Button::Reload) ++sum.reloads;
        // With aiming possible but no target, neither branch runs and the finger stays where it
        // is.
        if (d.aim)
            hands.drag(finger.step(seen.crosshair, d.aimAt, seen.mirrored, AutoplayBrain::kMaxAimStep));
        else if (!seen.canAim)
            hands.drag(finger.lift());
        if (!d.keepFire) hands.fire(d.fire);

        session.runFrames(1);
        ++sum.frames;
    }

    // Hands off, and the kill coins still flying land before the money is counted.
    hands.fire(false);
    hands.drag(finger.lift());
    // At least one frame runs after the releases if the battle is still there. The wait ends when
    // no coins are left, or after 240 frames.
    for (int i = 0; i < 240 && battle.get() && !session.stopped(); ++i) {
        session.runFrames(1);
        if (!battle.get() || !coinsInFlight(*battle.get())) break;
    }

    // If the battle is gone, these fields keep their defaults; pass and stage were read at the
    // start.
    if (MainScene* s = battle.get()) {
        sum.battleFrames = s->battleFrames;
        sum.kills = s->killCount;
        sum.shots = s->shotsFired;
        sum.moneyEarned = s->earnedMoney;
        const MainScene::VehicleView car = s->vehicleView();
        sum.health = car.nowBlood;
        sum.maxHealth = car.maxBlood;
    }
    // A count that grew during the battle gives 0, not a negative use.
    sum.healthPacksUsed = std::max(packsAtStart - st.getInt(save::kBloodNum), 0);
    sum.bombsUsed = std::max(bombsAtStart - st.getInt(save::kBoomNum), 0);
    sum.missingWidgets.assign(hands.missingWidgets().begin(), hands.missingWidgets().end());
    return sum;
}

std::string autoplaySummaryJson(const AutoplaySummary& s) {
    JsonOut j;
    j.beginObject().key("autoplay").beginObject();
    j.key("pass").value(s.pass);
    j.key("stage").value(s.stage);
    j.key("result").value(s.result);
    // Derived from the result, so the two cannot disagree.
    j.key("won").value(s.result == "won");
    j.key("frames").value(static_cast<long long>(s.frames));
    j.key("battleFrames").value(s.battleFrames);
    j.key("kills").value(s.kills);
    j.key("shots").value(s.shots);
    j.key("moneyEarned").value(s.moneyEarned);
    j.key("health").value(s.health);
    j.key("maxHealth").value(s.maxHealth);
    j.key("healthPacksUsed").value(s.healthPacksUsed);
    j.key("bombsUsed").value(s.bombsUsed);
    j.key("gunSwitches").value(s.gunSwitches);
    j.key("reloads").value(s.reloads);
    j.key("missingWidgets").beginArray();
    for (const auto& m : s.missingWidgets)
        j.value(m);
    j.endArray();
    j.endObject().endObject();
    return j.str();
}

} // namespace hostkit
