#include "TypedSettings.h"

#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>

namespace hostkit {
namespace {

using Entry = kestrel::Settings::Entry;

// Follows the structure event by event: numbers arrive as their text, so an int is told from a float
// and from a string, and nothing beyond kMaxJsonDepth is ever opened.
class Handler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Handler> {
public:
    explicit Handler(std::vector<Entry>& out) : out_(out) {}

    bool StartObject() { return open(true); }
    bool StartArray() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        if (depth_ == 1) key_.assign(s, n);
        return true;
    }
    bool String(const char* s, rapidjson::SizeType n, bool) { return scalar(Kind::String, s, n); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return scalar(Kind::Number, s, n); }
    bool Bool(bool b) { return scalar(b ? Kind::True : Kind::False, "", 0); }
    bool Null() { return scalar(Kind::Other, "", 0); }

    bool tooDeep() const { return tooDeep_; }
    const std::string& fault() const { return fault_; }

private:
    enum class Kind { String, Number, True, False, Other };
    struct Item {
        Kind kind = Kind::Other;
        std::string text;
    };

    // Faults are noted and the text read on, so that deep nesting is reported as such wherever it is.
    void faultIf(bool bad, const std::string& why) {
        if (bad && fault_.empty()) fault_ = why;
    }
    std::string malformed() const { return "setting '" + key_ + "' is not [type, value]"; }

    bool open(bool object) {
        if (++depth_ > kMaxJsonDepth) {
            tooDeep_ = true;
            return false;
        }
        if (depth_ == 1) {
            faultIf(!object, "not a JSON object");
        } else if (depth_ == 2) {
            faultIf(object, malformed());
            items_.clear();
        } else if (depth_ == 3) {
            items_.push_back({});
        }
        return true;
    }

    bool close() {
        if (depth_-- == 2) finishEntry();
        return true;
    }

    bool scalar(Kind kind, const char* s, rapidjson::SizeType n) {
        if (depth_ == 0) faultIf(true, "not a JSON object");
        if (depth_ == 1) faultIf(true, malformed());
        if (depth_ == 2) items_.push_back({kind, std::string(s, n)});
        return true;
    }

    void finishEntry() {
        if (items_.size() != 2 || items_[0].kind != Kind::String) return faultIf(true, malformed());
        const std::string& type = items_[0].text;
        const Item& v = items_[1];
        Entry e;
        e.key = key_;
        bool fits = false;
        if (type == "int") {
            e.type = kestrel::Settings::Type::Int;
            fits = v.kind == Kind::Number && whole(v.text, e.i);
        } else if (type == "float") {
            e.type = kestrel::Settings::Type::Float;
            fits = v.kind == Kind::Number && number(v.text, e.f);
        } else if (type == "bool") {
            e.type = kestrel::Settings::Type::Bool;
            fits = v.kind == Kind::True || v.kind == Kind::False;
            e.b = v.kind == Kind::True;
        } else if (type == "string") {
            e.type = kestrel::Settings::Type::String;
            fits = v.kind == Kind::String;
            e.s = v.text;
        } else {
            return faultIf(true, "setting '" + key_ + "' has an unknown type '" + type + "'");
        }
        faultIf(!fits, "setting '" + key_ + "': the value does not fit its type " + type);
        if (fits && fault_.empty()) out_.push_back(std::move(e));
    }

    static bool whole(const std::string& s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
    static bool number(const std::string& s, float& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
    }

    std::vector<Entry>& out_;
    std::vector<Item> items_;
    std::string key_;
    std::string fault_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

} // namespace

bool parseTypedSettings(const std::string& json, std::vector<Entry>& out, std::string& error) {
    std::vector<Entry> entries;
    Handler h(entries);
    rapidjson::Reader reader;
    rapidjson::StringStream in(json.c_str());
    rapidjson::ParseResult r = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(in, h);
    // The stream stops at a NUL byte as at the end of the text.
    std::size_t nul = json.find('\0');
    if (h.tooDeep())
        error = "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    else if (r.IsError() || nul != std::string::npos)
        error = "not JSON (at byte " + std::to_string(r.IsError() ? r.Offset() : nul) + ")";
    else if (!h.fault().empty())
        error = h.fault();
    else {
        out = std::move(entries);
        return true;
    }
    return false;
}

} // namespace hostkit
