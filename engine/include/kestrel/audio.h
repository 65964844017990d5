#pragma once
// Audio: the game-facing facade (one music track plus sound effects with ids) over a swappable
// back end. The facade owns name lookup, on-demand loading, the missing-file rule and volume
// clamping, so every back end behaves alike; a back end only mixes what it is handed.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kestrel {

// Mixer primitives. Paths are already resolved and loaded by the facade before any play call.
class AudioBackend {
public:
    virtual ~AudioBackend();

    // Full path of an asset name, "" when no such file exists. Default: files::resolve.
    virtual std::string locate(const std::string& name);

    // false when the file cannot be decoded.
    virtual bool loadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Audible now: started, not paused, not run to its end.
    virtual bool musicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0; // [0, 1]

    virtual bool loadSound(const std::string& path) = 0;
    // Stops the effect's voices first.
    virtual void unloadSound(const std::string& path) = 0;
    // A non-zero id unique to this play, or 0 when no voice is free.
    virtual unsigned playSound(const std::string& path, bool loop) = 0;
    // Ids that ended, were stopped or were never handed out are ignored.
    virtual void stopSound(unsigned id) = 0;
    virtual void stopAllSounds() = 0;
    virtual void pauseAllSounds() = 0;
    virtual void resumeAllSounds() = 0;
    virtual void setSoundVolume(float volume) = 0; // [0, 1]
};

// Silence that keeps the bookkeeping: ids are handed out and music "plays" until stopped, so
// the game runs the same on a machine without an audio device.
class NullAudio : public AudioBackend {
public:
    bool loadMusic(const std::string&) override { return true; }
    void playMusic(const std::string&, bool) override { musicOn_ = true; }
    void stopMusic() override { musicOn_ = false; }
    void pauseMusic() override { musicOn_ = false; }
    void resumeMusic() override { musicOn_ = true; }
    bool musicPlaying() const override { return musicOn_; }
    void setMusicVolume(float) override {}
    bool loadSound(const std::string&) override { return true; }
    void unloadSound(const std::string&) override {}
    unsigned playSound(const std::string&, bool) override;
    void stopSound(unsigned) override {}
    void stopAllSounds() override {}
    void pauseAllSounds() override {}
    void resumeAllSounds() override {}
    void setSoundVolume(float) override {}

private:
    bool musicOn_ = false;
    unsigned lastId_ = 0;
};

class Audio {
public:
    static Audio& shared();

    // Replaces the back end (nullptr: silence) and starts afresh: nothing loaded, volumes 1.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void preloadMusic(const std::string& name);
    // Replaces the current track; a missing or undecodable track leaves the music stopped.
    void playMusic(const std::string& name, bool loop = true);
    void stopMusic();
    void pauseMusic();
    // Only resumes a track that pauseMusic paused while it was playing.
    void resumeMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume); // clamped to [0, 1]
    float musicVolume() const { return musicVolume_; }

    void preloadSound(const std::string& name);
    // Loads on demand. Returns 0 (and plays nothing) for a missing or undecodable file.
    unsigned playSound(const std::string& name, bool loop = false);
    void stopSound(unsigned id); // 0 and stale ids are harmless
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    void setSoundVolume(float volume); // clamped to [0, 1]
    float soundVolume() const { return effectsVolume_; }
    void unloadSound(const std::string& name);

private:
    Audio();
    enum class Kind { Music, Effect };
    // Resolved and loaded path of name, "" when it cannot be played (logged once per name).
    std::string ready(const std::string& name, Kind kind);

    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::string> paths_; // name -> resolved path ("" when missing)
    std::set<std::string> loadedMusic_, loadedEffects_, undecodable_;
    bool musicPausedByUs_ = false;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
};

// Test back end: an ordered log of every request and a simulated mixer state to inspect.
class RecordingAudio : public AudioBackend {
public:
    enum class Kind {
        LoadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        LoadEffect,
        UnloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        EffectsVolume,
    };
    struct Event {
        Kind kind;
        std::string name; // what the back end was given: the name itself for declared names
        unsigned id = 0;
        bool loop = false;
        float volume = 0.0f;
        bool operator==(const Event&) const = default;
    };
    enum class MusicState { Stopped, Playing, Paused };

    // Which names exist. Declared names win; otherwise all exist or files::resolve decides.
    void setAllExist(bool all) { allExist_ = all; }
    void addExisting(const std::string& name) { existing_.insert(name); }
    // The name exists but fails to decode.
    void addUndecodable(const std::string& name);
    // How many voices may sound at once (default: unlimited).
    void setVoiceLimit(std::size_t n) { voiceLimit_ = n; }

    // Simulated endings: the track or a non-looping effect ran out by itself.
    void finishMusic();
    void finishSound(unsigned id);

    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> eventsOf(Kind kind) const;
    void clearEvents() { events_.clear(); }
    std::vector<std::string> playedSounds() const; // started effects, in order
    std::vector<unsigned> activeSounds() const;    // ids still sounding or paused, ascending
    bool isSoundActive(unsigned id) const { return voices_.count(id) > 0; }
    bool isSoundPaused(unsigned id) const;
    MusicState musicState() const { return musicState_; }
    const std::string& currentMusic() const { return music_; }
    bool musicLoops() const { return musicLoop_; }
    float appliedMusicVolume() const { return musicVolume_; }
    float appliedSoundVolume() const { return effectsVolume_; }

    std::string locate(const std::string& name) override;
    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool musicPlaying() const override { return musicState_ == MusicState::Playing; }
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
    struct Voice {
        std::string name;
        bool loop = false;
        bool paused = false;
    };
    void log(Kind kind, const std::string& name = {}, unsigned id = 0, bool loop = false, float volume = 0);

    bool allExist_ = false;
    std::set<std::string> existing_, undecodable_;
    std::size_t voiceLimit_ = static_cast<std::size_t>(-1);
    std::vector<Event> events_;
    std::map<unsigned, Voice> voices_;
    unsigned lastId_ = 0;
    MusicState musicState_ = MusicState::Stopped;
    std::string music_;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f, effectsVolume_ = 1.0f;
};

} // namespace kestrel
