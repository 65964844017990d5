/*
 * Builds JSON by appending to one string, with a single flag that decides where commas go. Values,
 * keys and opening brackets call comma() first; a key or an opening bracket then clears the flag,
 * so nothing separates it from what follows. Nesting is not checked: callers must pair the begin
 * and end calls and give each object member a key.
 */
#include "Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace hostkit {

std::string jsonEscape(const std::string& s) {
    std::string o = "\"";
    // As plain signed chars, UTF-8 bytes from 0x80 up would be negative and fall under the 0x20
    // test; here they pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            o += "\\\"";
            break;
        case '\\':
            o += "\\\\";
            break;
        case '\n':
            o += "\\n";
            break;
        case '\r':
            o += "\\r";
            break;
        case '\t':
            o += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                o += buf;
            } else {
                o += static_cast<char>(c);
            }
        }
    }
    return o + "\"";
}

void JsonOut::comma() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

JsonOut& JsonOut::beginObject() {
    comma();
    out_ += '{';
    needComma_ = false;
    return *this;
}
JsonOut& JsonOut::endObject() {
    out_ += '}';
    // The closed object is itself a value, so a sibling after it needs a comma.
    needComma_ = true;
    return *this;
}
JsonOut& JsonOut::beginArray() {
    comma();
    out_ += '[';
    needComma_ = false;
    return *this;
}
JsonOut& JsonOut::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}
JsonOut& JsonOut::key(const std::string& k) {
    comma();
    out_ += jsonEscape(k) + ':';
    needComma_ = false;
    return *this;
}
JsonOut& JsonOut::value(const std::string& s) {
    comma();
    out_ += jsonEscape(s);
    return *this;
}
JsonOut& JsonOut::value(int v) { return value(static_cast<long long>(v)); }
JsonOut& JsonOut::value(long long v) {
    comma();
    out_ += std::to_string(v);
    return *this;
}
JsonOut& JsonOut::value(bool v) {
    comma();
    out_ += v ? "true" : "false";
    return *this;
}
// Shortest text that reads back to the same float: stable across runs and machines.
JsonOut& JsonOut::value(float v) {
    comma();
    // JSON has no NaN or infinity.
    if (!std::isfinite(v)) {
        out_ += "null";
        return *this;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    return *this;
}
// Separate from the float overload because 0.1f widened to double would print as
// 0.10000000149011612.
JsonOut& JsonOut::value(double v) {
    comma();
    if (!std::isfinite(v)) {
        out_ += "null";
        return *this;
    }
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    return *this;
}
JsonOut& JsonOut::null() {
    comma();
    out_ += "null";
    return *this;
}
// json must be one complete value; it is neither checked nor escaped.
JsonOut& JsonOut::raw(const std::string& json) {
    comma();
    out_ += json;
    return *this;
}

} // namespace hostkit
