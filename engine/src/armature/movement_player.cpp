#include "kestrel/armature.h"

#include "armature/pose.h"
#include "kestrel/action.h"
#include "kestrel/log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrel {
namespace {
const std::string kNone;
// A step so large that it wraps this often is folded instead of walked.
constexpr int kMaxWrapsPerStep = 64;
} // namespace

void MovementPlayer::play(const std::string& name, int loop) {
    int index = armature_->data_->movementIndex(name);
    if (index < 0) {
        log::warnOnce("armature",
                      "armature \"" + armature_->getArmatureName() + "\" has no movement \"" + name + "\"");
        return;
    }
    start(index, loop);
}

void MovementPlayer::playByIndex(int index, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        log::warnOnce("armature", "armature \"" + armature_->getArmatureName() + "\" has no movement " +
                                      std::to_string(index));
        return;
    }
    start(index, loop);
}

void MovementPlayer::start(int index, int loop) {
    movement_ = &armature_->data_->movements[index];
    movementIndex_ = index;
    frame_ = 0;
    loop_ = loop < 0 ? movement_->loop : loop > 0;
    playing_ = true;
    complete_ = false;
    fresh_ = true;
    ++generation_;
    activeKey_.assign(armature_->bones_.size(), -1);
    applyPose(true);
}

void MovementPlayer::stop() {
    playing_ = false;
    fresh_ = false;
    ++generation_;
}

const std::string& MovementPlayer::getCurrentMovementName() const {
    return movement_ ? movement_->name : kNone;
}

int MovementPlayer::getMovementCount() const { return static_cast<int>(armature_->data_->movements.size()); }

std::vector<std::string> MovementPlayer::getMovementNames() const {
    std::vector<std::string> names;
    for (const auto& m : armature_->data_->movements)
        names.push_back(m.name);
    return names;
}

void MovementPlayer::advance(double frames) {
    if (!playing_ || paused_ || !movement_) return;
    double step = frames * speedScale_ * movement_->speed;
    if (!(step > 0)) return;
    // A handler may drop the last reference to the armature (and so to this player).
    Ptr<Armature> keep(armature_);
    const unsigned generation = generation_;
    bool inclusive = fresh_;
    if (fresh_) {
        fresh_ = false;
        if (!emit(MovementEventType::Start, generation)) return;
    }
    const double duration = movement_->duration;
    double from = frame_, to = frame_ + step;

    if (!loop_ || duration <= 0) {
        bool done = !loop_ && to + kFrameEpsilon >= duration;
        if (loop_) to = 0; // a looping movement of one frame holds it
        if (done) to = duration;
        frame_ = to;
        applyPose(false);
        // Keys of the last frame still belong to a playing movement; a handler may cut it short.
        if (!fireKeys(from, to, inclusive, generation) || !done) return;
        playing_ = false;
        complete_ = true;
        emit(MovementEventType::Complete, generation);
        return;
    }

    // Looping: walk each wrap so the keys of every pass and each LoopComplete come in order.
    struct Pass {
        double from, to;
        bool inclusive, wraps;
    };
    // At most one folded pass, kMaxWrapsPerStep walked wraps and the last: no allocation per step.
    std::array<Pass, kMaxWrapsPerStep + 2> passes;
    std::size_t count = 0;
    if (to + kFrameEpsilon >= duration * kMaxWrapsPerStep) {
        // Only the last pass can still be told apart; count the others as whole wraps.
        to = std::fmod(to, duration);
        passes[count++] = {from, duration, inclusive, true};
        inclusive = true;
        from = 0;
    }
    while (to + kFrameEpsilon >= duration && count + 1 < passes.size()) {
        passes[count++] = {from, duration, inclusive, true};
        to -= duration;
        from = 0;
        inclusive = true;
    }
    if (to < 0) to = 0;
    passes[count++] = {from, to, inclusive, false};
    frame_ = to;
    applyPose(count > 1);
    for (std::size_t i = 0; i < count; ++i) {
        const Pass& p = passes[i];
        if (!fireKeys(p.from, p.to, p.inclusive, generation)) return;
        if (p.wraps && !emit(MovementEventType::LoopComplete, generation)) return;
    }
}

bool MovementPlayer::fireKeys(double from, double to, bool inclusive, unsigned generation) {
    if (!onFrame_) return true;
    struct Hit {
        int frame, bone;
        const std::string* event;
    };
    std::vector<Hit> hits;
    for (const BoneTrack& t : movement_->tracks)
        for (const BoneKey& k : t.keys) {
            if (k.event.empty()) continue;
            bool after = inclusive ? k.frame + kFrameEpsilon >= from : k.frame > from + kFrameEpsilon;
            if (after && k.frame <= to + kFrameEpsilon) hits.push_back({k.frame, t.bone, &k.event});
        }
    if (hits.empty()) return true;
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.bone < b.bone;
    });
    // The movement data outlives the step (the armature holds it), but the handler may not.
    for (const Hit& h : hits) {
        FrameHandler handler = onFrame_;
        if (!handler) return generation == generation_;
        Ptr<Bone> bone = armature_->bones_[h.bone];
        handler(bone.get(), *h.event, h.frame, getCurrentFrame());
        if (generation != generation_) return false;
    }
    return true;
}

bool MovementPlayer::emit(MovementEventType type, unsigned generation) {
    if (onMovement_) {
        MovementHandler handler = onMovement_;
        std::string name = movement_->name;
        handler(armature_, type, name);
    }
    return generation == generation_;
}

void MovementPlayer::applyPose(bool restarted) {
    // Only the keys that switch displays here: the poses themselves are worked out when the bones are
    // placed.
    for (int i : movement_->displayBones) {
        const BoneTrack* track = movement_->trackOf(i);
        int key = armature::keyAt(*track, frame_, activeKey_[i]);
        // A display key counts when it is reached, so a display chosen in between stays until then.
        if (key != activeKey_[i] || restarted) {
            int display = track->keys[key].display;
            if (display != -2) armature_->bones_[i]->keyDisplay(display);
        }
        activeKey_[i] = key;
    }
    armature_->placeFrom(movement_, frame_);
}

} // namespace kestrel
