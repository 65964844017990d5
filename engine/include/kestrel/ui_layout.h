#pragma once
// LayoutReader: builds widget trees from layout files (our own JSON format, see assets/FORMATS.md,
// "UI layouts"). Parsed files are cached until released; every load builds a fresh tree.
#include "kestrel/ui_widget.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace kestrel::ui {

class LayoutReader {
public:
    static LayoutReader& shared();
    LayoutReader();
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    // The file's root widget with everything below it; null when the file is missing or malformed
    // (logged once). Sprite sheets the file lists are loaded first, and the pictures it names are
    // loaded as its widgets are built.
    Ptr<Widget> load(const std::string& file);
    // The same from text in hand (nothing cached); source names it in warnings.
    Ptr<Widget> loadFromText(const std::string& json, const std::string& source);

    bool isCached(const std::string& file) const { return documents_.count(file) != 0; }
    std::size_t cachedCount() const { return documents_.size(); }
    void release(const std::string& file);
    void releaseAll();

    // Widget type names the format knows ("panel", "button", ...).
    static bool isKnownType(const std::string& type);

private:
    struct Document;
    std::unordered_map<std::string, std::unique_ptr<Document>> documents_;
};

} // namespace kestrel::ui
