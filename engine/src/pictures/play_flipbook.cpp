#include "kestrel/flipbook.h"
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

float PlayFlipbook::runSeconds(const Flipbook& a) {
    if (a.getFrames().empty()) return 0;
    if (a.getLoops() < 0) return kForeverSeconds;
    return a.getDuration() * static_cast<float>(a.getLoops());
}

Ptr<PlayFlipbook> PlayFlipbook::create(Flipbook* animation) {
    return Ptr<PlayFlipbook>(new PlayFlipbook(animation));
}

PlayFlipbook::PlayFlipbook(Flipbook* animation)
    : TimedAction(animation ? runSeconds(*animation) : 0),
      animation_(animation ? Ptr<Flipbook>(animation) : Flipbook::create()) {
    frames_ = animation_->getFrames();
    framesPerUnit_ = static_cast<double>(animation_->secondsPerFrame()) * kFramesPerSecond;
    long long loops = animation_->getLoops();
    units_ = loops < 0 ? -1 : static_cast<long long>(frames_.size()) * loops;
    restore_ = animation_->restoresFirstFrame();
}

Ptr<Action> PlayFlipbook::clone() const {
    Ptr<PlayFlipbook> a(new PlayFlipbook(animation_.get()));
    // The copy plays what this one was made with, even if the animation has changed since.
    a->duration_ = duration_;
    a->frames_ = frames_;
    a->framesPerUnit_ = framesPerUnit_;
    a->units_ = units_;
    a->restore_ = restore_;
    return a;
}

void PlayFlipbook::start(Node* target) {
    TimedAction::start(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_ && !frames_.empty())
        log::warnOnce("pictures", "frame animation run on a node that is not a sprite: " +
                                      (target ? target->className() : std::string("null")));
    original_ = sprite_ ? sprite_->frame() : nullptr;
    shownIndex_ = -1;
    running_ = true;
}

void PlayFlipbook::stop() {
    // A count of zero means the sprite is in its destructor: nothing left to restore.
    if (running_ && restore_ && sprite_ && sprite_->refCount() > 0) sprite_->setFrame(original_.get());
    running_ = false;
    sprite_ = nullptr;
    original_.reset();
    TimedAction::stop();
}

// Last unit (frame of the whole run) whose start, floor(u x framesPerUnit), lies within the
// elapsed whole frames. The slack absorbs float delays such as 0.08f (4.7999999 frames).
long long PlayFlipbook::unitAt(double frames) const {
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

void PlayFlipbook::update(float t) {
    if (!sprite_ || frames_.empty()) return;
    // Stepped by our own clock, the exact frame count is at hand; an easing wrapper hands a reshaped t.
    double total = durationFrames();
    bool ownClock = total <= 0 || static_cast<float>(elapsed_ / total) == t;
    showUnit(unitAt(ownClock ? elapsed_ : static_cast<double>(t) * total));
}

void PlayFlipbook::showUnit(long long unit) {
    int index = static_cast<int>(unit % static_cast<long long>(frames_.size()));
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setFrame(frames_[static_cast<std::size_t>(index)].get());
}

} // namespace kestrel
