// The settings store's folder as left by a crash or a damaged disk. The input is a snapshot followed by
// a journal, split where the journal's magic first appears; the journal is named after the generation
// its header claims. Whatever is recovered must survive closing and reopening unchanged, and the same
// values written into a fresh folder must read back the same.
#include "fuzz_support.h"

#include "kestrel/settings.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using kestrel::Settings;

std::string describe(const Settings::Entry& e) {
    char value[64] = "";
    switch (e.type) {
    case Settings::Type::Int:
        std::snprintf(value, sizeof value, "int %d", e.i);
        break;
    case Settings::Type::Bool:
        std::snprintf(value, sizeof value, "bool %d", e.b ? 1 : 0);
        break;
    case Settings::Type::Float: {
        std::uint32_t bits;
        std::memcpy(&bits, &e.f, sizeof bits);
        std::snprintf(value, sizeof value, "float %08x", bits);
        break;
    }
    case Settings::Type::String:
        return "string " + std::to_string(e.s.size()) + " byte(s) " + e.s;
    }
    return value;
}

bool sameEntries(const std::vector<Settings::Entry>& a, const std::vector<Settings::Entry>& b,
                 std::string& why) {
    if (a.size() != b.size()) {
        why = std::to_string(a.size()) + " key(s) became " + std::to_string(b.size());
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].key != b[i].key || a[i].type != b[i].type || describe(a[i]) != describe(b[i])) {
            why = "key '" + a[i].key + "' (" + describe(a[i]) + ") became '" + b[i].key + "' (" +
                  describe(b[i]) + ")";
            return false;
        }
    }
    return true;
}

void put(Settings& s, const Settings::Entry& e) {
    switch (e.type) {
    case Settings::Type::Int:
        s.setInt(e.key, e.i);
        break;
    case Settings::Type::Bool:
        s.setBool(e.key, e.b);
        break;
    case Settings::Type::Float:
        s.setFloat(e.key, e.f);
        break;
    case Settings::Type::String:
        s.setString(e.key, e.s);
        break;
    }
}

// The same key with another value of its type, so a stale record that wins on reopening shows.
Settings::Entry changed(Settings::Entry e) {
    e.i = static_cast<int>(static_cast<unsigned>(e.i) + 1u);
    e.b = !e.b;
    e.f = e.f == 1.f ? 2.f : 1.f;
    e.s += "+";
    return e;
}

std::string journalNameFor(std::string_view journal) {
    // Header: magic, u32 version, u64 generation (little-endian).
    std::uint64_t gen = 1;
    if (journal.size() >= 16) {
        gen = 0;
        for (int i = 7; i >= 0; --i)
            gen = gen << 8 | static_cast<unsigned char>(journal[8 + i]);
    }
    char name[40];
    std::snprintf(name, sizeof name, "journal-%016llx.log", static_cast<unsigned long long>(gen));
    return name;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    std::string_view bytes = fuzz::asText(data, size);
    std::size_t split = bytes.find("KSJL");
    std::string_view snapshot = bytes.substr(0, split);
    std::string_view journal = split == std::string_view::npos ? std::string_view() : bytes.substr(split);

    std::string folder = fuzz::freshFolder("store");
    if (!snapshot.empty()) fuzz::writeScratch("store/settings.snapshot", snapshot);
    if (!journal.empty()) fuzz::writeScratch("store/" + journalNameFor(journal), journal);

    std::string why;
    std::vector<Settings::Entry> recovered;
    {
        Settings s;
        s.open(folder);
        recovered = s.all();
        s.close();
        s.open(folder);
        if (!sameEntries(recovered, s.all(), why)) fuzz::fail("reopening changed the store: " + why);
        // A write after recovery must be what the next open sees.
        if (!recovered.empty()) {
            std::vector<Settings::Entry> expected = recovered;
            expected.front() = changed(expected.front());
            put(s, expected.front());
            s.close();
            s.open(folder);
            if (!sameEntries(expected, s.all(), why)) fuzz::fail("a write after recovery was lost: " + why);
        }
        s.close();
    }
    {
        std::string copy = fuzz::freshFolder("copy");
        Settings s;
        s.open(copy);
        for (const auto& e : recovered)
            put(s, e);
        if (!sameEntries(recovered, s.all(), why)) fuzz::fail("writing the values back changed them: " + why);
        s.close();
        s.open(copy);
        if (!sameEntries(recovered, s.all(), why))
            fuzz::fail("the rewritten store read back otherwise: " + why);
        s.close();
    }
    return 0;
}
