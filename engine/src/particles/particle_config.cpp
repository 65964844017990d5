/*
 * Turns the JSON text of a particle file into a ParticleConfig. loadParticleConfig finds and reads
 * the file, then hands the text and the name it was found under to parseParticleConfig, which
 * checks the root object and its format mark before reading members through a Reader. Mistakes in
 * single members are logged and replaced by plain values, while a missing file, broken JSON or a
 * foreign format makes the load return false. Several members take their defaults from ones read
 * earlier, so the order of the reads matters.
 */
#include "kestrel/files.h"
#include "kestrel/json.h"
#include "kestrel/log.h"
#include "kestrel/particles.h"
#include "particles/picture_lookup.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

constexpr const char* kFormat = "kestrel-particles";
constexpr const char* kTag = "particles";

// Reads members of one file; a member of the wrong type reads as 0 / false and is reported once.
class Reader {
public:
    // Both arguments are kept as references, so the JSON value and the file name must outlive the
    // Reader.
    Reader(const rapidjson::Value& obj, const std::string& file) : obj_(obj), file_(file) {}

    // Tests presence alone: a member that is null or of the wrong type still counts as there.
    bool has(const char* key) const { return obj_.FindMember(key) != obj_.MemberEnd(); }

    // The fallback stands in for a missing member only. One that is present but not a finite
    // number gives 0, so "duration": "long" reads as 0 and not as kForever.
    float number(const char* key, float fallback) const {
        auto it = obj_.FindMember(key);
        if (it == obj_.MemberEnd()) return fallback;
        if (!it->value.IsNumber() || !std::isfinite(it->value.GetDouble())) {
            bad(key);
            return 0;
        }
        return narrow(it->value, key);
    }
    // Numbers are not taken for booleans: a member set to 1 is reported and reads as false.
    bool flag(const char* key) const {
        auto it = obj_.FindMember(key);
        if (it == obj_.MemberEnd()) return false;
        if (!it->value.IsBool()) bad(key);
        return it->value.IsBool() && it->value.GetBool();
    }
    std::string text(const char* key) const {
        auto it = obj_.FindMember(key);
        if (it == obj_.MemberEnd()) return {};
        if (!it->value.IsString()) {
            bad(key);
            return {};
        }
        // The explicit length keeps text that follows an embedded zero character.
        return {it->value.GetString(), it->value.GetStringLength()};
    }
    // [x, y]
    Vec2 vec(const char* key) const {
        float v[2] = {0, 0};
        numbers(key, v, 2);
        return {v[0], v[1]};
    }
    // [r, g, b, a] in [0, 1]; a missing alpha is the fallback's.
    ColorF color(const char* key, ColorF fallback) const {
        if (!has(key)) return fallback;
        // Covers arrays shorter than four: [1, 0.5] gives red 1, green 0.5, blue 0 and the
        // fallback's alpha.
        float v[4] = {0, 0, 0, fallback.a};
        numbers(key, v, 4);
        return {v[0], v[1], v[2], v[3]};
    }

private:
    // Fills up to n values and leaves the caller's defaults wherever the array is short or an
    // element is not a finite number. One bad element does not stop the rest, and elements past n
    // are ignored.
    void numbers(const char* key, float* out, int n) const {
        auto it = obj_.FindMember(key);
        if (it == obj_.MemberEnd()) return;
        if (!it->value.IsArray()) return bad(key);
        const auto& a = it->value.GetArray();
        for (rapidjson::SizeType i = 0; i < a.Size() && i < static_cast<rapidjson::SizeType>(n); ++i) {
            if (a[i].IsNumber() && std::isfinite(a[i].GetDouble()))
                out[i] = narrow(a[i], key);
            else
                bad(key);
        }
    }
    // A number beyond a float's range is clamped to it.
    float narrow(const rapidjson::Value& v, const char* key) const {
        bool clamped = false;
        float f = json::toFloat(v.GetDouble(), clamped);
        if (clamped)
            log::warnOnce(kTag, "particle file " + file_ + ": member \"" + key + "\" is out of range");
        return f;
    }
    void bad(const char* key) const {
        log::warnOnce(kTag, "particle file " + file_ + ": member \"" + key + "\" has the wrong type");
    }
    const rapidjson::Value& obj_;
    const std::string& file_;
};

// An empty name covers both a missing member and one of the wrong type, since text() returns an
// empty string for either. The match is case-sensitive.
ParticlePositionType positionType(const std::string& name, const std::string& file) {
    if (name.empty() || name == "free") return ParticlePositionType::Free;
    if (name == "relative") return ParticlePositionType::Relative;
    if (name == "grouped") return ParticlePositionType::Grouped;
    log::warnOnce(kTag, "particle file " + file + ": unknown positionType \"" + name + "\", using free");
    return ParticlePositionType::Free;
}

// A picture named in the file lives beside it when it is there.
std::string besideFile(const std::string& file, const std::string& picture) {
    if (picture.empty() || picture.front() == '/') return picture;
    std::size_t slash = file.find_last_of('/');
    if (slash == std::string::npos) return picture;
    // For "particles/fire.json" naming "spark.png" this tries "particles/spark.png". When that
    // does not exist the bare name is returned, so that findPicture can still match it to a sheet
    // frame or another folder.
    std::string beside = file.substr(0, slash + 1) + picture;
    return files::exists(beside) ? beside : picture;
}

} // namespace

