// The sound files the game's code asks for, read from its sources: every ".ogg" string literal, with
// the bare names of the preload list placed under sound1/sound/ and "%d" formats expanded.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

struct GameSoundNames {
    std::set<std::string> names;             // paths under the asset root, e.g. "sound1/bg/UIBg.ogg"
    std::vector<std::string> unknownFormats; // "%d" formats with no known range of numbers
    int bareNames = 0;                       // literals without a folder (the preload list)
};

GameSoundNames gameSoundNames(const std::filesystem::path& sourceDir);
