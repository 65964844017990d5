#pragma once
// The one parsed JSON document through which the game reads its data files, one file at a time:
// each parse replaces the last, and a missing file, element or member reads as 0. A number beyond the
// range of the type asked for reads as the nearest end of it (logged once).
#include <rapidjson/document.h>

#include <string>

class MyData {
public:
    static MyData* sharedMyData();

    // True when the whole file parsed; on failure the document is left empty.
    bool parse(const std::string& fileName);

    // Members of the top-level array's element i.
    int getInt(int index, const char* member) const;
    float getFloat(int index, const char* member) const;
    std::string getString(int index, const char* member) const;
    int size() const;

    rapidjson::Document& document() { return doc_; }

private:
    MyData();
    const rapidjson::Value* member(int index, const char* name) const;
    void outOfRange(int index, const char* name, double value) const;
    rapidjson::Document doc_;
    std::string file_; // the parsed file's name, for the log
};
