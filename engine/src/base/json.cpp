/*
 * Parses JSON text into a rapidjson document with a cap on nesting, and narrows doubles to int or
 * float while reporting values that had to be clamped. parse picks the number mode and run drives
 * the work: Populate calls Parser, whose reader sends its events through DepthLimited into the
 * document. After a failed parse the document is null and problem says why and where; after a good
 * one problem is left as it was.
 */
#include "kestrel/json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace kestrel::json {
namespace {

using rapidjson::SizeType;

// Passes the reader's events on to the document, refusing to open a level beyond kMaxDepth. With the
// reader's iterative mode nothing here recurses, so the depth is the only bound needed.
class DepthLimited {
public:
    explicit DepthLimited(rapidjson::Document& out) : out_(out) {}
    bool tooDeep() const { return tooDeep_; }

    bool Null() { return out_.Null(); }
    bool Bool(bool b) { return out_.Bool(b); }
    bool Int(int i) { return out_.Int(i); }
    bool Uint(unsigned u) { return out_.Uint(u); }
    bool Int64(int64_t i) { return out_.Int64(i); }
    bool Uint64(uint64_t u) { return out_.Uint64(u); }
    bool Double(double d) { return out_.Double(d); }
    bool RawNumber(const char* s, SizeType n, bool copy) { return out_.RawNumber(s, n, copy); }
    bool String(const char* s, SizeType n, bool copy) { return out_.String(s, n, copy); }
    bool Key(const char* s, SizeType n, bool copy) { return out_.Key(s, n, copy); }
    bool StartObject() { return enter() && out_.StartObject(); }
    bool EndObject(SizeType n) { return leave() && out_.EndObject(n); }
    bool StartArray() { return enter() && out_.StartArray(); }
    bool EndArray(SizeType n) { return leave() && out_.EndArray(n); }

private:
    bool enter() {
        // Exactly kMaxDepth open levels pass and the next is refused. Returning false makes the
        // reader stop, so the flag is still set when Parser reads it.
        tooDeep_ = ++depth_ > kMaxDepth;
        return !tooDeep_;
    }
    bool leave() {
        --depth_;
        return true;
    }
    rapidjson::Document& out_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

// Feeds one parse into a document through Populate, which keeps the document's own bookkeeping.
template <unsigned Flags> struct Parser {
    std::string_view text;
    rapidjson::ParseResult result;
    bool tooDeep = false;

    // Populate takes the built value over as the document's root only if this returns true.
    bool operator()(rapidjson::Document& doc) {
        // The length is passed along, so the text needs no terminating zero.
        rapidjson::MemoryStream in(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(in);
        rapidjson::Reader reader;
        DepthLimited handler(doc);
        result = reader.Parse<Flags | rapidjson::kParseIterativeFlag>(stream, handler);
        tooDeep = handler.tooDeep();
        return !result.IsError();
    }
};

template <unsigned Flags> bool run(rapidjson::Document& doc, std::string_view text, std::string& problem) {
    Parser<Flags> parser{text, {}, false};
    doc.SetNull();
    doc.Populate(parser);
    if (!parser.result.IsError()) return true;
    doc.SetNull();
    std::string where = " at offset " + std::to_string(parser.result.Offset());
    // A refused level reaches the reader as a plain termination, so the flag is checked first to
    // give a message that names the limit.
    problem = parser.tooDeep ? "nested deeper than " + std::to_string(kMaxDepth) + " levels" + where
                             : std::string(rapidjson::GetParseError_En(parser.result.Code())) + where;
    return false;
}

} // namespace

bool parse(rapidjson::Document& doc, std::string_view text, std::string& problem, Numbers numbers) {
    // In this mode numbers are stored as strings, so 1.10 keeps its last digit.
    return numbers == Numbers::AsText ? run<rapidjson::kParseNumbersAsStringsFlag>(doc, text, problem)
                                      : run<rapidjson::kParseDefaultFlags>(doc, text, problem);
}

int toInt(double v, bool& clamped) {
    // Cut towards zero, every value above -2^31 - 1 and below 2^31 fits.
    clamped = !(v > -2147483649.0 && v < 2147483648.0);
    if (!clamped) return static_cast<int>(v);
    // NaN fails both comparisons above and lands here as 0. 3e9 gives INT_MAX, while -3.9 was
    // already cut to -3 unclamped.
    return std::isnan(v) ? 0 : v > 0 ? INT_MAX : INT_MIN;
}

float toFloat(double v, bool& clamped) {
    // The range is checked before the cast, since converting a double beyond float's range is
    // undefined. 1e39 and infinity give FLT_MAX with clamped left true.
    clamped = true;
    if (std::isnan(v)) return 0;
    if (v > static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (v < -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    clamped = false;
    return static_cast<float>(v);
}

} // namespace kestrel::json
