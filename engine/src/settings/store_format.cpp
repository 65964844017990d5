// On-disk format of the settings store. All integers are little-endian.
//
// A store is one folder holding
//   settings.snapshot        every value, as folded together by the last compaction
//   journal-<16 hex>.log     append-only journals, one per generation; each write appends one record
//   settings.snapshot.tmp    a compaction in progress (deleted at open, never read)
//
// Both file kinds start with a 20-byte header:
//    0  4  magic "KSJL" (journal) or "KSSN" (snapshot)
//    4  4  format version, 1
//    8  8  generation: a journal's own number (also in its file name); for the snapshot, the first
//          journal generation NOT folded into it
//   16  4  CRC-32 of bytes 0..15
// followed by records, back to back:
//    0  2  record magic 0xC5 0x7A, so recovery can find the next record after damage
//    2  4  payload length N (at most 16 MiB)
//    6  4  CRC-32 of the length field and the payload together
//   10  N  payload: type (1 byte: 0 int, 1 bool, 2 float, 3 string), key length K (2 bytes), K key
//          bytes, then the value: int 4 bytes two's complement; bool 1 byte, 0 or 1; float 4 bytes
//          IEEE-754 binary32; string the remaining N - 3 - K bytes (not terminated)
// A record counts only when magic, length, checksum and the value size for its type all agree.
// Within and across files a later record for a key replaces an earlier one.
//
// Recovery on open: the snapshot's records, then every journal whose generation is at least the
// snapshot's, in ascending order. A damaged or torn record is skipped and the scan resumes at the next
// offset where an intact record starts; candidates are checked against range checksums prepared in one
// pass, so a file of nothing but near-records costs time in proportion to its size. The keys damaged
// records still show are named in the log unless a later record brings them back. A damaged header
// costs only its generation: a snapshot's then counts as 0 and every journal is replayed. That is
// harmless: journals are deleted oldest first, so the folded ones still present are always the newest
// of them, and replaying them after the snapshot only rewrites the values it already holds. Journals
// older than an intact snapshot header are leftovers of a compaction cut short and are deleted. A
// generation past kMaxGeneration was never written by us: recovery folds everything into a snapshot of
// generation 1 and deletes every journal rather than let the count wrap.
//
// Compaction (background thread, or flush/close): create journal G+1 and switch writes to it under the
// lock, encode the in-memory map, write it to settings.snapshot.tmp with header generation G+1, fsync,
// rename over settings.snapshot, fsync the folder, then delete every journal older than G+1, oldest
// first. A crash at any step leaves files that recover every write that reached a journal.
#include "settings/store_format.h"

#include "settings/crc32.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace kestrel::settings_detail {
namespace {

constexpr char kJournalMagic[4] = {'K', 'S', 'J', 'L'};
constexpr char kSnapshotMagic[4] = {'K', 'S', 'S', 'N'};
constexpr std::uint32_t kVersion = 1;
constexpr unsigned char kRecordMagic0 = 0xC5;
constexpr unsigned char kRecordMagic1 = 0x7A;
constexpr std::size_t kPayloadFixed = 3; // type + key length

void putU16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFFu));
    out.push_back(static_cast<char>((v >> 8) & 0xFFu));
}
void putU32(std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<char>((v >> (8 * k)) & 0xFFu));
}
void putU64(std::string& out, std::uint64_t v) {
    for (int k = 0; k < 8; ++k)
        out.push_back(static_cast<char>((v >> (8 * k)) & 0xFFu));
}
std::uint64_t getLE(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int k = width - 1; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    return v;
}

const char* magicOf(FileKind kind) { return kind == FileKind::Journal ? kJournalMagic : kSnapshotMagic; }

std::size_t valueSize(Settings::Type type) {
    switch (type) {
    case Settings::Type::Int:
        return 4;
    case Settings::Type::Bool:
        return 1;
    case Settings::Type::Float:
        return 4;
    case Settings::Type::String:
        return 0;
    }
    return 0;
}

