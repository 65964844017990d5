/*
 * Plays music and effects by name through an exchangeable backend. Playing or preloading passes
 * through ready, which turns the name into a path, loads the file once for its kind and gives an
 * empty path on failure. The caches and the pause flag describe the current backend, so they are
 * reset when it is replaced.
 */
#include "kestrel/audio.h"

#include "kestrel/files.h"
#include "kestrel/log.h"

#include <algorithm>

namespace kestrel {
namespace {
const char* const kTag = "audio";

float clamp01(float v) {
    // NaN counts as silence, so a bad setting can never blow the mixer up.
    if (!(v > 0.0f)) return 0.0f;
    return std::min(v, 1.0f);
}
} // namespace

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<NullAudio>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Null installs the silent backend, so backend_ is never null and the other methods call it
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudio>();
    paths_.clear();
    loadedMusic_.clear();
    loadedEffects_.clear();
    undecodable_.clear();
    musicPausedByUs_ = false;
    musicVolume_ = effectsVolume_ = 1.0f;
    backend_->setMusicVolume(musicVolume_);
    backend_->setSoundVolume(effectsVolume_);
}

std::string Audio::ready(const std::string& name, Kind kind) {
    // Lookups are cached: effects fire many times a second and each resolve touches the disk.
    auto found = paths_.find(name);
    // An empty result is cached too, so a missing sound is not searched for again until the
    // backend changes.
    if (found == paths_.end()) found = paths_.emplace(name, backend_->locate(name)).first;
    const std::string& path = found->second;
    if (path.empty()) {
        log::warnOnce(kTag, "missing sound: " + name);
        return {};
    }
    // Shared by both kinds: a path that failed to load as music is refused as an effect as well.
    if (undecodable_.count(path)) return {};
    auto& loaded = kind == Kind::Music ? loadedMusic_ : loadedEffects_;
    if (loaded.count(path)) return path;
    bool ok = kind == Kind::Music ? backend_->loadMusic(path) : backend_->loadSound(path);
    if (!ok) {
        undecodable_.insert(path);
        log::warnOnce(kTag, "cannot decode sound: " + name);
        return {};
    }
    loaded.insert(path);
    return path;
}

void Audio::preloadMusic(const std::string& name) { ready(name, Kind::Music); }

void Audio::playMusic(const std::string& name, bool loop) {
    musicPausedByUs_ = false;
    std::string path = ready(name, Kind::Music);
    if (path.empty()) {
        // A track that cannot be loaded still ends the one before it.
        backend_->stopMusic();
        return;
    }
    backend_->playMusic(path, loop);
}

void Audio::stopMusic() {
    musicPausedByUs_ = false;
    backend_->stopMusic();
}

void Audio::pauseMusic() {
    // Only music that was playing sets the flag, so resumeMusic does not restart music that had
    // stopped before the pause.
    if (!backend_->musicPlaying()) return;
    backend_->pauseMusic();
    musicPausedByUs_ = true;
}

void Audio::resumeMusic() {
    if (!musicPausedByUs_) return;
    musicPausedByUs_ = false;
    backend_->resumeMusic();
}

bool Audio::isMusicPlaying() const { return backend_->musicPlaying(); }

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clamp01(volume);
    backend_->setMusicVolume(musicVolume_);
}

void Audio::preloadSound(const std::string& name) { ready(name, Kind::Effect); }

unsigned Audio::playSound(const std::string& name, bool loop) {
    std::string path = ready(name, Kind::Effect);
    // 0 means that nothing was started, and stopSound ignores it, so callers may pass the result
    // on unchecked.
    return path.empty() ? 0 : backend_->playSound(path, loop);
}

void Audio::stopSound(unsigned id) {
    if (id != 0) backend_->stopSound(id);
}

void Audio::stopAllSounds() { backend_->stopAllSounds(); }
void Audio::pauseAllSounds() { backend_->pauseAllSounds(); }
void Audio::resumeAllSounds() { backend_->resumeAllSounds(); }

void Audio::setSoundVolume(float volume) {
    effectsVolume_ = clamp01(volume);
    backend_->setSoundVolume(effectsVolume_);
}

void Audio::unloadSound(const std::string& name) {
    auto found = paths_.find(name);
    // Acts only on a file loaded as an effect. The path stays cached, so the next playSound loads
    // the file again without a new lookup.
    if (found == paths_.end() || !loadedEffects_.erase(found->second)) return;
    backend_->unloadSound(found->second);
}

} // namespace kestrel
