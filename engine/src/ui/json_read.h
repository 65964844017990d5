#pragma once
// Tolerant reads of layout members: a missing member or one of the wrong type gives the fallback, a
// number beyond a float's range the nearest float.
#include "kestrel/geometry.h"
#include "kestrel/json.h"
#include "kestrel/ui_picture.h"

#include <rapidjson/document.h>

#include <string>

namespace kestrel::ui::detail {

using Json = rapidjson::Value;

inline float narrow(const Json& v) {
    bool clamped = false;
    return json::toFloat(v.GetDouble(), clamped);
}

inline const Json* member(const Json& o, const char* key) {
    if (!o.IsObject()) return nullptr;
    auto it = o.FindMember(key);
    return it == o.MemberEnd() ? nullptr : &it->value;
}
inline bool has(const Json& o, const char* key) { return member(o, key) != nullptr; }

inline float number(const Json& o, const char* key, float fallback = 0) {
    const Json* v = member(o, key);
    return v && v->IsNumber() ? narrow(*v) : fallback;
}
inline int integer(const Json& o, const char* key, int fallback = 0) {
    const Json* v = member(o, key);
    return v && v->IsInt() ? v->GetInt() : fallback;
}
inline bool flag(const Json& o, const char* key, bool fallback = false) {
    const Json* v = member(o, key);
    return v && v->IsBool() ? v->GetBool() : fallback;
}
inline std::string text(const Json& o, const char* key, const std::string& fallback = "") {
    const Json* v = member(o, key);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}
// [a, b] of numbers; false (and a, b untouched) otherwise.
inline bool pair(const Json& o, const char* key, float& a, float& b) {
    const Json* v = member(o, key);
    if (!v || !v->IsArray() || v->Size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber()) return false;
    a = narrow((*v)[0]);
    b = narrow((*v)[1]);
    return true;
}
// [r, g, b] or [r, g, b, a], each 0..255 (clamped); false otherwise.
inline bool color(const Json& o, const char* key, Color4& out) {
    const Json* v = member(o, key);
    if (!v || !v->IsArray() || (v->Size() != 3 && v->Size() != 4)) return false;
    std::uint8_t c[4] = {255, 255, 255, 255};
    for (rapidjson::SizeType i = 0; i < v->Size(); ++i) {
        if (!(*v)[i].IsNumber()) return false;
        double x = (*v)[i].GetDouble();
        c[i] = static_cast<std::uint8_t>(x < 0 ? 0 : x > 255 ? 255 : x);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

struct PictureRef {
    std::string name;
    PictureSource source = PictureSource::Auto;
};
// "name" (a sheet frame when one is loaded, else a file), {"file": "name"} or {"frame": "name"}.
inline PictureRef picture(const Json& o, const char* key) {
    const Json* v = member(o, key);
    if (!v) return {};
    if (v->IsString()) return {std::string(v->GetString(), v->GetStringLength()), PictureSource::Auto};
    if (has(*v, "file")) return {text(*v, "file"), PictureSource::File};
    if (has(*v, "frame")) return {text(*v, "frame"), PictureSource::Frame};
    return {};
}

} // namespace kestrel::ui::detail
