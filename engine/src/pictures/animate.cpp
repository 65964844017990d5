#include "kestrel/animation.h"
#include "kestrel/log.h"
#include "kestrel/sprite.h"

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {
// An animation that repeats forever still needs a finite length, so containers summing durations
// never meet infinity; about 30 years of play.
constexpr float kForeverSeconds = 1e9f;
} // namespace

float Animate::runSeconds(const Animation& a) {
    if (a.getFrames().empty()) return 0;
    if (a.getLoops() < 0) return kForeverSeconds;
    return a.getDuration() * static_cast<float>(a.getLoops());
}

Ptr<Animate> Animate::create(Animation* animation) { return Ptr<Animate>(new Animate(animation)); }

Animate::Animate(Animation* animation)
    : IntervalAction(animation ? runSeconds(*animation) : 0),
      animation_(animation ? Ptr<Animation>(animation) : Animation::create()) {
    frames_ = animation_->getFrames();
    framesPerUnit_ = static_cast<double>(animation_->getDelayPerUnit()) * kFramesPerSecond;
    long long loops = animation_->getLoops();
    units_ = loops < 0 ? -1 : static_cast<long long>(frames_.size()) * loops;
    restore_ = animation_->getRestoreOriginalFrame();
}

Ptr<Action> Animate::clone() const {
    Ptr<Animate> a(new Animate(animation_.get()));
    // The copy plays what this one was made with, even if the animation has changed since.
    a->duration_ = duration_;
    a->frames_ = frames_;
    a->framesPerUnit_ = framesPerUnit_;
    a->units_ = units_;
    a->restore_ = restore_;
    return a;
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_ && !frames_.empty())
        log::warnOnce("pictures", "frame animation run on a node that is not a sprite: " +
                                      (target ? target->className() : std::string("null")));
    original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    shownIndex_ = -1;
    running_ = true;
}

void Animate::stop() {
    // A count of zero means the sprite is in its destructor: nothing left to restore.
    if (running_ && restore_ && sprite_ && sprite_->refCount() > 0) sprite_->setSpriteFrame(original_.get());
    running_ = false;
    sprite_ = nullptr;
    original_.reset();
    IntervalAction::stop();
}

// Last unit (frame of the whole run) whose start, floor(u x framesPerUnit), lies within the
// elapsed whole frames. The slack absorbs float delays such as 0.08f (4.7999999 frames).
long long Animate::unitAt(double frames) const {
    if (framesPerUnit_ <= 0) return units_ < 0 ? 0 : units_ - 1;
    double whole = std::floor(frames + kFrameEpsilon);
    auto start = [&](long long u) {
        return std::floor(static_cast<double>(u) * framesPerUnit_ + kFrameEpsilon);
    };
    auto u = static_cast<long long>(std::max(0.0, std::floor(whole / framesPerUnit_)));
    while (start(u + 1) <= whole)
        ++u;
    while (u > 0 && start(u) > whole)
        --u;
    return units_ > 0 ? std::min(u, units_ - 1) : u;
}

void Animate::update(float t) {
    if (!sprite_ || frames_.empty()) return;
    // Stepped by our own clock, the exact frame count is at hand; an easing wrapper hands a reshaped t.
    double total = durationFrames();
    bool ownClock = total <= 0 || static_cast<float>(elapsed_ / total) == t;
    showUnit(unitAt(ownClock ? elapsed_ : static_cast<double>(t) * total));
}

void Animate::showUnit(long long unit) {
    int index = static_cast<int>(unit % static_cast<long long>(frames_.size()));
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setSpriteFrame(frames_[static_cast<std::size_t>(index)].get());
}

} // namespace kestrel
