#include "kestrel/clock.h"
#include "kestrel/particles.h"
#include "kestrel/stage.h"
#include "particles/picture_lookup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrel {
namespace {

constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
// Slack for sums of frame times: 60 frames of 1/60 s make a second, not a hair less.
constexpr double kTimeEpsilon = 1e-6;
// Likewise for particles owed: six frames at 10 a second owe one particle, not 0.9999999.
constexpr double kCountEpsilon = 1e-6;

// Uniform in [-1, 1); the engine's own stream, never the game's lrand48.
float spread() { return EngineRandom::range(-1.0f, 1.0f); }
float varied(float base, float var) { return base + var * spread(); }
float channel(float base, float var) { return std::clamp(varied(base, var), 0.0f, 1.0f); }
ColorF variedColor(const ColorF& c, const ColorF& var) {
    return {channel(c.r, var.r), channel(c.g, var.g), channel(c.b, var.b), channel(c.a, var.a)};
}

} // namespace

Ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    ParticleConfig config;
    if (!loadParticleConfig(file, config)) return nullptr;
    return fromConfig(config);
}

Ptr<ParticleSystem> ParticleSystem::fromConfig(const ParticleConfig& config) {
    return Ptr<ParticleSystem>(new ParticleSystem(config));
}

ParticleSystem::ParticleSystem(const ParticleConfig& config) { setConfig(config); }

void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    config_.totalParticles = std::clamp(config_.totalParticles, 0, kMaxParticles);
    setTotalParticles(config_.totalParticles);
    resolveTexture();
}

bool ParticleSystem::resolveTexture() {
    particles_detail::PictureRef ref = particles_detail::findPicture(config_.texture, "particles");
    drawTexture_ = ref.texture;
    source_ = ref.source;
    sourceRotated_ = ref.rotated;
    return ref.found;
}

bool ParticleSystem::setTexture(const std::string& name) {
    config_.texture = name;
    // Resolved even when empty, to forget the old picture.
    return resolveTexture() || name.empty();
}

void ParticleSystem::setTotalParticles(int n) {
    config_.totalParticles = std::clamp(n, 0, kMaxParticles);
    if (particles_.size() > static_cast<std::size_t>(config_.totalParticles))
        particles_.resize(static_cast<std::size_t>(config_.totalParticles));
}

void ParticleSystem::restart() {
    active_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
    emitted_ = 0;
    particles_.clear();
}

void ParticleSystem::stopEmitting() {
    active_ = false;
    emitCarry_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    startUpdates();
}

void ParticleSystem::update(float) {
    float scale = Stage::shared().getTimeScale();
    simulate(scale > 0 ? static_cast<double>(Stage::kFrameSeconds) * scale : 0.0);
}

void ParticleSystem::simulate(double dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    age(dt);
    // A frame that starts before the duration has run out emits its whole share.
    if (active_ && config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) stopEmitting();
    if (active_) {
        const double rate = std::isfinite(config_.emissionRate) ? std::max(0.0f, config_.emissionRate) : 0.0;
        emitCarry_ += rate * dt;
        double due = std::floor(emitCarry_ + kCountEpsilon);
        emitCarry_ = std::max(0.0, emitCarry_ - due);
        // Particles owed while the pool is full are not kept for later: that would come out as a burst.
        double room = static_cast<double>(config_.totalParticles) - static_cast<double>(particles_.size());
        auto count = static_cast<std::size_t>(std::clamp(due, 0.0, std::max(0.0, room)));
        if (count > 0) {
            const Affine toParent = toParentTransform();
            const Affine toWorld = toWorldTransform();
            for (std::size_t i = 0; i < count; ++i)
                emit(toWorld, toParent);
        }
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ + kTimeEpsilon >= config_.duration) stopEmitting();
    }
    // Last: this may free the system once the frame ends.
    if (config_.autoRemoveOnFinish && isFinished() && getParent()) removeFromParent();
}

void ParticleSystem::age(double dt) {
    const Vec2 gravity = config_.gravity;
    const Vec2 centre = config_.sourcePosition;
    const auto step = static_cast<float>(dt);
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age + kTimeEpsilon >= p.life) continue;
        // Radial and tangential pushes are about the emission centre.
        Vec2 radial = p.pos - centre;
        if (float len = radial.length(); len > 0) radial = radial * (1.0f / len);
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.velocity += accel * step;
        p.pos += p.velocity * step;
    }
    // Stable, so older particles keep drawing beneath newer ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age + kTimeEpsilon >= p.life; });
}

void ParticleSystem::emit(const Affine& toWorld, const Affine& toParent) {
    const ParticleConfig& c = config_;
    Particle p;
    p.type = c.positionType;
    p.frame = p.type == PositionType::Free       ? toWorld
              : p.type == PositionType::Relative ? toParent
                                                 : Affine::identity();
    // Every particle draws the same numbers in the same order, whatever its settings.
    p.pos = c.sourcePosition + Vec2(c.positionVar.x * spread(), c.positionVar.y * spread());
    float angle = varied(c.angle, c.angleVar) * kRad;
    float speed = varied(c.speed, c.speedVar);
    p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    p.radialAccel = varied(c.radialAccel, c.radialAccelVar);
    p.tangentialAccel = varied(c.tangentialAccel, c.tangentialAccelVar);
    p.life = std::max(0.0f, varied(c.life, c.lifeVar));
    p.age = 0;
    p.startSize = std::max(0.0f, varied(c.startSize, c.startSizeVar));
    p.endSize = std::max(0.0f, varied(c.endSize, c.endSizeVar));
    p.startSpin = varied(c.startSpin, c.startSpinVar);
    p.endSpin = varied(c.endSpin, c.endSpinVar);
    p.startColor = variedColor(c.startColor, c.startColorVar);
    p.endColor = variedColor(c.endColor, c.endColorVar);
    particles_.push_back(p);
    ++emitted_;
}

} // namespace kestrel