bool parseParticleConfig(const std::string& text, const std::string& file, ParticleConfig& out) {
    rapidjson::Document doc;
    std::string problem = "not an object";
    if (!json::parse(doc, text, problem) || !doc.IsObject()) {
        log::warnOnce(kTag, "particle file is not valid JSON (" + problem + "): " + file);
        return false;
    }
    auto format = doc.FindMember("format");
    // The conversion to std::string makes this compare characters; two bare char pointers would
    // compare addresses.
    if (format == doc.MemberEnd() || !format->value.IsString() ||
        format->value.GetString() != std::string(kFormat)) {
        log::warnOnce(kTag, "not a kestrel particle file: " + file);
        return false;
    }
    Reader in(doc, file);
    // A missing version counts as 1, and a newer one only earns a warning, so the members known
    // here are still read.
    if (in.number("version", 1) > 1)
        log::warnOnce(kTag, "particle file of a newer version, reading what is known: " + file);

    ParticleConfig c;
    c.texture = besideFile(file, in.text("texture"));
    // Clamped while still a float, because converting a float outside int's range is undefined.
    // The cast then drops the fraction: 12.7 becomes 12.
    c.totalParticles = static_cast<int>(
        std::clamp(in.number("totalParticles", 0), 0.0f, static_cast<float>(ParticleSystem::kMaxParticles)));
    c.duration = in.number("duration", ParticleConfig::kForever);
    // Read after totalParticles and before the rate, which may be derived from both: 100 particles
    // living 2 seconds give 50 a second. A life of 0 gives a rate of 0 instead of a division by
    // zero.
    c.life = std::max(0.0f, in.number("life", 0));
    c.lifeVar = in.number("lifeVar", 0);
    // Without a rate the emitter keeps its pool full: one particle per life's share of the pool.
    c.emissionRate = in.has("emissionRate") ? std::max(0.0f, in.number("emissionRate", 0))
                     : c.life > 0           ? static_cast<float>(c.totalParticles) / c.life
                                            : 0.0f;
    c.angle = in.number("angle", 0);
    c.angleVar = in.number("angleVar", 0);
    c.speed = in.number("speed", 0);
    c.speedVar = in.number("speedVar", 0);
    c.gravity = in.vec("gravity");
    c.radialAccel = in.number("radialAccel", 0);
    c.radialAccelVar = in.number("radialAccelVar", 0);
    c.tangentialAccel = in.number("tangentialAccel", 0);
    c.tangentialAccelVar = in.number("tangentialAccelVar", 0);
    c.startSize = std::max(0.0f, in.number("startSize", 0));
    c.startSizeVar = in.number("startSizeVar", 0);
    // Without endSize both the end size and its variance come from the start values, and an
    // endSizeVar given alone is ignored. Spin below follows the same rule.
    c.endSize = in.has("endSize") ? std::max(0.0f, in.number("endSize", 0)) : c.startSize;
    c.endSizeVar = in.has("endSize") ? in.number("endSizeVar", 0) : c.startSizeVar;
    c.startSpin = in.number("startSpin", 0);
    c.startSpinVar = in.number("startSpinVar", 0);
    c.endSpin = in.has("endSpin") ? in.number("endSpin", 0) : c.startSpin;
    c.endSpinVar = in.has("endSpin") ? in.number("endSpinVar", 0) : c.startSpinVar;
    c.startColor = in.color("startColor", ColorF{});
    c.startColorVar = in.color("startColorVar", ColorF{0, 0, 0, 0});
    // The start colour is the fallback, so it has to be read first. An endColor of three numbers
    // also takes its alpha from there.
    c.endColor = in.color("endColor", c.startColor);
    // An endColor given without a variance is exact; only when endColor is missing too does the
    // start variance carry over.
    c.endColorVar = in.color("endColorVar", in.has("endColor") ? ColorF{0, 0, 0, 0} : c.startColorVar);
    c.sourcePosition = in.vec("sourcePosition");
    c.positionVar = in.vec("positionVar");
    c.blendAdditive = in.flag("blendAdditive");
    c.autoRemoveOnFinish = in.flag("autoRemoveOnFinish");
    c.positionType = positionType(in.text("positionType"), file);
    // Assigned last, so a failed parse leaves the caller's config untouched.
    out = std::move(c);
    return true;
}

bool loadParticleConfig(const std::string& file, ParticleConfig& out) {
    std::string name = file;
    auto text = files::readFile(name);
    if (!text && !file.empty() && file.front() != '/') {
        name = particles_detail::kParticleFolder + file;
        text = files::readFile(name);
    }
    if (!text) {
        log::warnOnce(kTag, "missing particle file: " + file);
        return false;
    }
    // Passes the name that was actually read, folder included, so that the texture is looked for
    // beside the file.
    return parseParticleConfig(*text, name, out);
}

} // namespace kestrel
