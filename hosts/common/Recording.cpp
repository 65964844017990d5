/*
 * Writes a session as text lines and reads such a file back with strict checks. Recorder sends the
 * header and events through put, which keeps a running checksum, and finish closes the file with
 * the frame count and that sum. readRecording walks the lines in the same fixed order, rebuilds
 * the sum and parses each event with the script parser. Both sides must agree byte for byte on
 * what is summed, so a change to the written format needs the same change in the reader.
 */
#include "Recording.h"

#include "DateText.h"
#include "Script.h"
#include "TypedSettings.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <fstream>
#include <string_view>

namespace hostkit {

// Takes and returns the finished CRC, starting from 0. The inversion on the way out is undone on
// the way in, so feeding "ab" and then "c" gives the same sum as feeding "abc" at once.
unsigned crc32Update(unsigned crc, const std::string& bytes) {
    crc = ~crc;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

Recorder::~Recorder() {
    if (file_) std::fclose(file_);
}

void Recorder::put(const std::string& text) {
    // With no file open this does nothing, so event may be called when no recording is being made.
    if (!file_) return;
    crc_ = crc32Update(crc_, text);
    std::fputs(text.c_str(), file_);
    // Each line reaches the file at once, so a session that dies still leaves what it did.
    std::fflush(file_);
}

bool Recorder::open(const std::string& path, long long time, const std::string& date,
                    const std::string& settings) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    // readRecording ties each header line to its line number, so these four must stay in this
    // order.
    put("travun-recording " + std::to_string(kRecordingVersion) + "\n");
    put("time " + std::to_string(time) + "\n");
    put("date " + date + "\n");
    put("settings " + settings + "\n");
    return true;
}

void Recorder::event(long long frame, const std::string& line) {
    put('@' + std::to_string(frame) + " " + line + "\n");
}

void Recorder::finish(long long frames) {
    if (!file_) return;
    char tail[64];
    // Goes around put, because the sum covers only the bytes before this line.
    std::snprintf(tail, sizeof tail, "end %lld %08x\n", frames, crc_);
    std::fputs(tail, file_);
    std::fclose(file_);
    // A second finish, or the destructor, then finds nothing to close.
    file_ = nullptr;
}

namespace {

// A whole number in [lo, hi] that is all of text: no sign but '-', no spaces, no trailing bytes.
bool wholeIn(std::string_view text, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The pointer test refuses trailing bytes, such as "12x", which from_chars alone would read as
    // 12.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

} // namespace

bool readRecording(const std::string& path, Recording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read recording " + path;
        return false;
    }
    // Filled in privately and moved to out at the very end, so an early return leaves the caller's
    // recording alone.
    Recording rec;
    std::string line;
    unsigned crc = 0;
    int n = 0;
    bool ended = false;
    // The frames the replay has run when the current line plays; a recorded frames line adds to it.
    long long reached = 0;
    auto bad = [&](const std::string& why) {
        error = path + ": line " + std::to_string(n) + ": " + why;
        return false;
    };
    const std::string day = std::to_string(kMaxFrames) + " frames (a day)";
    while (std::getline(in, line)) {
        ++n;
        // Even an empty line after the end line is refused.
        if (ended) return bad("text after the end line");
        std::string_view rest(line);
        // Removes the prefix from rest only when it matches, so a failed test leaves rest whole
        // for the next branch.
        auto take = [&rest](std::string_view prefix) {
            if (rest.substr(0, prefix.size()) != prefix) return false;
            rest.remove_prefix(prefix.size());
            return true;
        };
        if (n == 1) {
            long long version = 0;
            if (!take("travun-recording ")) return bad("not a travun recording");
            if (!wholeIn(rest, 0, INT_MAX, version)) return bad("bad version '" + std::string(rest) + "'");
            if (version != kRecordingVersion)
                return bad("recording version " + std::to_string(version) + ", this program reads version " +
                           std::to_string(kRecordingVersion));
        } else if (n == 2 && take("time ")) {
            if (!wholeIn(rest, 0, kMaxRecordedTime, rec.time))
                return bad("bad time: seconds since 1970 from 0 to " + std::to_string(kMaxRecordedTime));
        } else if (n == 3 && take("date ")) {
            kestrel::CalendarDate d;
            if (!parseDate(rest, d))
                return bad("bad date: a day from 1970-01-01 to 9999-12-31, as YYYY-MM-DD");
            rec.date = rest;
        } else if (n == 4 && take("settings ")) {
            rec.settingsJson = rest;
            std::string why;
            if (!parseTypedSettings(rec.settingsJson, rec.settings, why)) return bad("bad settings: " + why);
        } else if (n > 4 && take("@")) {
            std::size_t space = rest.find(' ');
            long long frame = 0;
            if (space == std::string_view::npos || !wholeIn(rest.substr(0, space), 0, LLONG_MAX, frame))
                return bad("bad event frame");
            if (frame > kMaxFrames) return bad("event frame " + std::to_string(frame) + " is beyond " + day);
            // Equal frames are allowed, since several inputs may arrive before the same frame.
            if (!rec.events.empty() && frame < rec.events.back().frame) return bad("events out of order");
            std::string event(rest.substr(space + 1));
            // The line must replay as it was recorded: one script line, as the replay will read it.
            ParseResult parsed = parseScript(event);
            if (!parsed.error.empty())
                return bad("bad event: " + parsed.error.substr(parsed.error.find(':') + 2));
            // An empty event or a bare comment parses without error but gives no command.
            if (parsed.commands.size() != 1) return bad("an event must be one script line");
            reached = std::max(reached, frame);
            // Frames lines push the replay past the recorded frame numbers. After "@10 frames 600"
            // reached is 610; a following "@300 frames 50" keeps 610 and makes it 660.
            if (parsed.commands[0].kind == Command::Frames) reached += parsed.commands[0].count;
            if (reached > kMaxFrames) return bad("the recording runs beyond " + day);
            rec.events.push_back({frame, std::move(event)});
        } else if (n > 4 && take("end ")) {
            std::size_t space = rest.find(' ');
            long long frames = 0;
            unsigned want = 0;
            // Without a space the sum stays empty and hex is false, so the frame count is not
            // looked at.
            std::string_view sum =
                space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            bool hex = sum.size() == 8 &&
                       std::from_chars(sum.data(), sum.data() + 8, want, 16).ptr == sum.data() + 8;
            // Negative counts are let through here so that they get their own message below, after
            // the checksum has been compared.
            if (!hex || !wholeIn(rest.substr(0, space), LLONG_MIN, LLONG_MAX, frames))
                return bad("bad end line");
            // Compared before the count is judged, so a damaged count is reported as damage and
            // not as a bad length.
            if (want != crc) return bad("checksum mismatch: the recording is damaged");
            if (frames < 0) return bad("a negative frame count");
            if (frames > kMaxFrames)
                return bad("the frame count " + std::to_string(frames) + " is beyond " + day);
            if (!rec.events.empty() && frames < rec.events.back().frame)
                return bad("the frame count " + std::to_string(frames) + " ends before the last event");
            rec.frames = frames;
            ended = true;
            // Skips the update below, as the end line is not part of its own sum.
            continue;
        } else {
            return bad("unexpected line");
        }
        // getline dropped the newline, but the recorder summed it.
        crc = crc32Update(crc, line + "\n");
    }
    if (n < 4) {
        ++n;
        return bad("the recording is cut short");
    }
    if (!ended) {
        ++n;
        return bad("no end line: the recording is incomplete");
    }
    out = std::move(rec);
    return true;
}

} // namespace hostkit
