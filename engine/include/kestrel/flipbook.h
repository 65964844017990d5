#pragma once
// Frame animations: Flipbook (sheet frames shown one after another at a fixed rate; reusable),
// Flipbooks (flipbooks kept by name) and PlayFlipbook (the action that plays one on a sprite).
#include "kestrel/action.h"
#include "kestrel/ref.h"
#include "kestrel/texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace kestrel {

class Sprite;

class Flipbook : public Object {
public:
    static Ptr<Flipbook> create();
    static Ptr<Flipbook> create(const std::vector<Ptr<SheetFrame>>& frames, float delayPerUnit,
                                int loops = 1);
    // Frames named by a pattern holding one integer conversion ("warn_%d.png", "%02d.png") for every
    // integer from first to last inclusive (counting down when first > last). fromSheet: each name is
    // the sheet frame of that name when one is loaded, else the picture file shown whole; otherwise
    // picture files only. Missing ones are skipped (logged once), as is every frame of a pattern that
    // is not of that form.
    static Ptr<Flipbook> fromPattern(const std::string& pattern, int first, int last, float delayPerUnit,
                                     int loops, bool fromSheet);
    static Ptr<Flipbook> fromFrameNames(const std::string& pattern, int first, int last, float delayPerUnit,
                                        int loops = 1) {
        return fromPattern(pattern, first, last, delayPerUnit, loops, true);
    }
    static Ptr<Flipbook> fromFiles(const std::string& pattern, int first, int last, float delayPerUnit,
                                   int loops = 1) {
        return fromPattern(pattern, first, last, delayPerUnit, loops, false);
    }

    void addFrame(SheetFrame* frame);
    // False (nothing added, logged once) when the frame or file is missing.
    bool addFrameNamed(const std::string& frameName);
    bool addFile(const std::string& file);

    const std::vector<Ptr<SheetFrame>>& getFrames() const { return frames_; }
    float secondsPerFrame() const { return delayPerUnit_; }
    void setSecondsPerFrame(float seconds) { delayPerUnit_ = seconds > 0 ? seconds : 0; }
    // Passes through the frames; -1 (any negative) repeats forever, 0 reads as 1.
    int getLoops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops == 0 ? 1 : (loops < 0 ? -1 : loops); }
    // When set, the sprite shows its starting frame again once the animation ends or is stopped.
    bool restoresFirstFrame() const { return restoreOriginalFrame_; }
    void setRestoresFirstFrame(bool restore) { restoreOriginalFrame_ = restore; }
    // Seconds of one pass through the frames.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }
    Ptr<Flipbook> clone() const;

private:
    std::vector<Ptr<SheetFrame>> frames_;
    float delayPerUnit_ = 0;
    int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

// Animations kept by name, for screens that build one and play it from several places.
class Flipbooks {
public:
    static Flipbooks& shared();
    void add(Flipbook* animation, const std::string& name);
    Flipbook* find(const std::string& name) const; // null when absent
    void remove(const std::string& name);
    void removeAll();

private:
    std::unordered_map<std::string, Ptr<Flipbook>> animations_;
};

// Plays an animation on its target sprite. Frame k of the whole run (passes laid end to end) is shown
// from elapsed frame floor(k x delayPerUnit x 60) on, so 0.1 s per frame changes picture every 6
// frames; the run lasts loops x frames x delayPerUnit seconds. Animations that repeat forever never
// end. The settings are read when the action is made; the animation itself is shared, not changed.
class PlayFlipbook : public TimedAction {
public:
    // A null or empty animation gives an action that ends at once and changes nothing.
    static Ptr<PlayFlipbook> create(Flipbook* animation);
    Flipbook* flipbook() const { return animation_.get(); }
    // Index into the animation's frames of the one shown, -1 before the first step.
    int shownIndex() const { return shownIndex_; }

    void start(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    explicit PlayFlipbook(Flipbook* animation);

private:
    static float runSeconds(const Flipbook& a);
    void showUnit(long long unit);
    long long unitAt(double frames) const;

    Ptr<Flipbook> animation_;
    std::vector<Ptr<SheetFrame>> frames_;
    double framesPerUnit_ = 0;
    long long units_ = 0; // frames shown over the whole run, -1 when it repeats forever
    bool restore_ = false;
    Sprite* sprite_ = nullptr; // the target while running, when it is a sprite
    Ptr<SheetFrame> original_;
    bool running_ = false;
    int shownIndex_ = -1;
};

namespace actions {

// Factories: the actions of this header by what they do.
inline Ptr<PlayFlipbook> playFlipbook(Flipbook* flipbook) { return PlayFlipbook::create(flipbook); }

} // namespace actions

} // namespace kestrel
