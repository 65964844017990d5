// The engine's process-wide state put back as a fresh process has it.
#include "fresh_process.h"

#include "kestrel/armature_library.h"
#include "kestrel/audio.h"
#include "kestrel/clock.h"
#include "kestrel/files.h"
#include "kestrel/flipbook.h"
#include "kestrel/input.h"
#include "kestrel/log.h"
#include "kestrel/settings.h"
#include "kestrel/stage.h"
#include "kestrel/texture.h"
#include "kestrel/ui_layout.h"

#include <cstdlib>

namespace fresh_process {

void resetEngine() {
    using namespace kestrel;
    // Reads still under way would post their completions after the stage has been emptied.
    PictureCache::shared().waitUntilIdle();
    // The tree first: nodes going away may still talk to the input, the caches and the audio.
    Stage::shared().reset();
    InputDispatcher::shared().reset();
    ui::LayoutReader::shared().releaseAll();
    ArmatureLibrary::shared().removeAll();
    Flipbooks::shared().removeAll();
    FrameSheets::shared().removeAll();
    PictureCache::shared().removeAll();
    Audio::shared().setBackend(nullptr);
    Settings::shared().reset();
    files::setSearchRoots({});
    Clock::unfix();
    EngineRandom::seed(EngineRandom::kStartSeed);
    log::setSink(nullptr);
    log::forgetWarnings();
    // The C library's generators (the game's lrand48 stream, and rand) as the C library starts them.
    unsigned short start[3] = {0, 0, 0};
    seed48(start);
    std::srand(1);
}

} // namespace fresh_process
