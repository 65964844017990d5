#include "app/MyData.h"

#include "kestrel/files.h"
#include "kestrel/log.h"

MyData* MyData::sharedMyData() {
    static MyData* data = new MyData();
    return data;
}

// A small parse stack bounds how deeply a data file may nest; our files are two levels deep.
MyData::MyData() : doc_(nullptr, 1024) {}

bool MyData::parse(const std::string& fileName) {
    std::string text = kestrel::files::readText(fileName);
    rapidjson::Document fresh(nullptr, 1024);
    fresh.Parse(text.c_str(), text.size());
    if (text.empty() || fresh.HasParseError()) {
        if (!text.empty()) kestrel::log::warnOnce("MyData", "bad JSON in " + fileName);
        doc_.SetNull();
        return false;
    }
    doc_.Swap(fresh);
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
    if (!v) return 0;
    if (v->IsInt()) return v->GetInt();
    if (v->IsNumber()) return static_cast<int>(v->GetDouble());
    return 0;
}

float MyData::getFloat(int index, const char* name) const {
    const auto* v = member(index, name);
    return v && v->IsNumber() ? static_cast<float>(v->GetDouble()) : 0.0f;
}

std::string MyData::getString(int index, const char* name) const {
    const auto* v = member(index, name);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}
