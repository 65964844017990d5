/*
 * Notes each sound under its name when it is first played, then leaves the call and its return
 * value to the silent base class.
 */
#include "played_sounds.h"

#include "kestrel/files.h"

void PlayedSounds::note(const std::string& name) {
    if (!used_.has(UsedArt::Kind::Sound, name))
        used_.add(UsedArt::Kind::Sound, name, kestrel::files::resolve(name));
}

void PlayedSounds::playMusic(const std::string& name, bool loop) {
    note(name);
    NullAudio::playMusic(name, loop);
}

unsigned PlayedSounds::playSound(const std::string& name, bool loop) {
    note(name);
    return NullAudio::playSound(name, loop);
}
