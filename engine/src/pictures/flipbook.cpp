/*
 * Builds flipbooks, lists of sheet frames with a time per frame and a loop count, and stores them
 * by name in a shared registry. The pattern builder picks a source for each number, a loaded sheet
 * frame or a picture file, and the add methods append what they find in call order. A missing
 * picture costs only its own frame, and the rest of the flipbook is still built.
 */
#include "kestrel/flipbook.h"

#include "kestrel/log.h"
#include "name_pattern.h"

namespace kestrel {

Ptr<Flipbook> Flipbook::create() { return make<Flipbook>(); }

Ptr<Flipbook> Flipbook::create(const std::vector<Ptr<SheetFrame>>& frames, float delayPerUnit, int loops) {
    auto a = make<Flipbook>();
    for (const auto& f : frames)
        a->addFrame(f.get());
    a->setSecondsPerFrame(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Ptr<Flipbook> Flipbook::fromPattern(const std::string& pattern, int first, int last, float delayPerUnit,
                                    int loops, bool fromSheet) {
    auto a = make<Flipbook>();
    a->setSecondsPerFrame(delayPerUnit);
    a->setLoops(loops);
    // The pattern is checked before the loop, which dereferences the formatted name directly. On
    // failure the caller gets an empty flipbook that already has its timing set.
    if (!pictures::formatName(pattern, 0)) {
        log::warnOnce("pictures", "frame name pattern needs exactly one integer: " + pattern);
        return a;
    }
    int step = first <= last ? 1 : -1;
    for (long long i = first;; i += step) {
        std::string name = *pictures::formatName(pattern, static_cast<int>(i));
        // A sheet frame where one of that name is loaded, else the picture file, so one pattern
        // plays from packed sheets and from loose pictures alike.
        if (fromSheet && FrameSheets::shared().find(name))
            a->addFrameNamed(name);
        else
            a->addFile(name);
        // Tested after the frame is added, so last is included and first equal to last gives one
        // frame.
        if (i == last) break;
    }
    return a;
}

void Flipbook::addFrame(SheetFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Flipbook::addFrameNamed(const std::string& frameName) {
    SheetFrame* f = FrameSheets::shared().find(frameName);
    if (!f) {
        log::warnOnce("pictures", "animation frame missing: " + frameName);
        return false;
    }
    addFrame(f);
    return true;
}

// The whole picture becomes one frame. False means that nothing was added.
bool Flipbook::addFile(const std::string& file) {
    // The texture cache reports a missing or unreadable file.
    Texture* tex = PictureCache::shared().load(file);
    if (!tex) return false;
    addFrame(SheetFrame::wholePicture(*tex));
    return true;
}

// Goes through create, which does not take the restore setting, so that is copied separately.
// Frames are shared, not duplicated.
Ptr<Flipbook> Flipbook::clone() const {
    auto a = create(frames_, delayPerUnit_, loops_);
    a->setRestoresFirstFrame(restoreOriginalFrame_);
    return a;
}

Flipbooks& Flipbooks::shared() {
    static Flipbooks cache;
    return cache;
}

// Adding under a used name replaces the earlier flipbook; null is ignored and does not clear the
// entry.
void Flipbooks::add(Flipbook* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

// Gives null for an unknown name, so callers must check before use.
Flipbook* Flipbooks::find(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void Flipbooks::remove(const std::string& name) { animations_.erase(name); }

void Flipbooks::removeAll() { animations_.clear(); }

} // namespace kestrel
