// Session recordings: the file read, its settings line restored into a store held in memory and each
// event's script line parsed, as a replay starts. The end line's checksum is put right first, so the
// fuzzer gets past it: a damaged checksum is one comparison, covered by the tests.
#include "fuzz_support.h"

#include "Recording.h"
#include "Script.h"
#include "Session.h"

#include "kestrel/settings.h"

#include <cstdio>

namespace {

std::string withRightChecksum(std::string text) {
    std::size_t end = text.rfind("\nend ");
    if (end == std::string::npos) return text;
    ++end;
    std::size_t space = text.find(' ', end + 4);
    if (space == std::string::npos || text.size() - space - 1 < 8) return text;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hostkit::crc32Update(0, text.substr(0, end)));
    text.replace(space + 1, 8, hex);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    std::string path =
        fuzz::writeScratch("fuzz.travrec", withRightChecksum(std::string(fuzz::asText(data, size))));
    hostkit::Recording rec;
    std::string error;
    if (!hostkit::readRecording(path, rec, error)) return 0;
    hostkit::Session::restoreTypedSettings(rec.settingsJson, error);
    kestrel::Settings::shared().all();
    for (const auto& event : rec.events)
        hostkit::parseScript(event.line);
    return 0;
}
