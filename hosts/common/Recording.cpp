#include "Recording.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace hostkit {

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
    std::snprintf(tail, sizeof tail, "end %lld %08x\n", frames, crc_);
    std::fputs(tail, file_);
    std::fclose(file_);
    file_ = nullptr;
}

bool readRecording(const std::string& path, Recording& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read recording " + path;
        return false;
    }
    std::string line;
    unsigned crc = 0;
    int n = 0;
    bool ended = false;
    auto bad = [&](const std::string& why) {
        error = path + ": line " + std::to_string(n) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        if (ended) return bad("text after the end line");
        if (n == 1) {
            int version = 0;
            if (std::sscanf(line.c_str(), "travun-recording %d", &version) != 1)
                return bad("not a travun recording");
            if (version != kRecordingVersion)
                return bad("recording version " + std::to_string(version) + ", this program reads version " +
                           std::to_string(kRecordingVersion));
        } else if (line.rfind("time ", 0) == 0 && n == 2) {
            char* end = nullptr;
            out.time = std::strtoll(line.c_str() + 5, &end, 10);
            if (!end || *end) return bad("bad time");
        } else if (line.rfind("date ", 0) == 0 && n == 3) {
            out.date = line.substr(5);
        } else if (line.rfind("settings ", 0) == 0 && n == 4) {
            out.settingsJson = line.substr(9);
        } else if (line.rfind("@", 0) == 0 && n > 4) {
            char* end = nullptr;
            long long frame = std::strtoll(line.c_str() + 1, &end, 10);
            if (!end || *end != ' ' || frame < 0) return bad("bad event frame");
            if (!out.events.empty() && frame < out.events.back().frame) return bad("events out of order");
            out.events.push_back({frame, std::string(end + 1)});
        } else if (line.rfind("end ", 0) == 0 && n > 4) {
            long long frames = 0;
            unsigned want = 0;
            char extra;
            if (std::sscanf(line.c_str(), "end %lld %8x%c", &frames, &want, &extra) != 2)
                return bad("bad end line");
            if (want != crc) return bad("checksum mismatch: the recording is damaged");
            out.frames = frames;
            ended = true;
            continue;
        } else {
            return bad("unexpected line");
        }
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
    return true;
}

} // namespace hostkit
