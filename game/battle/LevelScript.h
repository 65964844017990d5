#pragma once
// LevelScript: the fixed wave script of every stage (the survival stage has none). A wave is a
// banner, a list of enemy groups, or the last wave's boss; the wave before the boss either ends the
// wave timer or, in the random-ending stages, may add one more enemy and make itself the last.
#include <vector>

namespace LevelScript {

enum class WaveType {
    enemies,      // its groups, then the next wave
    banner,       // the wave banner; spawns nothing
    timerEnds,    // its groups, then the wave timer stops: the boss comes when the field is clear
    randomEnding, // its groups, then heads: one more `extra` and this is the last wave; tails: timerEnds
    randomBoss,   // one random boss, the last wave
    fixedBoss,    // its groups are the stage's boss (or the twins), the last wave
};

struct Group {
    int number = 0; // the enemy class's number: 1 for Enemy_New1_Animation
    int count = 0;
};

struct Wave {
    WaveType type = WaveType::enemies;
    std::vector<Group> groups;
    int extra = 0; // randomEnding: the number of the one more enemy
};

// Wave 1 is at index 0. Empty for a stage without a script (stage 5, or out of range).
const std::vector<Wave>& stage(int pass, int littlePass);
// The wave of that number, or null when the script has none.
const Wave* wave(int pass, int littlePass, int waveIndex);

// The stage's script as text, one wave per ';' (for the parser and its tests): "B" is the banner,
// "R" the random boss, "2 N1 + N3" groups, "... | end" a wave that ends the timer, "... | or N11" a
// random ending, "boss N21" a fixed boss.
const char* stageText(int pass, int littlePass);
std::vector<Wave> parse(const char* text);

} // namespace LevelScript
