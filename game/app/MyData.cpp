/*
 * Keeps one parsed JSON document for the whole process and answers typed look-ups into its
 * top-level array. The getters go through member(), which turns a bad index or an absent name into
 * null, and they map null or a wrong type to zero or an empty string. Because the document is
 * shared, a caller has to finish reading one file before another is parsed.
 */
#include "app/MyData.h"

#include "kestrel/files.h"
#include "kestrel/json.h"
#include "kestrel/log.h"

#include <cstdio>
#include <string>

MyData* MyData::sharedMyData() {
    static MyData* data = new MyData();
    return data;
}

MyData::MyData() = default;

bool MyData::parse(const std::string& fileName) {
    std::string text = kestrel::files::readText(fileName);
    rapidjson::Document fresh;
    std::string problem;
    if (text.empty() || !kestrel::json::parse(fresh, text, problem)) {
        if (!text.empty()) kestrel::log::warnOnce("MyData", "bad JSON in " + fileName + ": " + problem);
        doc_.SetNull();
        file_.clear();
        return false;
    }
    // The old tree moves into fresh and is freed on return, so value pointers taken from
    // document() before this call are no longer valid.
    doc_.Swap(fresh);
    file_ = fileName;
    return true;
}

int MyData::size() const { return doc_.IsArray() ? static_cast<int>(doc_.Size()) : 0; }

const rapidjson::Value* MyData::member(int index, const char* name) const {
    if (!doc_.IsArray() || index < 0 || index >= size()) return nullptr;
    const auto& element = doc_[static_cast<rapidjson::SizeType>(index)];
    if (!element.IsObject()) return nullptr;
    auto it = element.FindMember(name);
    return it == element.MemberEnd() ? nullptr : &it->value;
}

int MyData::getInt(int index, const char* name) const {
    const auto* v = member(index, name);
    if (!v || !v->IsNumber()) return 0;
    // 3000000000 fails IsInt(), so it goes through double and comes back as 2147483647 with
    // clamped set.
    if (v->IsInt()) return v->GetInt();
    bool clamped = false;
    int n = kestrel::json::toInt(v->GetDouble(), clamped);
    if (clamped) outOfRange(index, name, n);
    return n;
}

float MyData::getFloat(int index, const char* name) const {
    const auto* v = member(index, name);
    if (!v || !v->IsNumber()) return 0.0f;
    bool clamped = false;
    float f = kestrel::json::toFloat(v->GetDouble(), clamped);
    if (clamped) outOfRange(index, name, f);
    return f;
}

void MyData::outOfRange(int index, const char* name, double value) const {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", value);
    kestrel::log::warnOnce("MyData", file_ + ": element " + std::to_string(index) + " member \"" + name +
                                         "\" is out of range, read as " + shown);
}

std::string MyData::getString(int index, const char* name) const {
    const auto* v = member(index, name);
    // The explicit length keeps a string with an embedded null character whole.
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}
