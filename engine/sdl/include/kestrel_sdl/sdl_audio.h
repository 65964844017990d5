#pragma once
// Desktop audio back end on SDL2_mixer: one streamed music track plus a pool of effect channels.
// Opening falls back to silence when no audio device can be had (headless machines, CI).
#include "kestrel/audio.h"

#include <memory>

namespace kestrel_sdl {

class SdlAudio : public kestrel::AudioBackend {
public:
    static constexpr int kChannels = 32;

    // An SdlAudio when the device opens, else a kestrel::NullAudio (the reason is logged). Only
    // one can be open at a time: to replace it, install nullptr first, then the new one.
    static std::unique_ptr<kestrel::AudioBackend> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Whether the play behind id is still sounding or paused.
    bool isSoundPlaying(unsigned id) const;

    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool musicPlaying() const override;
    void setMusicVolume(float volume) override;
    bool loadSound(const std::string& path) override;
    void unloadSound(const std::string& path) override;
    unsigned playSound(const std::string& path, bool loop) override;
    void stopSound(unsigned id) override;
    void stopAllSounds() override;
    void pauseAllSounds() override;
    void resumeAllSounds() override;
    void setSoundVolume(float volume) override;

private:
    struct Impl;
    explicit SdlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace kestrel_sdl
