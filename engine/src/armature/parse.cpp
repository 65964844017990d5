/*
 * Turns the JSON text of one description into armatures, with their bones, displays and movements,
 * and into contours listed by texture. The work runs in a fixed order for each armature: bones are
 * read, linked to their parents and sorted by depth, and only then movements, whose tracks refer
 * to bones by index. The Reader passed through the steps fetches members, and answers a missing or
 * unfit one with a fallback. Bones, armatures and movements that lack a name or repeat one are
 * skipped, so the later lookups by name have one answer.
 */
#include "armature/parse.h"

#include "kestrel/json.h"
#include "kestrel/log.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace kestrel::armature {
namespace {

using Value = rapidjson::Value;
constexpr const char* kFormat = "kestrel-armature";

// Reports a fault of one file once, with the file's name, so a broken asset is named but not repeated.
struct Reader {
    // Held by reference: the string given to parseFile must outlive the reader.
    const std::string& file;
    void warn(const std::string& what) const { log::warnOnce("armature", file + ": " + what); }

    // Null for a missing member and also for a value that is not an object, so callers can ask
    // without checking the type first. FindMember may not be called on other types.
    const Value* member(const Value& obj, const char* key) const {
        if (!obj.IsObject()) return nullptr;
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() ? nullptr : &it->value;
    }
    float number(const Value& obj, const char* key, float fallback) const {
        const Value* v = member(obj, key);
        if (!v) return fallback;
        // The finite check comes before narrowing, so what reaches the clamp is an ordinary number
        // that may merely be too large.
        if (!v->IsNumber() || !std::isfinite(v->GetDouble())) {
            warn(std::string("member \"") + key + "\" is not a number");
            return fallback;
        }
        return narrow(*v, key);
    }
    // A number beyond a float's range is clamped to it.
    float narrow(const Value& v, const char* key) const {
        bool clamped = false;
        float f = json::toFloat(v.GetDouble(), clamped);
        if (clamped) warn(std::string("member \"") + key + "\" is out of range");
        return f;
    }
    int integer(const Value& obj, const char* key, int fallback) const {
        float f = number(obj, key, static_cast<float>(fallback));
        // Casting a float outside the range of int is undefined, so the limit is tested before the
        // cast. Within it the fraction is cut off toward zero: 2.7 reads as 2 and -0.5 as 0.
        if (f > 1e9f || f < -1e9f) {
            warn(std::string("member \"") + key + "\" is out of range");
            return fallback;
        }
        return static_cast<int>(f);
    }
    bool boolean(const Value& obj, const char* key, bool fallback) const {
        const Value* v = member(obj, key);
        if (!v) return fallback;
        if (!v->IsBool()) {
            warn(std::string("member \"") + key + "\" is not true or false");
            return fallback;
        }
        return v->GetBool();
    }
    std::string string(const Value& obj, const char* key) const {
        const Value* v = member(obj, key);
        if (!v) return {};
        if (!v->IsString()) {
            warn(std::string("member \"") + key + "\" is not a string");
            return {};
        }
        return std::string(v->GetString(), v->GetStringLength());
    }
    // An absent array reads as empty; one of the wrong type is reported.
    const Value* array(const Value& obj, const char* key) const {
        const Value* v = member(obj, key);
        if (!v) return nullptr;
        if (!v->IsArray()) {
            warn(std::string("member \"") + key + "\" is not a list");
            return nullptr;
        }
        return v;
    }
    bool point(const Value& v, Vec2& out) const {
        // Elements after the second are ignored, so [3, 4, 9] reads as the vertex (3, 4).
        if (!v.IsArray() || v.Size() < 2 || !v[0].IsNumber() || !v[1].IsNumber()) {
            warn("a vertex is not a pair of numbers");
            return false;
        }
        out = Vec2(narrow(v[0], "contours"), narrow(v[1], "contours"));
        return true;
    }
};

// The base supplies each member the JSON leaves out. A bone passes the default pose and a key
// passes its bone's setup pose, so with a setup x of 40 a key that names only rotation still has x
// 40. Opacity is clamped as well: 300 becomes 255.
BonePose readPose(const Reader& r, const Value& v, const BonePose& base) {
    BonePose p;
    p.x = r.number(v, "x", base.x);
    p.y = r.number(v, "y", base.y);
    p.rotation = r.number(v, "rotation", base.rotation);
    p.scaleX = r.number(v, "scaleX", base.scaleX);
    p.scaleY = r.number(v, "scaleY", base.scaleY);
    p.opacity = std::clamp(r.number(v, "opacity", base.opacity), 0.0f, 255.0f);
    return p;
}

std::vector<Contour> readContours(const Reader& r, const Value& list) {
    std::vector<Contour> out;
    for (const Value& c : list.GetArray()) {
        Contour contour;
        if (c.IsArray()) {
            for (const Value& v : c.GetArray()) {
                Vec2 p;
                if (r.point(v, p)) contour.push_back(p);
            }
        } else {
            r.warn("a contour is not a list of vertices");
        }
        // Added even when the entry was not a list, as an empty contour, so the contours after it
        // keep their positions. A bad vertex, by contrast, is dropped and the rest of its contour
        // closes up.
        out.push_back(std::move(contour));
    }
    return out;
}

// A plain string is the short form: it names the frame, and the other members keep their defaults.
// A value of the wrong type still returns a default display, because bones and keys choose
// displays by index and a gap would shift the later ones.
DisplayData readDisplay(const Reader& r, const Value& v, ParsedFile& out) {
    DisplayData d;
    if (v.IsString()) {
        d.frame.assign(v.GetString(), v.GetStringLength());
        d.texture = textureOfFrame(d.frame);
        return d;
    }
    if (!v.IsObject()) {
        r.warn("a display is neither a frame name nor an object");
        return d;
    }
    d.frame = r.string(v, "frame");
    d.texture = r.string(v, "texture");
    // An explicit texture name wins; without one it is derived from the frame name. The contours
    // below are filed under the result, in the list shared by the whole file and not in the
    // display.
    if (d.texture.empty()) d.texture = textureOfFrame(d.frame);
    d.offset = Vec2(r.number(v, "x", 0), r.number(v, "y", 0));
    d.rotation = r.number(v, "rotation", 0);
    d.scaleX = r.number(v, "scaleX", 1);
    d.scaleY = r.number(v, "scaleY", 1);
    if (const Value* list = r.array(v, "contours")) {
        if (d.texture.empty())
            r.warn("contours without a texture name are ignored");
        else
            out.contours.emplace_back(d.texture, readContours(r, *list));
    }
    return d;
}

void readBones(const Reader& r, const Value& list, ArmatureData& a, ParsedFile& out) {
    for (const Value& v : list.GetArray()) {
        BoneData b;
        b.name = r.string(v, "name");
        if (b.name.empty()) {
            r.warn("armature \"" + a.name + "\" has a bone without a name");
            continue;
        }
        // The bone is not in the list yet, so a hit means an earlier bone has this name. Skipping
        // here also leaves the displays of the repeated bone unread, and with them their contours.
        if (a.boneIndex(b.name) >= 0) {
            r.warn("armature \"" + a.name + "\" names bone \"" + b.name + "\" twice");
            continue;
        }
        b.parent = r.string(v, "parent");
        b.z = r.integer(v, "z", 0);
        b.setup = readPose(r, v, BonePose());
        if (const Value* displays = r.array(v, "displays"))
            for (const Value& d : displays->GetArray())
                b.displays.push_back(readDisplay(r, d, out));
        // -1 stands for no display. Without the member a bone shows its first display, or none if
        // its list is empty; with two displays the accepted values are -1, 0 and 1.
        b.display = r.integer(v, "display", b.displays.empty() ? -1 : 0);
        if (b.display < -1 || b.display >= static_cast<int>(b.displays.size())) {
            r.warn("bone \"" + b.name + "\" shows a display it does not have");
            b.display = -1;
        }
        a.bones.push_back(std::move(b));
    }
}

// Parents first; an unknown parent or a cycle makes the bone a root.
void linkBones(const Reader& r, ArmatureData& a) {
    const int n = static_cast<int>(a.bones.size());
    // Parents are looked up once all bones are read, so a bone may be listed before its parent.
    for (auto& b : a.bones) {
        if (b.parent.empty()) continue;
        b.parentIndex = a.boneIndex(b.parent);
        if (b.parentIndex < 0) r.warn("bone \"" + b.name + "\" has an unknown parent \"" + b.parent + "\"");
    }
    std::vector<int> depth(n, -1);
    // Each pass climbs from bone i to a root or to a bone of known depth, then numbers the chain
    // on the way back. If bone 0 hangs on 1 and 1 on the root 2, the chain is 0, 1, 2 and the
    // depths become 2, 1, 0, which gives the update order 2, 1, 0.
    for (int i = 0; i < n; ++i) {
        std::vector<int> chain;
        int j = i;
        while (j >= 0 && depth[j] < 0 && std::find(chain.begin(), chain.end(), j) == chain.end()) {
            chain.push_back(j);
            j = a.bones[j].parentIndex;
        }
        if (j >= 0 && depth[j] < 0) { // walked into the chain again: a cycle
            r.warn("bone \"" + a.bones[j].name + "\" is its own ancestor");
            a.bones[j].parentIndex = -1;
            depth[j] = 0;
            // The bone where the walk closed becomes a root, and the members after it in the chain
            // are left for their own pass. With 0 under 1, 1 under 2 and 2 under 1, bone 1 is cut
            // loose and gets depth 0, bone 0 gets 1, and bone 2 gets 1 when its turn comes.
            chain.erase(std::find(chain.begin(), chain.end(), j), chain.end());
        }
        int d = j >= 0 ? depth[j] : -1;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            depth[*it] = ++d;
    }
    a.updateOrder.resize(n);
    for (int i = 0; i < n; ++i)
        a.updateOrder[i] = i;
    // Sorting by depth puts every parent before its children; the stable sort keeps bones of equal
    // depth in file order.
    std::stable_sort(a.updateOrder.begin(), a.updateOrder.end(),
                     [&](int x, int y) { return depth[x] < depth[y]; });
}

BoneTrack readTrack(const Reader& r, const Value& v, const ArmatureData& a, const std::string& movement) {
    BoneTrack t;
    std::string bone = r.string(v, "bone");
    t.bone = a.boneIndex(bone);
    // The negative index tells readMovements to drop the track.
    if (t.bone < 0) {
        r.warn("movement \"" + movement + "\" animates an unknown bone \"" + bone + "\"");
        return t;
    }
    const BoneData& b = a.bones[t.bone];
    if (const Value* keys = r.array(v, "keys")) {
        for (const Value& k : keys->GetArray()) {
            if (!k.IsObject()) {
                r.warn("movement \"" + movement + "\" has a key that is not an object");
                continue;
            }
            BoneKey key;
            key.frame = std::max(0, r.integer(k, "frame", 0));
            key.pose = readPose(r, k, b.setup);
            // -2 means that the key leaves the display as it is, which differs from -1, the value
            // for no display. An index the bone does not have falls back to -2 too, so the rest of
            // the key still counts.
            key.display = r.integer(k, "display", -2);
            if (key.display < -2 || key.display >= static_cast<int>(b.displays.size())) {
                r.warn("movement \"" + movement + "\" shows a display bone \"" + b.name + "\" does not have");
                key.display = -2;
            }
            key.tween = r.boolean(k, "tween", true);
            key.event = r.string(k, "event");
            t.keys.push_back(std::move(key));
        }
    }
    // keyAt walks the keys in frame order and relies on this sort. Keys on the same frame stay in
    // file order, and the last of them is the one in force.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const BoneKey& x, const BoneKey& y) { return x.frame < y.frame; });
    return t;
}

void readMovements(const Reader& r, const Value& list, ArmatureData& a) {
    for (const Value& v : list.GetArray()) {
        MovementData m;
        m.name = r.string(v, "name");
        if (m.name.empty()) {
            r.warn("armature \"" + a.name + "\" has a movement without a name");
            continue;
        }
        if (a.movementIndex(m.name) >= 0) {
            r.warn("armature \"" + a.name + "\" names movement \"" + m.name + "\" twice");
            continue;
        }
        m.loop = r.boolean(v, "loop", false);
        m.speed = r.number(v, "speed", 1);
        if (!(m.speed > 0)) {
            r.warn("movement \"" + m.name + "\" has a speed that is not above 0");
            m.speed = 1;
        }
        // One slot per bone, so the bone list must be complete before movements are read.
        m.trackOfBone.assign(a.bones.size(), -1);
        int lastKey = 0;
        if (const Value* tracks = r.array(v, "tracks")) {
            for (const Value& tv : tracks->GetArray()) {
                BoneTrack t = readTrack(r, tv, a, m.name);
                // Dropping empty tracks lets the code below, and keyAt and poseAt later, count on
                // at least one key.
                if (t.bone < 0 || t.keys.empty()) continue;
                if (m.trackOfBone[t.bone] >= 0) {
                    r.warn("movement \"" + m.name + "\" animates bone \"" + a.bones[t.bone].name +
                           "\" twice");
                    continue;
                }
                lastKey = std::max(lastKey, t.keys.back().frame);
                m.trackOfBone[t.bone] = static_cast<int>(m.tracks.size());
                m.tracks.push_back(std::move(t));
            }
        }
        // Without a duration the movement ends at its last key. A shorter one pulls later keys in:
        // with duration 10, a key at frame 15 moves to 10. The order of the keys survives this.
        m.duration = std::max(0, r.integer(v, "duration", lastKey));
        for (auto& t : m.tracks)
            for (auto& k : t.keys)
                k.frame = std::min(k.frame, m.duration);
        // Lists the bones with at least one key that sets a display, so the player can pass over
        // the other tracks when it switches displays.
        for (int b = 0; b < static_cast<int>(m.trackOfBone.size()); ++b)
            if (const BoneTrack* t = m.trackOf(b))
                if (std::any_of(t->keys.begin(), t->keys.end(),
                                [](const BoneKey& k) { return k.display != -2; }))
                    m.displayBones.push_back(b);
        a.movements.push_back(std::move(m));
    }
}

} // namespace