// What a record's first 13 bytes claim, when they agree with each other; the rest may be missing.
struct Head {
    std::size_t n = 0; // payload length
    Settings::Type type = Settings::Type::Int;
    std::size_t keyLen = 0;
};
std::optional<Head> headAt(std::string_view bytes, std::size_t at) {
    if (bytes.size() - at < kRecordHeaderSize + kPayloadFixed) return std::nullopt;
    if (static_cast<unsigned char>(bytes[at]) != kRecordMagic0 ||
        static_cast<unsigned char>(bytes[at + 1]) != kRecordMagic1)
        return std::nullopt;
    Head h;
    h.n = getLE(bytes, at + 2, 4);
    if (h.n < kPayloadFixed || h.n > kMaxPayload) return std::nullopt;
    auto typeByte = static_cast<unsigned char>(bytes[at + kRecordHeaderSize]);
    if (typeByte > 3) return std::nullopt;
    h.type = static_cast<Settings::Type>(typeByte);
    h.keyLen = getLE(bytes, at + kRecordHeaderSize + 1, 2);
    if (kPayloadFixed + h.keyLen > h.n) return std::nullopt;
    if (h.type != Settings::Type::String && h.n - kPayloadFixed - h.keyLen != valueSize(h.type))
        return std::nullopt;
    return h;
}

// Decodes the records of one file. Until the first damage every checksum reads its record's bytes;
// from then on candidates come thick and fast, so one pass prepares constant-time range checksums.
class Reader {
public:
    Reader(std::string_view bytes, ReplayResult& result) : bytes_(bytes), result_(result) {}

    // Size of the intact record starting at `at`, with its key and value decoded; 0 when there is none.
    std::size_t decodeAt(std::size_t at, std::string_view& key, Value& value) {
        auto head = headAt(bytes_, at);
        if (!head || head->n > bytes_.size() - at - kRecordHeaderSize) return 0;
        auto stored = static_cast<std::uint32_t>(getLE(bytes_, at + 6, 4));
        if (checksum(at, head->n) != stored) return 0;

        std::string_view payload = bytes_.substr(at + kRecordHeaderSize, head->n);
        std::size_t v = kPayloadFixed + head->keyLen;
        value = Value{};
        value.type = head->type;
        switch (head->type) {
        case Settings::Type::Int:
            value.i = static_cast<int>(static_cast<std::uint32_t>(getLE(payload, v, 4)));
            break;
        case Settings::Type::Bool:
            if (static_cast<unsigned char>(payload[v]) > 1) return 0;
            value.b = payload[v] == 1;
            break;
        case Settings::Type::Float:
            value.f = std::bit_cast<float>(static_cast<std::uint32_t>(getLE(payload, v, 4)));
            break;
        case Settings::Type::String:
            value.s.assign(payload.substr(v));
            break;
        }
        key = payload.substr(kPayloadFixed, head->keyLen);
        return kRecordHeaderSize + head->n;
    }

    // The offset of the next intact record after the damage at `from`, or the end of the file.
    std::size_t resync(std::size_t from) {
        if (!ranges_) {
            ranges_.emplace(bytes_);
            result_.checksumBytes += bytes_.size();
        }
        std::string_view key;
        Value value;
        for (std::size_t at = from + 1; at < bytes_.size(); ++at) {
            const void* hit = std::memchr(bytes_.data() + at, kRecordMagic0, bytes_.size() - at);
            if (!hit) break;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data());
            if (decodeAt(at, key, value)) return at;
        }
        return bytes_.size();
    }

    // Notes the keys that the damaged records in [from, to) still show, so the loss can be named.
    void nameDamage(std::size_t from, std::size_t to) {
        bool named = false;
        for (std::size_t at = from; at < to;) {
            auto head = headAt(bytes_, at);
            std::size_t keyAt = at + kRecordHeaderSize + kPayloadFixed;
            if (head && keyAt <= to && head->keyLen <= to - keyAt) {
                named = true;
                note(bytes_.substr(keyAt, std::min(head->keyLen, kMaxNamedKeyBytes)));
                if (kRecordHeaderSize + head->n >= to - at) break;
                at += kRecordHeaderSize + head->n;
                continue;
            }
            if (at + 1 >= to) break;
            const void* hit = std::memchr(bytes_.data() + at + 1, kRecordMagic0, to - at - 1);
            if (!hit) break;
            at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data());
        }
        if (!named) ++result_.unnamedDamage;
    }

