#include "kestrel/audio.h"

#include "kestrel/files.h"

namespace kestrel {

AudioBackend::~AudioBackend() = default;

std::string AudioBackend::locate(const std::string& name) { return files::resolve(name); }

unsigned NullAudio::playSound(const std::string&, bool) {
    if (++lastId_ == 0) ++lastId_; // 0 means "nothing played", so skip it on wrap-around
    return lastId_;
}

} // namespace kestrel
