/*
 * Builds lists of sprite frames with a delay and a loop count, and keeps such animations under
 * names in one shared cache. Frames come from the caller, from loaded sheets by name or from
 * picture files, and they all pass through addSpriteFrame, which skips nulls. A frame that cannot
 * be found is left out, so an animation may end up shorter than asked for.
 */
#include "kestrel/animation.h"

#include "kestrel/log.h"
#include "name_pattern.h"

namespace kestrel {

Ptr<Animation> Animation::create() { return make<Animation>(); }

Ptr<Animation> Animation::create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit, int loops) {
    auto a = make<Animation>();
    for (const auto& f : frames)
        a->addSpriteFrame(f.get());
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Ptr<Animation> Animation::createWithPattern(const std::string& pattern, int first, int last,
                                            float delayPerUnit, int loops, bool fromSheet) {
    auto a = make<Animation>();
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    // Tried once with 0 so that the loop can dereference the result unchecked. A bad pattern
    // returns an animation without frames, not null.
    if (!pictures::formatName(pattern, 0)) {
        log::warnOnce("pictures", "frame name pattern needs exactly one integer: " + pattern);
        return a;
    }
    int step = first <= last ? 1 : -1;
    // Both ends are included and the range may run down: 3 to 1 gives 3, 2, 1. The wide counter
    // and the exit test before the step keep a range ending at the largest int from overflowing.
    for (long long i = first;; i += step) {
        std::string name = *pictures::formatName(pattern, static_cast<int>(i));
        // A sheet frame where one of that name is loaded, else the picture file, so one pattern
        // plays from packed sheets and from loose pictures alike.
        if (fromSheet && SpriteFrameCache::shared().getSpriteFrameByName(name))
            a->addSpriteFrameName(name);
        else
            a->addSpriteFrameWithFile(name);
        if (i == last) break;
    }
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameName(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (!f) {
        log::warnOnce("pictures", "animation frame missing: " + frameName);
        return false;
    }
    addSpriteFrame(f);
    return true;
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
    // The texture cache reports a missing or unreadable file.
    Texture* tex = TextureCache::shared().addImage(file);
    if (!tex) return false;
    addSpriteFrame(SpriteFrame::createWithTexture(*tex));
    return true;
}

// The copy has its own list but shares the frame objects with the original.
Ptr<Animation> Animation::clone() const {
    auto a = create(frames_, delayPerUnit_, loops_);
    a->setRestoreOriginalFrame(restoreOriginalFrame_);
    return a;
}

AnimationCache& AnimationCache::shared() {
    static AnimationCache cache;
    return cache;
}

// A name already in use is replaced, while a null animation leaves the existing entry alone.
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

// Returns a plain pointer to an entry the cache holds; a caller that needs it beyond a removal
// must keep a Ptr.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) { animations_.erase(name); }

void AnimationCache::removeAll() { animations_.clear(); }

} // namespace kestrel
