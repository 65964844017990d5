/*
 * Runs the one-shot life shared by the armature effects: start a movement, wait for its completion
 * event, call onDone, then leave the parent. An effect that cannot play gets an action series with
 * the same ending instead, without afterRemoval.
 */
#include "player/effects/EffectPlayback.h"

#include "kestrel/actions.h"
#include "kestrel/log.h"

#include <string>

using namespace kestrel;

void playOnceThenRemove(Armature* effect, int index, std::function<void()> onDone) {
    playOnceThenRemove(effect, index, std::move(onDone), {});
}

void playOnceThenRemove(Armature* effect, int index, std::function<void()> onDone,
                        std::function<void(Armature*)> afterRemoval) {
    if (!effect) return;
    MovementPlayer* anim = effect->movements();
    // With two movements, indexes 0 and 1 play and 2 is turned away.
    if (!effect->hasData() || index < 0 || index >= anim->getMovementCount()) {
        log::warnOnce("effects", effect->className() +
                                     (effect->hasData() ? " has no movement " + std::to_string(index)
                                                        : std::string(" has no animation")) +
                                     "; removed at once");
        // Deferred to an action because a caller such as GunEffect::create has not yet added the
        // effect to a parent.
        effect->perform(actions::series({actions::call([done = std::move(onDone)] {
                                             if (done) done();
                                         }),
                                         actions::detach()}));
        return;
    }
    // The handler stays installed until the effect goes: replacing it from inside its own call
    // would destroy the captures while they run.
    anim->setMovementHandler([done = std::move(onDone), after = std::move(afterRemoval)](
                                 Armature* a, MovementEventType type, const std::string&) {
        if (type != MovementEventType::Complete) return;
        if (done) done();
        if (!after) {
            a->removeFromParent();
            return;
        }
        // The parent may hold the last reference. Keeping one here lets the effect, and this
        // handler's captures with it, outlive the removal until afterRemoval returns.
        Ptr<Armature> keep(a);
        a->removeFromParent();
        after(a);
    });
    anim->playByIndex(index, 0);
}
