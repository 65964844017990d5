// The driver's scripts: any text parsed, with screenshots allowed or not by the first byte.
#include "fuzz_support.h"

#include "Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    hostkit::ParseOptions opts;
    opts.allowScreenshot = size > 0 && (data[0] & 1);
    hostkit::ParseResult r = hostkit::parseScript(std::string(fuzz::asText(data, size)), opts);
    std::string_view text = fuzz::asText(data, size);
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    for (const auto& c : r.commands)
        if (c.line < 1 || c.line > lines) fuzz::fail("a command names line " + std::to_string(c.line));
    return 0;
}
