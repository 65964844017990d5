// Particle files: the configuration parsed, then a system made from it and run for a few frames.
#include "fuzz_support.h"

#include "kestrel/particles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginInput();
    using namespace kestrel;
    ParticleConfig config;
    if (!parseParticleConfig(std::string(fuzz::asText(data, size)), "particles/fuzz.plist", config)) return 0;
    Ptr<ParticleSystem> system = ParticleSystem::fromConfig(config);
    if (!system) return 0;
    for (int f = 0; f < 10; ++f)
        system->simulate(1.0 / 60);
    return 0;
}
