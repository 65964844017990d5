#pragma once
// A silent audio back end that notes every sound the game starts (effects and music), each with the
// file the search roots give its name. It is handed names, not files, so a sound that no root holds
// still reaches it when played (and is noted as found nowhere) instead of being dropped unheard.
#include "used_art.h"

#include "kestrel/audio.h"

class PlayedSounds : public kestrel::NullAudio {
public:
    explicit PlayedSounds(UsedArt& used) : used_(used) {}
    std::string locate(const std::string& name) override { return name; }
    void playMusic(const std::string& name, bool loop) override;
    unsigned playSound(const std::string& name, bool loop) override;

private:
    void note(const std::string& name);
    UsedArt& used_;
};
