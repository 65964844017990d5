#pragma once
// What a session drew and played: each file with where the search roots found it ("" when nowhere),
// and each sheet frame shown with the rectangle of its picture. Filled by the recorders of this
// folder, judged by offendingArt.
#include "kestrel/geometry.h"

#include <map>
#include <string>

struct UsedArt {
    enum class Kind { Picture, Rig, Sound };
    static constexpr Kind kKinds[] = {Kind::Picture, Kind::Rig, Kind::Sound};
    static const char* name(Kind kind);

    // The first place a file was found is the one kept: the search roots do not change in a session.
    void add(Kind kind, const std::string& file, const std::string& path);
    const std::map<std::string, std::string>& of(Kind kind) const;
    std::size_t count(Kind kind) const { return of(kind).size(); }
    bool has(Kind kind, const std::string& file) const { return of(kind).count(file) != 0; }

    struct Frame {
        std::string picture;
        kestrel::Rect rect; // pixels of the picture, y down
    };
    // Under "PICTURE: FRAME".
    void addFrame(const std::string& name, const Frame& frame) { frames_.try_emplace(name, frame); }
    const std::map<std::string, Frame>& frames() const { return frames_; }

private:
    std::map<std::string, std::string> files_[3];
    std::map<std::string, Frame> frames_;
};
