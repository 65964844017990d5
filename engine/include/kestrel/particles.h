#pragma once
// ParticleSystem: a node that emits, moves and draws many short-lived pictures (smoke, sparks,
// flames, sparkles) as described by a particle file (our own JSON format, see assets/FORMATS.md).
#include "kestrel/geometry.h"
#include "kestrel/node.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

// A colour with float channels in [0, 1], so variances and fades interpolate smoothly.
struct ColorF {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const ColorF&) const = default;
};

enum class ParticlePositionType {
    Free,     // particles stay where they were emitted in the world, whatever moves afterwards
    Relative, // particles stay where they were emitted in the parent's space (they follow the parent)
    Grouped,  // particles move with the emitter
};

// Everything a particle file says. Angles in degrees, counter-clockwise from the emitter's +x axis
// (90 is up); times in seconds, distances in points. "Var" members spread a value by +/- that much.
struct ParticleConfig {
    static constexpr float kForever = -1;

    std::string texture; // picture name (see ParticleSystem::setTexture); "" draws plain quads
    int totalParticles = 0;
    float emissionRate = 0; // particles per second
    float duration = kForever;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0; // degrees clockwise
    ColorF startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    Vec2 sourcePosition; // emission centre in the emitter's space
    Vec2 positionVar;
    bool blendAdditive = false;
    bool autoRemoveOnFinish = false;
    ParticlePositionType positionType = ParticlePositionType::Free;
};

// Reads a particle file. The name is looked up as given, then under "particles/". False when the
// file is missing, not JSON or not a particle file (logged once); wrongly typed members read as 0.
bool loadParticleConfig(const std::string& file, ParticleConfig& out);
// The same from text already read; `file` names it in the log and places a relative texture.
bool parseParticleConfig(const std::string& json, const std::string& file, ParticleConfig& out);

class ParticleSystem : public Node {
public:
    using PositionType = ParticlePositionType;
    static constexpr float kForever = ParticleConfig::kForever;
    // Hard ceiling on totalParticles, so a bad file cannot ask for millions.
    static constexpr int kMaxParticles = 10000;

    // Null when the file is missing or malformed (logged once). The system is active at once.
    static Ptr<ParticleSystem> create(const std::string& file);
    static Ptr<ParticleSystem> fromConfig(const ParticleConfig& config);
    std::string className() const override { return "ParticleSystem"; }

    // Starts emitting from the beginning of its duration; live particles are dropped.
    void restart();
    // Stops emitting; live particles run out their lives.
    void stopEmitting();
    // Emitting (false once stopped or once the duration has run out).
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    // When set, the system removes itself from its parent once finished.
    void setRemoveWhenDone(bool on) { config_.autoRemoveOnFinish = on; }
    bool removesWhenDone() const { return config_.autoRemoveOnFinish; }

    // Affects particles emitted from now on.
    void setPositionType(PositionType t) { config_.positionType = t; }
    PositionType getPositionType() const { return config_.positionType; }
    void setAngle(float deg) { config_.angle = deg; }
    float getAngle() const { return config_.angle; }
    void setAngleVar(float deg) { config_.angleVar = deg; }
    float getAngleVar() const { return config_.angleVar; }
    // Seconds of emission counted from the last reset; kForever for no end.
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    // Most particles alive at once; lowering it drops the newest extras at once.
    void setTotalParticles(int n);
    int getTotalParticles() const { return config_.totalParticles; }
    // A loaded sheet frame of that name, else a picture file (as given, then under "particles/").
    // False when neither exists: the name is kept and drawn as a placeholder (logged once).
    bool setTexture(const std::string& name);
    const std::string& getTexture() const { return config_.texture; }
    void setBlendAdditive(bool on) { config_.blendAdditive = on; }
    bool isBlendAdditive() const { return config_.blendAdditive; }
    void setGravity(Vec2 g) { config_.gravity = g; }
    void setSpeed(float s, float var = 0) { config_.speed = s, config_.speedVar = var; }
    void setLife(float s, float var = 0) { config_.life = s, config_.lifeVar = var; }
    void setPositionVar(Vec2 v) { config_.positionVar = v; }
    const ParticleConfig& getConfig() const { return config_; }
    // Replaces every parameter (live particles keep theirs); the texture is looked up as by setTexture.
    void setConfig(const ParticleConfig& config);

    std::size_t getParticleCount() const { return particles_.size(); }
    // Particles emitted since creation or the last reset.
    std::uint64_t getEmittedCount() const { return emitted_; }

    void onEnter() override;
    // One frame: advances by the frame time times the stage's time scale (not the dt handed in, which
    // is unscaled), so particles slow down and freeze with the rest of the game.
    void update(float dt) override;
    // Advances the simulation by `seconds` (the per-frame update calls this).
    void simulate(double seconds);
    void draw(Renderer& r, const Affine& world, float opacity) override;

protected:
    explicit ParticleSystem(const ParticleConfig& config);

private:
    struct Particle {
        Vec2 pos;      // in the emitter's space at emission
        Vec2 velocity; // points per second, same space
        float radialAccel, tangentialAccel;
        float startSize, endSize;
        float startSpin, endSpin;
        ColorF startColor, endColor;
        double age, life;
        // Emitter space at emission -> world (Free) or parent space (Relative); unused when Grouped.
        Affine frame;
        PositionType type;
    };
    bool resolveTexture();
    void emit(const Affine& toWorld, const Affine& toParent);
    void age(double seconds);

    ParticleConfig config_;
    std::vector<Particle> particles_;
    double emitCarry_ = 0; // fraction of a particle owed to the next frame
    double elapsed_ = 0;
    std::uint64_t emitted_ = 0;
    bool active_ = true;
    // Drawing data of the texture, found once when the texture changes.
    Rect source_;
    bool sourceRotated_ = false;
    std::string drawTexture_;
};

} // namespace kestrel
