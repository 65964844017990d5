/*
 * Turns JSON sprite sheets into named frames and keeps them in one table that lookups share. The
 * load overloads funnel into one that validates the document, settles which picture the frames are
 * cut from, and builds each frame through Reader. Frames are keyed by name alone across sheets, so
 * a later one takes over a name, while bySheet_ remembers which names each sheet brought in so
 * that unload can find them again. Bad members and bad frames cost only themselves; a bad document
 * makes the load fail before either table is touched.
 */
#include "kestrel/files.h"
#include "kestrel/json.h"
#include "kestrel/log.h"
#include "kestrel/texture.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <unordered_set>

namespace kestrel {
namespace {

constexpr const char* kSheetFormat = "kestrel-sheet";

// Reads the members of one sheet's frames: missing ones read as 0 / false, and so do ones of the wrong
// type; those and numbers beyond a float's range (clamped to it) are logged once per sheet and member.
struct Reader {
    // Held by reference, so a Reader must not outlive the string it was built from.
    const std::string& sheet;

    void bad(const char* key, const char* what) const {
        log::warnOnce("pictures", "sprite sheet " + sheet + ": member \"" + key + "\" " + what);
    }
    float number(const rapidjson::Value& obj, const char* key) const {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) return 0.0f;
        if (!it->value.IsNumber()) {
            bad(key, "is not a number");
            return 0.0f;
        }
        // A clamped value is still used; only the log tells that it differs from the file.
        bool clamped = false;
        float v = json::toFloat(it->value.GetDouble(), clamped);
        if (clamped) bad(key, "is out of range");
        return v;
    }
    // Sizes and positions in the picture cannot be negative: -5 becomes 0, without a log line.
    float extent(const rapidjson::Value& obj, const char* key) const {
        return std::max(0.0f, number(obj, key));
    }
    bool flag(const rapidjson::Value& obj, const char* key) const {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) return false;
        // A 1 or "true" is logged here and then reads as false, since only a real JSON boolean
        // counts.
        if (!it->value.IsBool()) bad(key, "is not true or false");
        return it->value.IsBool() && it->value.GetBool();
    }
};

// "ui/menu.plist" -> "ui/menu.png"; only the last path component's extension goes.
std::string defaultPicture(const std::string& sheet) {
    std::size_t slash = sheet.find_last_of('/');
    std::size_t dot = sheet.find_last_of('.');
    // The dot must come after the last slash: "v1.2/menu" has its only dot in the folder, so it
    // becomes "v1.2/menu.png" and not "v1.png".
    std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                           ? sheet.substr(0, dot)
                           : sheet;
    return base + ".png";
}

// A picture named inside the sheet lives beside it.
std::string besideSheet(const std::string& sheet, const std::string& picture) {
    std::size_t slash = sheet.find_last_of('/');
    return slash == std::string::npos ? picture : sheet.substr(0, slash + 1) + picture;
}

Ptr<SheetFrame> parseFrame(const std::string& name, const rapidjson::Value& v, const std::string& texture,
                           const std::string& sheet) {
    const Reader r{sheet};
    auto f = make<SheetFrame>();
    f->name = name;
    f->texture = texture;
    f->sheet = sheet;
    f->rotated = r.flag(v, "rotated");
    f->rect = Rect(r.extent(v, "x"), r.extent(v, "y"), r.extent(v, "w"), r.extent(v, "h"));
    f->offset = Vec2(r.number(v, "offsetX"), r.number(v, "offsetY"));
    // Asked for only once rotated and rect are filled in, because it describes the frame as they
    // define it.
    Size shown = f->trimmedSize();
    // Each side falls back on its own: sourceW 64 with no sourceH gives 64 by the shown height.
    float sw = r.extent(v, "sourceW"), sh = r.extent(v, "sourceH");
    // An untrimmed frame may leave its source size out.
    f->originalSize = Size(sw > 0 ? sw : shown.width, sh > 0 ? sh : shown.height);
    return f;
}

} // namespace

// Wraps a picture that belongs to no sheet, so sprites can treat it like any other frame. The
// frame is not entered in the cache; the returned Ptr is what keeps it alive.
Ptr<SheetFrame> SheetFrame::wholePicture(const Texture& texture) {
    auto f = make<SheetFrame>();
    f->name = texture.name();
    f->texture = texture.name();
    f->rect = Rect(0, 0, texture.size().width, texture.size().height);
    f->originalSize = texture.size();
    return f;
}

