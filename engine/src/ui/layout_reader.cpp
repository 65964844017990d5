/*
 * Loads layouts and builds a fresh widget tree from them on each call. load keeps the parsed
 * document in documents_ under the file name, so later calls for the same name skip reading and
 * parsing until release or releaseAll drops it. A text passes parse before build sees it, and
 * build relies on the checks made there. Layouts from loadFromText are not kept.
 */
#include "kestrel/ui_layout.h"

#include "kestrel/files.h"
#include "kestrel/json.h"
#include "kestrel/log.h"
#include "kestrel/texture.h"
#include "ui/json_read.h"
#include "ui/layout_build.h"

namespace kestrel::ui {
namespace {
constexpr const char* kLayoutFormat = "kestrel-layout";
}

struct LayoutReader::Document {
    rapidjson::Document json;
};

LayoutReader& LayoutReader::shared() {
    static LayoutReader reader;
    return reader;
}

LayoutReader::LayoutReader() = default;
LayoutReader::~LayoutReader() = default;

void LayoutReader::release(const std::string& file) { documents_.erase(file); }

void LayoutReader::releaseAll() { documents_.clear(); }

bool LayoutReader::isKnownType(const std::string& type) { return detail::isWidgetType(type); }

namespace {

// Null (after one warning) unless the text is a layout of our format with a root widget.
std::unique_ptr<rapidjson::Document> parse(const std::string& text, const std::string& source) {
    auto doc = std::make_unique<rapidjson::Document>();
    std::string problem;
    if (json::parse(*doc, text, problem)) {
        if (!doc->IsObject())
            problem = "not a JSON object";
        else if (detail::text(*doc, "format") != kLayoutFormat)
            problem = std::string("format is not \"") + kLayoutFormat + "\"";
        else if (const auto* root = detail::member(*doc, "root"); !root || !root->IsObject())
            problem = "no root widget object";
    }
    if (problem.empty()) return doc;
    log::warnOnce("ui", "malformed layout " + source + ": " + problem);
    return nullptr;
}

Ptr<Widget> build(const rapidjson::Document& doc, const std::string& source) {
    // Sheets load before the widgets are built, because a picture given by plain name is taken
    // from a sheet only when that sheet is already loaded.
    if (const auto* sheets = detail::member(doc, "sheets"); sheets && sheets->IsArray())
        for (const auto& s : sheets->GetArray())
            if (s.IsString()) FrameSheets::shared().load(s.GetString());
    // parse has made sure that root exists, so the pointer is not null here.
    return detail::buildWidget(*detail::member(doc, "root"), source);
}

} // namespace

Ptr<Widget> LayoutReader::load(const std::string& file) {
    auto it = documents_.find(file);
    if (it == documents_.end()) {
        std::optional<std::string> text = files::readFile(file);
        if (!text) {
            log::warnOnce("ui", "missing layout: " + file);
            return nullptr;
        }
        auto json = parse(*text, file);
        // Nothing is cached on failure, so the next load reads the file again.
        if (!json) return nullptr;
        auto doc = std::make_unique<Document>();
        doc->json = std::move(*json);
        it = documents_.emplace(file, std::move(doc)).first;
    }
    return build(it->second->json, file);
}

// Here source serves only as the name used in warnings.
Ptr<Widget> LayoutReader::loadFromText(const std::string& json, const std::string& source) {
    auto doc = parse(json, source);
    return doc ? build(*doc, source) : nullptr;
}

} // namespace kestrel::ui
