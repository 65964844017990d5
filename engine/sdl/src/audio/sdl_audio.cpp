#include "kestrel_sdl/sdl_audio.h"

#include "kestrel/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <climits>
#include <cmath>
#include <map>

namespace kestrel_sdl {
namespace {
const char* const kTag = "audio";
// Ids pack (generation, channel); the generation wraps before the packed value can overflow.
constexpr unsigned kGenerations = UINT_MAX / SdlAudio::kChannels;
// SDL_mixer has one global mixer: a second instance would close it under the first one.
bool mixerTaken = false;

int mixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
} // namespace

struct SdlAudio::Impl {
    std::map<std::string, Mix_Music*> music;
    std::map<std::string, Mix_Chunk*> chunks;
    // Per channel: how many plays it has started, and the chunk of the latest one. A play's id
    // carries the generation, so once a channel is reused the old id no longer matches it.
    std::array<unsigned, kChannels> generation{};
    std::array<Mix_Chunk*, kChannels> chunkOn{};

    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks)
            Mix_FreeChunk(chunk);
        for (auto& [path, track] : music)
            Mix_FreeMusic(track);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerTaken = false;
    }

    // The channel that id was handed out for, or -1 when that play is over.
    int channelOf(unsigned id) const {
        if (id == 0) return -1;
        int ch = static_cast<int>((id - 1) % kChannels);
        unsigned gen = (id - 1) / kChannels;
        if (generation[ch] != gen || !Mix_Playing(ch)) return -1;
        return ch;
    }
};

std::unique_ptr<kestrel::AudioBackend> SdlAudio::open() {
    if (mixerTaken) {
        kestrel::log::warn(kTag, "the mixer is already open, playing silence");
        return std::make_unique<kestrel::NullAudio>();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        kestrel::log::warn(kTag, "no audio device, playing silence: %s", SDL_GetError());
        return std::make_unique<kestrel::NullAudio>();
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        kestrel::log::warn(kTag, "no OGG decoder: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        kestrel::log::warn(kTag, "cannot open the mixer, playing silence: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<kestrel::NullAudio>();
    }
    Mix_AllocateChannels(kChannels);
    mixerTaken = true;
    // Owned at once; the constructor is private so every instance has an open mixer.
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::make_unique<Impl>()));
}

SdlAudio::SdlAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlAudio::~SdlAudio() = default;

bool SdlAudio::isSoundPlaying(unsigned id) const { return impl_->channelOf(id) >= 0; }

bool SdlAudio::loadMusic(const std::string& path) {
    if (impl_->music.count(path)) return true;
    Mix_Music* track = Mix_LoadMUS(path.c_str());
    if (!track) {
        kestrel::log::warn(kTag, "%s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    impl_->music[path] = track;
    return true;
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!loadMusic(path)) return;
    if (Mix_PlayMusic(impl_->music[path], loop ? -1 : 0) < 0)
        kestrel::log::warn(kTag, "%s: %s", path.c_str(), Mix_GetError());
}

void SdlAudio::stopMusic() { Mix_HaltMusic(); }
void SdlAudio::pauseMusic() { Mix_PauseMusic(); }
void SdlAudio::resumeMusic() { Mix_ResumeMusic(); }
bool SdlAudio::musicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
void SdlAudio::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

bool SdlAudio::loadSound(const std::string& path) {
    if (impl_->chunks.count(path)) return true;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        kestrel::log::warn(kTag, "%s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    impl_->chunks[path] = chunk;
    return true;
}

void SdlAudio::unloadSound(const std::string& path) {
    auto it = impl_->chunks.find(path);
    if (it == impl_->chunks.end()) return;
    for (int ch = 0; ch < kChannels; ++ch) {
        if (impl_->chunkOn[ch] != it->second) continue;
        Mix_HaltChannel(ch);
        impl_->chunkOn[ch] = nullptr;
    }
    Mix_FreeChunk(it->second);
    impl_->chunks.erase(it);
}

unsigned SdlAudio::playSound(const std::string& path, bool loop) {
    if (!loadSound(path)) return 0;
    Mix_Chunk* chunk = impl_->chunks[path];
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0; // every channel busy: this one is dropped
    unsigned gen = (impl_->generation[ch] + 1) % kGenerations;
    impl_->generation[ch] = gen;
    impl_->chunkOn[ch] = chunk;
    return gen * kChannels + static_cast<unsigned>(ch) + 1;
}

void SdlAudio::stopSound(unsigned id) {
    int ch = impl_->channelOf(id);
    if (ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudio::stopAllSounds() { Mix_HaltChannel(-1); }
void SdlAudio::pauseAllSounds() { Mix_Pause(-1); }
void SdlAudio::resumeAllSounds() { Mix_Resume(-1); }
void SdlAudio::setSoundVolume(float volume) { Mix_Volume(-1, mixVolume(volume)); }

} // namespace kestrel_sdl