FrameSheets& FrameSheets::shared() {
    static FrameSheets cache;
    return cache;
}

bool FrameSheets::load(const std::string& sheet) { return load(sheet, std::string()); }

// A null texture passes an empty name on, which lets the sheet choose its picture.
bool FrameSheets::load(const std::string& sheet, Texture* texture) {
    return load(sheet, texture ? texture->name() : std::string());
}

bool FrameSheets::load(const std::string& sheet, const std::string& texture) {
    // Goes by the sheet's name only: loading it again with a different texture succeeds but leaves
    // the existing frames on their first picture.
    if (isLoaded(sheet)) return true;
    auto text = files::readFile(sheet);
    if (!text) {
        log::warnOnce("pictures", "missing sprite sheet: " + sheet);
        return false;
    }
    rapidjson::Document doc;
    // Preset for text that parses but whose root is, say, an array.
    std::string problem = "not an object";
    if (!json::parse(doc, *text, problem) || !doc.IsObject()) {
        log::warnOnce("pictures", "sprite sheet is not valid JSON (" + problem + "): " + sheet);
        return false;
    }
    auto format = doc.FindMember("format");
    auto frames = doc.FindMember("frames");
    // The order matters: each iterator is compared with MemberEnd before its value is read.
    if (format == doc.MemberEnd() || !format->value.IsString() ||
        format->value.GetString() != std::string(kSheetFormat) || frames == doc.MemberEnd() ||
        !frames->value.IsObject()) {
        log::warnOnce("pictures", "not a kestrel sprite sheet: " + sheet);
        return false;
    }
    auto version = doc.FindMember("version");
    if (version != doc.MemberEnd() && version->value.IsInt() && version->value.GetInt() > 1)
        log::warnOnce("pictures", "sprite sheet of a newer version, reading what is known: " + sheet);

    // A name given by the caller is used as it stands; only one read from the sheet is taken
    // relative to the sheet's folder.
    std::string picture = texture;
    if (picture.empty()) {
        auto member = doc.FindMember("texture");
        picture = member != doc.MemberEnd() && member->value.IsString() && member->value.GetStringLength() > 0
                      ? besideSheet(sheet, member->value.GetString())
                      : defaultPicture(sheet);
    }
    // The frames are still good without it: the desktop renderer draws placeholders of their size.
    if (!files::exists(picture))
        log::warnOnce("pictures", "picture of sprite sheet " + sheet + " is missing: " + picture);

    // Created only after the checks above, so a failed load leaves no entry, while a sheet with no
    // frames still gets one.
    std::vector<std::string>& names = bySheet_[sheet];
    for (auto& m : frames->value.GetObject()) {
        if (!m.value.IsObject()) {
            log::warnOnce("pictures", "sprite sheet " + sheet + " has a bad frame: " + m.name.GetString());
            continue;
        }
        std::string name(m.name.GetString(), m.name.GetStringLength());
        // Replaces a frame of the same name from any sheet, or an earlier duplicate in this one.
        // The name is moved away only afterwards, as it is needed here twice.
        frames_[name] = parseFrame(name, m.value, picture, sheet);
        names.push_back(std::move(name));
    }
    return true;
}

// The pointer is borrowed from the cache; a caller that keeps it past an unload or replacement
// needs its own Ptr.
SheetFrame* FrameSheets::find(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

std::vector<std::string> FrameSheets::textureNames() const {
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    for (const auto& [name, frame] : frames_)
        if (!frame->texture.empty() && seen.insert(frame->texture).second) out.push_back(frame->texture);
    return out;
}

// No bySheet_ entry is made, so a frame whose name no sheet lists stays until it is replaced or
// removeAll runs.
void FrameSheets::addFrame(SheetFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

// A frame that this sheet had displaced from an earlier one does not come back; its name is simply
// gone until something adds it again.
void FrameSheets::unload(const std::string& sheet) {
    auto it = bySheet_.find(sheet);
    if (it == bySheet_.end()) return;
    for (const auto& name : it->second) {
        // A later sheet (or a hand-added frame) may have replaced it; that one stays.
        auto f = frames_.find(name);
        // The end check also covers a name listed twice, whose frame went on the first pass.
        if (f != frames_.end() && f->second->sheet == sheet) frames_.erase(f);
    }
    bySheet_.erase(it);
}

void FrameSheets::removeAll() {
    frames_.clear();
    bySheet_.clear();
}

} // namespace kestrel
