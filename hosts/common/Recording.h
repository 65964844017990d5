#pragma once
// Session recordings: everything needed to play a session again bit for bit. A recording is a text
// file (assets/FORMATS.md, "Session recordings"):
//   travun-recording 1
//   time <seconds since 1970>
//   date <YYYY-MM-DD>
//   settings <one JSON line: the settings folder's content at the start, as `dump settings` prints it>
//   @<frame> <script line>      one per input, in order; the line is delivered before that frame runs
//   end <frames run> <crc32 of every byte before this line, 8 hex digits>
#include "kestrel/settings.h"

#include <cstdio>
#include <string>
#include <vector>

namespace hostkit {

inline constexpr int kRecordingVersion = 1;
// The last second of the year 9999: a clock beyond it is damage, not a time.
inline constexpr long long kMaxRecordedTime = 253402300799;

struct RecordedEvent {
    long long frame = 0;
    std::string line;
};

struct Recording {
    long long time = 0;
    std::string date;
    std::string settingsJson;
    std::vector<kestrel::Settings::Entry> settings; // settingsJson as read and checked
    std::vector<RecordedEvent> events;
    long long frames = 0;
};

// Reads and checks a whole recording (its settings line and every event included) without touching
// any state; on failure returns false with a message naming the line, and out is left as it was.
bool readRecording(const std::string& path, Recording& out, std::string& error);

class Recorder {
public:
    ~Recorder();
    bool open(const std::string& path, long long time, const std::string& date,
              const std::string& settingsJson);
    bool isOpen() const { return file_ != nullptr; }
    void event(long long frame, const std::string& line);
    // Writes the closing line; a recording without it is refused as incomplete.
    void finish(long long frames);

private:
    void put(const std::string& text);
    std::FILE* file_ = nullptr;
    unsigned crc_ = 0;
};

unsigned crc32Update(unsigned crc, const std::string& bytes);

} // namespace hostkit