std::string textureOfFrame(const std::string& frame) {
    std::size_t slash = frame.find_last_of('/');
    std::size_t dot = frame.find_last_of('.');
    // A dot counts only in the last part of the path: "a.b/c" has no extension and comes back
    // whole, while "a/b.c.png" loses just ".png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return frame;
    return frame.substr(0, dot);
}

// The failures all come before the first write to out, so false leaves it as it was. True does not
// promise an armature: a list whose entries were all skipped still succeeds.
bool parseFile(const std::string& name, const std::string& text, ParsedFile& out) {
    Reader r{name};
    rapidjson::Document doc;
    std::string problem;
    if (!json::parse(doc, text, problem)) {
        r.warn("not JSON: " + problem);
        return false;
    }
    if (!doc.IsObject()) {
        r.warn("not a JSON object");
        return false;
    }
    std::string format = r.string(doc, "format");
    if (format != kFormat) {
        r.warn("format is \"" + format + "\", expected \"" + kFormat + "\"");
        return false;
    }
    const Value* list = r.array(doc, "armatures");
    if (!list) {
        r.warn("no armatures");
        return false;
    }
    std::unordered_set<std::string> seen;
    for (const Value& v : list->GetArray()) {
        auto a = std::make_shared<ArmatureData>();
        a->name = r.string(v, "name");
        // The empty name is tested first, so it never enters seen.
        if (a->name.empty() || !seen.insert(a->name).second) {
            r.warn("an armature has no name, or a name used before");
            continue;
        }
        float box[4] = {0, 0, 0, 0};
        const Value* b = r.array(v, "box");
        if (b && b->Size() == 4 &&
            std::all_of(b->Begin(), b->End(), [](const Value& x) { return x.IsNumber(); })) {
            for (int i = 0; i < 4; ++i)
                box[i] = r.narrow((*b)[i], "box");
        } else {
            r.warn("armature \"" + a->name + "\" has no box [x, y, width, height]");
        }
        // A negative width or height becomes 0; x and y may be negative.
        a->box = Rect(box[0], box[1], std::max(0.0f, box[2]), std::max(0.0f, box[3]));
        if (const Value* bones = r.array(v, "bones")) readBones(r, *bones, *a, out);
        linkBones(r, *a);
        if (const Value* movements = r.array(v, "movements")) readMovements(r, *movements, *a);
        out.armatures.push_back(std::move(a));
    }
    return true;
}

} // namespace kestrel::armature
