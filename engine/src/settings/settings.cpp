// Typed front of the settings store: conversions between the four types. The storage itself, and the
// on-disk format (described in store_format.cpp), live in Store.
#include "kestrel/settings.h"

#include "kestrel/log.h"
#include "settings/store.h"

#include <charconv>
#include <climits>

namespace kestrel {
namespace {

using settings_detail::Value;
using Type = Settings::Type;

// Without a default case, compilers that check switches over enums can flag a type added later but
// not handled here. The "?" is left for a value outside the four types.
const char* typeName(Type t) {
    switch (t) {
    case Type::Int:
        return "int";
    case Type::Bool:
        return "bool";
    case Type::Float:
        return "float";
    case Type::String:
        return "string";
    }
    return "?";
}

// Reading a key with the wrong type is a game bug worth one line in the log, never a crash.
void noteMismatch(const std::string& key, Type stored, Type asked) {
    log::warnOnce("Settings", "\"" + key + "\" holds a " + typeName(stored) + ", read as " + typeName(asked));
}

// Truncates towards zero; NaN reads 0 and out-of-range values clamp, where a plain cast is undefined.
int floatToInt(float f) {
    // NaN is the only value unequal to itself. It has to be caught first, since it would fail both
    // range checks and reach the cast.
    if (f != f) return 0;
    // 2147483648.f is 2^31, which float holds exactly, unlike INT_MAX. The next float below it,
    // 2147483520, still fits an int.
    if (f >= 2147483648.f) return INT_MAX;
    if (f < -2147483648.f) return INT_MIN;
    return static_cast<int>(f);
}

// With no precision given, to_chars writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f gives "0.1".
std::string floatText(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

} // namespace

Settings& Settings::shared() {
    static Settings instance;
    return instance;
}

// A Store exists from the start, so getters and setters work before open(), in memory only.
Settings::Settings() : store_(std::make_unique<settings_detail::Store>()) {}
Settings::~Settings() = default;

// Values already in memory are replaced by what the folder yields, or dropped when the folder
// cannot be used.
bool Settings::open(const std::string& folder) { return store_->open(folder); }
// The map survives closing, so the getters still answer with the last values.
void Settings::close() { store_->close(); }
// The new Store is built first; destroying the old one then closes it, which joins its thread and
// attempts a final snapshot. References from folder() dangle afterwards.
void Settings::reset() { store_ = std::make_unique<settings_detail::Store>(); }
bool Settings::isOpen() const { return store_->isOpen(); }
const std::string& Settings::folder() const { return store_->folder(); }

// def covers only a missing key. A value of another type is converted instead, so a stored string
// "12" reads 0 here, not def.
int Settings::getInt(const std::string& key, int def) const {
    Value v;
    if (!store_->read(key, v)) return def;
    if (v.type != Type::Int) noteMismatch(key, v.type, Type::Int);
    switch (v.type) {
    case Type::Int:
        return v.i;
    case Type::Bool:
        return v.b ? 1 : 0;
    case Type::Float:
        return floatToInt(v.f);
    case Type::String:
        return 0;
    }
    return 0;
}

bool Settings::getBool(const std::string& key, bool def) const {
    Value v;
    if (!store_->read(key, v)) return def;
    if (v.type != Type::Bool) noteMismatch(key, v.type, Type::Bool);
    switch (v.type) {
    case Type::Int:
        return v.i != 0;
    case Type::Bool:
        return v.b;
    case Type::Float:
        // NaN compares unequal to zero and so reads true, while -0.f reads false.
        return v.f != 0.f;
    case Type::String:
        return false;
    }
    return false;
}

float Settings::getFloat(const std::string& key, float def) const {
    Value v;
    if (!store_->read(key, v)) return def;
    if (v.type != Type::Float) noteMismatch(key, v.type, Type::Float);
    switch (v.type) {
    case Type::Int:
        // Floats hold every integer only up to 2^24, so larger ones may round: 16777217 reads as
        // 16777216.
        return static_cast<float>(v.i);
    case Type::Bool:
        return v.b ? 1.f : 0.f;
    case Type::Float:
        return v.f;
    case Type::String:
        return 0.f;
    }
    return 0.f;
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
    Value v;
    if (!store_->read(key, v)) return def;
    if (v.type != Type::String) noteMismatch(key, v.type, Type::String);
    switch (v.type) {
    case Type::Int:
        return std::to_string(v.i);
    case Type::Bool:
        return v.b ? "true" : "false";
    case Type::Float:
        return floatText(v.f);
    case Type::String:
        // v is already a private copy. A member is not moved implicitly on return, so the move
        // spares a second copy.
        return std::move(v.s);
    }
    return {};
}

// The whole Value is replaced, type included, so setting an int on a key that held a string
// changes its type. A record too large to encode leaves the old value in place.
void Settings::setInt(const std::string& key, int v) {
    Value value;
    value.type = Type::Int;
    value.i = v;
    store_->write(key, std::move(value));
}

void Settings::setBool(const std::string& key, bool v) {
    Value value;
    value.type = Type::Bool;
    value.b = v;
    store_->write(key, std::move(value));
}

void Settings::setFloat(const std::string& key, float v) {
    Value value;
    value.type = Type::Float;
    value.f = v;
    store_->write(key, std::move(value));
}

void Settings::setString(const std::string& key, const std::string& v) {
    Value value;
    value.type = Type::String;
    value.s = v;
    store_->write(key, std::move(value));
}

bool Settings::has(const std::string& key) const { return store_->has(key); }
std::vector<Settings::Entry> Settings::all() const { return store_->all(); }
// Blocks until the compaction ends, and does nothing when the store is not open.
void Settings::flush() { store_->flush(); }

} // namespace kestrel
