/*
 * Plays no sound but keeps book: backend calls such as load, play, stop, pause and volume are
 * appended to events_, then applied to a small model of one music track and a map of live voices.
 * Nothing ends by itself, so finishMusic and finishSound act out a natural end and log nothing.
 * Queries read either the log or the model.
 */
#include "kestrel/audio.h"

#include "kestrel/files.h"

namespace kestrel {

void RecordingAudio::log(Kind kind, const std::string& name, unsigned id, bool loop, float volume) {
    events_.push_back(Event{kind, name, id, loop, volume});
}

// The name goes into both sets: locate then finds it, yet loadMusic and loadSound return false for
// that exact string.
void RecordingAudio::addUndecodable(const std::string& name) {
    existing_.insert(name);
    undecodable_.insert(name);
}

std::string RecordingAudio::locate(const std::string& name) {
    // A known name comes back unchanged and the disk is not consulted. With allExist_ set this
    // holds for every name.
    if (existing_.count(name) || allExist_) return name;
    return files::resolve(name);
}

void RecordingAudio::finishMusic() {
    // A looping track has no natural end, and a paused one cannot reach it.
    if (!musicLoop_ && musicState_ == MusicState::Playing) musicState_ = MusicState::Stopped;
}

void RecordingAudio::finishSound(unsigned id) {
    auto it = voices_.find(id);
    // Unknown ids are ignored, and a looping or paused voice stays in the map.
    if (it != voices_.end() && !it->second.loop && !it->second.paused) voices_.erase(it);
}

std::vector<RecordingAudio::Event> RecordingAudio::eventsOf(Kind kind) const {
    std::vector<Event> out;
    for (const auto& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> RecordingAudio::playedSounds() const {
    std::vector<std::string> out;
    // A play that was refused is logged with id 0, so it shows up in eventsOf but not here.
    for (const auto& e : events_)
        if (e.kind == Kind::PlayEffect && e.id != 0) out.push_back(e.name);
    return out;
}

std::vector<unsigned> RecordingAudio::activeSounds() const {
    std::vector<unsigned> out;
    for (const auto& [id, voice] : voices_)
        out.push_back(id);
    return out;
}

bool RecordingAudio::isSoundPaused(unsigned id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused;
}

bool RecordingAudio::loadMusic(const std::string& path) {
    log(Kind::LoadMusic, path);
    return !undecodable_.count(path);
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    log(Kind::PlayMusic, path, 0, loop);
    music_ = path;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
}

void RecordingAudio::stopMusic() {
    log(Kind::StopMusic);
    musicState_ = MusicState::Stopped;
}

void RecordingAudio::pauseMusic() {
    log(Kind::PauseMusic);
    // The call is logged in any state, but only playing music becomes paused. Stopped music
    // therefore cannot be brought back by resumeMusic.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingAudio::resumeMusic() {
    log(Kind::ResumeMusic);
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void RecordingAudio::setMusicVolume(float volume) {
    log(Kind::MusicVolume, {}, 0, false, volume);
    musicVolume_ = volume;
}

bool RecordingAudio::loadSound(const std::string& path) {
    log(Kind::LoadEffect, path);
    return !undecodable_.count(path);
}

void RecordingAudio::unloadSound(const std::string& path) {
    log(Kind::UnloadEffect, path);
    // Unloading also ends the voices started from this path, looping and paused ones included.
    std::erase_if(voices_, [&](const auto& entry) { return entry.second.name == path; });
}

unsigned RecordingAudio::playSound(const std::string& path, bool loop) {
    unsigned id = 0;
    // Paused voices count towards the limit. With a limit of 2 and two voices held, a third play
    // returns 0, adds no voice and uses up no id.
    if (voices_.size() < voiceLimit_) {
        if (++lastId_ == 0) ++lastId_;
        id = lastId_;
        voices_[id] = Voice{path, loop, false};
    }
    // Logged after the choice, so that the event carries the id handed out, or 0.
    log(Kind::PlayEffect, path, id, loop);
    return id;
}

void RecordingAudio::stopSound(unsigned id) {
    log(Kind::StopEffect, {}, id);
    voices_.erase(id);
}

void RecordingAudio::stopAllSounds() {
    log(Kind::StopAllEffects);
    voices_.clear();
}

// Touches only the voices held now: one started afterwards begins unpaused.
void RecordingAudio::pauseAllSounds() {
    log(Kind::PauseAllEffects);
    for (auto& [id, voice] : voices_)
        voice.paused = true;
}

void RecordingAudio::resumeAllSounds() {
    log(Kind::ResumeAllEffects);
    for (auto& [id, voice] : voices_)
        voice.paused = false;
}

void RecordingAudio::setSoundVolume(float volume) {
    log(Kind::EffectsVolume, {}, 0, false, volume);
    effectsVolume_ = volume;
}

} // namespace kestrel
