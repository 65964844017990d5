#pragma once
// A tiny JSON writer for the driver's dumps: deterministic output, one line, no dependencies.
#include <string>

namespace hostkit {

class JsonOut {
public:
    JsonOut& beginObject();
    JsonOut& endObject();
    JsonOut& beginArray();
    JsonOut& endArray();
    JsonOut& key(const std::string& k);
    JsonOut& value(const std::string& s);
    JsonOut& value(const char* s) { return value(std::string(s)); }
    JsonOut& value(int v);
    JsonOut& value(long long v);
    JsonOut& value(unsigned v) { return value(static_cast<long long>(v)); }
    JsonOut& value(bool v);
    JsonOut& value(float v);
    JsonOut& value(double v);
    JsonOut& null();
    // Inserts already-formatted JSON.
    JsonOut& raw(const std::string& json);
    const std::string& str() const { return out_; }

private:
    void comma();
    std::string out_;
    bool needComma_ = false;
};

std::string jsonEscape(const std::string& s);

} // namespace hostkit
