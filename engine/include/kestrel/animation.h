#pragma once
// Frame animations: Animation (sprite frames shown one after another at a fixed rate; reusable),
// AnimationCache (animations kept by name) and Animate (the action that plays one on a sprite).
#include "kestrel/action.h"
#include "kestrel/ref.h"
#include "kestrel/texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel {

class Sprite;

class Animation : public Object {
public:
    static Ptr<Animation> create();
    static Ptr<Animation> create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit,
                                 int loops = 1);
    // Frames named by a pattern holding one integer conversion ("warn_%d.png", "%02d.png") for every
    // integer from first to last inclusive (counting down when first > last). fromSheet: each name is
    // the sheet frame of that name when one is loaded, else the picture file shown whole; otherwise
    // picture files only. Missing ones are skipped (logged once), as is every frame of a pattern that
    // is not of that form.
    static Ptr<Animation> createWithPattern(const std::string& pattern, int first, int last,
                                            float delayPerUnit, int loops, bool fromSheet);
    static Ptr<Animation> createWithFrameNames(const std::string& pattern, int first, int last,
                                               float delayPerUnit, int loops = 1) {
        return createWithPattern(pattern, first, last, delayPerUnit, loops, true);
    }
    static Ptr<Animation> createWithFiles(const std::string& pattern, int first, int last, float delayPerUnit,
                                          int loops = 1) {
        return createWithPattern(pattern, first, last, delayPerUnit, loops, false);
    }

    void addSpriteFrame(SpriteFrame* frame);
    // False (nothing added, logged once) when the frame or file is missing.
    bool addSpriteFrameName(const std::string& frameName);
    bool addSpriteFrameWithFile(const std::string& file);

    const std::vector<Ptr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds > 0 ? seconds : 0; }
    // Passes through the frames; -1 (any negative) repeats forever, 0 reads as 1.
    int getLoops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops); }
    // When set, the sprite shows its starting frame again once the animation ends or is stopped.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // Seconds of one pass through the frames.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }
    Ptr<Animation> clone() const;

private:
    std::vector<Ptr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Animations kept by name, for screens that build one and play it from several places.
class AnimationCache {
public:
    static AnimationCache& shared();
    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const; // null when absent
    void removeAnimation(const std::string& name);
    void removeAll();

private:
    std::unordered_map<std::string, Ptr<Animation>> animations_;
};

// Plays an animation on its target sprite. Frame k of the whole run (passes laid end to end) is shown
// from elapsed frame floor(k x delayPerUnit x 60) on, so 0.1 s per frame changes picture every 6
// frames; the run lasts loops x frames x delayPerUnit seconds. Animations that repeat forever never
// end. The settings are read when the action is made; the animation itself is shared, not changed.
class Animate : public IntervalAction {
public:
    // A null or empty animation gives an action that ends at once and changes nothing.
    static Ptr<Animate> create(Animation* animation);
    Animation* getAnimation() const { return animation_.get(); }
    // Index into the animation's frames of the one shown, -1 before the first step.
    int getCurrentFrameIndex() const { return shownIndex_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    explicit Animate(Animation* animation);

private:
    static float runSeconds(const Animation& a);
    void showUnit(long long unit);
    long long unitAt(double frames) const;

    Ptr<Animation> animation_;
    std::vector<Ptr<SpriteFrame>> frames_;
    double framesPerUnit_ = 0;
    long long units_ = 0; // frames shown over the whole run, -1 when it repeats forever
    bool restore_ = false;
    Sprite* sprite_ = nullptr; // the target while running, when it is a sprite
    Ptr<SpriteFrame> original_;
    bool running_ = false;
    int shownIndex_ = -1;
};

} // namespace kestrel
