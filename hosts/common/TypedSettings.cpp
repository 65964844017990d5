/*
 * Reads the JSON object of typed settings back into a list of entries, or refuses the whole text
 * at the first fault. The text is parsed twice, once keeping numbers as text and once as values,
 * and the two documents are walked in step so that each pair can be checked on both. The caller's
 * list is replaced only after the last entry has passed.
 */
#include "TypedSettings.h"

#include "kestrel/json.h"

#include <charconv>
#include <cmath>

namespace hostkit {
namespace {

using Entry = kestrel::Settings::Entry;

// The number must use up the whole text: 5 is taken, while 5.0 and 1e3 stop short and are refused,
// as is a number beyond an int.
bool whole(const rapidjson::Value& text, int& out) {
    const char* s = text.GetString();
    const char* end = s + text.GetStringLength();
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// Takes 1 as well as 1.5, but refuses 1e60, which is beyond a float.
bool number(const rapidjson::Value& text, float& out) {
    const char* s = text.GetString();
    const char* end = s + text.GetStringLength();
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// One [type, value] pair: `value` tells a number from a string or a bool, `text` holds a number as it
// was written, so an int is told from a float and a float reads back exactly.
bool readEntry(const std::string& key, const rapidjson::Value& value, const rapidjson::Value& text, Entry& e,
               std::string& error) {
    if (!value.IsArray() || value.Size() != 2 || !value[0].IsString()) {
        error = "setting '" + key + "' is not [type, value]";
        return false;
    }
    const std::string type = value[0].GetString();
    const rapidjson::Value& v = value[1];
    const rapidjson::Value& t = text[1];
    e.key = key;
    bool fits = false;
    if (type == "int") {
        e.type = kestrel::Settings::Type::Int;
        // The value is tested first because a quoted "5" is a string in both documents; only v
        // shows that it is no number.
        fits = v.IsNumber() && whole(t, e.i);
    } else if (type == "float") {
        e.type = kestrel::Settings::Type::Float;
        fits = v.IsNumber() && number(t, e.f);
    } else if (type == "bool") {
        e.type = kestrel::Settings::Type::Bool;
        fits = v.IsBool();
        e.b = fits && v.GetBool();
    } else if (type == "string") {
        e.type = kestrel::Settings::Type::String;
        fits = v.IsString();
        // The explicit length keeps zero characters inside the string.
        if (fits) e.s.assign(v.GetString(), v.GetStringLength());
    } else {
        error = "setting '" + key + "' has an unknown type '" + type + "'";
        return false;
    }
    if (!fits) error = "setting '" + key + "': the value does not fit its type " + type;
    return fits;
}

} // namespace

bool parseTypedSettings(const std::string& json, std::vector<Entry>& out, std::string& error) {
    namespace kj = kestrel::json;
    static_assert(kMaxJsonDepth == kj::kMaxDepth, "the hosts refuse the nesting the engine refuses");
    rapidjson::Document texts, values;
    std::string problem;
    if (!kj::parse(texts, json, problem, kj::Numbers::AsText)) {
        // rfind from position 0 tests for a prefix, so this depends on the wording of the parser's
        // message.
        const bool deep = problem.rfind("nested deeper", 0) == 0;
        error = deep ? "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                     : "not JSON (" + problem + ")";
        return false;
    }
    // The same text, read again for its values; only a number beyond every type fails here.
    if (!kj::parse(values, json, problem)) {
        error = "a number too large for any setting (" + problem + ")";
        return false;
    }
    if (!values.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    std::vector<Entry> entries;
    auto t = texts.MemberBegin();
    // Both documents come from the same text, so their members line up one to one; t must advance
    // with v. Repeated keys stay in the list, in order.
    for (auto v = values.MemberBegin(); v != values.MemberEnd(); ++v, ++t) {
        Entry e;
        const std::string key(v->name.GetString(), v->name.GetStringLength());
        if (!readEntry(key, v->value, t->value, e, error)) return false;
        entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return true;
}

} // namespace hostkit