private:
    // The record's checksum covers its length field and its payload.
    std::uint32_t checksum(std::size_t at, std::size_t n) {
        std::uint32_t crc = crc32(bytes_.substr(at + 2, 4));
        result_.checksumBytes += 4;
        if (ranges_) return ranges_->of(at + kRecordHeaderSize, n, crc);
        result_.checksumBytes += n;
        return crc32(bytes_.substr(at + kRecordHeaderSize, n), crc);
    }

    void note(std::string_view key) {
        auto& keys = result_.damagedKeys;
        if (keys.size() >= kMaxNamedKeys || std::find(keys.begin(), keys.end(), key) != keys.end()) return;
        keys.emplace_back(key);
    }

    std::string_view bytes_;
    ReplayResult& result_;
    std::optional<RangeCrc32> ranges_;
};

} // namespace

void appendHeader(std::string& out, FileKind kind, std::uint64_t generation) {
    std::size_t start = out.size();
    out.append(magicOf(kind), 4);
    putU32(out, kVersion);
    putU64(out, generation);
    putU32(out, crc32(std::string_view(out).substr(start, 16)));
}

bool appendRecord(std::string& out, std::string_view key, const Value& value) {
    if (key.size() > kMaxKeySize) return false;
    std::size_t valueLen = value.type == Settings::Type::String ? value.s.size() : valueSize(value.type);
    if (valueLen > kMaxPayload - kPayloadFixed - key.size()) return false;
    auto n = static_cast<std::uint32_t>(kPayloadFixed + key.size() + valueLen);

    std::size_t start = out.size();
    out.push_back(static_cast<char>(kRecordMagic0));
    out.push_back(static_cast<char>(kRecordMagic1));
    putU32(out, n);
    putU32(out, 0); // checksum, filled in below
    out.push_back(static_cast<char>(value.type));
    putU16(out, static_cast<std::uint32_t>(key.size()));
    out.append(key);
    switch (value.type) {
    case Settings::Type::Int:
        putU32(out, static_cast<std::uint32_t>(value.i));
        break;
    case Settings::Type::Bool:
        out.push_back(value.b ? 1 : 0);
        break;
    case Settings::Type::Float:
        putU32(out, std::bit_cast<std::uint32_t>(value.f));
        break;
    case Settings::Type::String:
        out.append(value.s);
        break;
    }
    std::string_view all(out);
    std::uint32_t crc = crc32(all.substr(start + kRecordHeaderSize, n), crc32(all.substr(start + 2, 4)));
    for (int k = 0; k < 4; ++k)
        out[start + 6 + k] = static_cast<char>((crc >> (8 * k)) & 0xFFu);
    return true;
}

ReplayResult replayFile(std::string_view bytes, FileKind kind, ValueMap& map) {
    ReplayResult result;
    if (bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), magicOf(kind), 4) == 0 &&
        getLE(bytes, 4, 4) == kVersion && crc32(bytes.substr(0, 16)) == getLE(bytes, 16, 4))
        result.generation = getLE(bytes, 8, 8);

    Reader reader(bytes, result);
    std::size_t at = std::min(bytes.size(), kHeaderSize);
    std::string_view key;
    Value value;
    while (at < bytes.size()) {
        if (std::size_t len = reader.decodeAt(at, key, value)) {
            auto it = map.find(key);
            if (it == map.end())
                map.emplace(std::string(key), std::move(value));
            else
                it->second = std::move(value);
            ++result.records;
            at += len;
            continue;
        }
        // Damage: resume at the next place where an intact record starts.
        std::size_t from = at;
        at = reader.resync(from);
        reader.nameDamage(from, at);
        if (result.damagedRegions++ == 0) result.firstDamageOffset = from;
        result.droppedBytes += at - from;
    }
    return result;
}

std::string journalName(std::uint64_t generation) {
    char name[40];
    std::snprintf(name, sizeof name, "journal-%016llx.log", static_cast<unsigned long long>(generation));
    return name;
}

std::optional<std::uint64_t> parseJournalName(std::string_view name) {
    constexpr std::string_view prefix = "journal-", suffix = ".log";
    if (name.size() != prefix.size() + 16 + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return std::nullopt;
    std::uint64_t gen = 0;
    for (char c : name.substr(prefix.size(), 16)) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        gen = (gen << 4) | static_cast<std::uint64_t>(digit);
    }
    return gen;
}

} // namespace kestrel::settings_detail
