// What a test needs to know of an Ogg Vorbis file: whether every page is whole with a matching
// checksum, and the stream's channels, rate and length from its headers.
#pragma once

#include <filesystem>
#include <string>

struct OggVorbisInfo {
    bool valid = false;
    std::string problem; // why it is not valid
    int channels = 0;
    unsigned rate = 0;
    double seconds = 0;
};

OggVorbisInfo readOggVorbis(const std::filesystem::path& path);
