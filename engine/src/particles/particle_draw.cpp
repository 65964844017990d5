/*
 * Draws the live particles of a system as one textured quad each, in the order they are stored.
 * The texture, source and blend mode are set once and shared, while the corners, size and colour
 * are worked out per particle from its age. Nothing in the particles changes here; moving and
 * ageing them is left to the simulation.
 */
#include "kestrel/particles.h"
#include "kestrel/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrel {
namespace {

constexpr float kRad = std::numbers::pi_v<float> / 180.0f;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Clamps before scaling, so the result always fits a byte; 0.5 becomes 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

} // namespace

void ParticleSystem::draw(Renderer& r, const Affine& world, float opacity) {
    if (particles_.empty()) return;
    // Relative particles live in the parent's space, so they are drawn through the parent's transform.
    const Affine parentWorld = getParent() ? getParent()->toWorldTransform() : Affine::identity();
    const float alpha = std::clamp(opacity, 0.0f, 1.0f);
    DrawQuad q;
    q.texture = drawTexture_;
    q.source = source_;
    q.sourceRotated = sourceRotated_;
    q.label = config_.texture;
    q.additive = config_.blendAdditive;
    for (const Particle& p : particles_) {
        // Grouped particles follow the system's present transform. Free ones use the world
        // transform stored when they were emitted, so they stay behind when the emitter moves.
        const Affine m = p.type == PositionType::Grouped ? world
                         : p.type == PositionType::Free  ? p.frame
                                                         : parentWorld * p.frame;
        // Age 0.5 of life 2 gives t = 0.25, so a size going from 40 to 20 is drawn at 35. A life
        // of 0 counts as finished, which avoids dividing by zero.
        const float t = p.life > 0 ? static_cast<float>(std::clamp(p.age / p.life, 0.0, 1.0)) : 1.0f;
        const float half = lerp(p.startSize, p.endSize, t) / 2;
        // Spin is clockwise, like node rotation.
        const float spin = lerp(p.startSpin, p.endSpin, t) * kRad;
        const float cs = std::cos(spin), sn = std::sin(spin);
        auto corner = [&](float x, float y) {
            return m.apply({p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs});
        };
        q.corners[0] = corner(-half, -half);
        q.corners[1] = corner(half, -half);
        q.corners[2] = corner(half, half);
        q.corners[3] = corner(-half, half);
        q.declaredSize = Size(2 * half, 2 * half);
        q.color = {byte(lerp(p.startColor.r, p.endColor.r, t)), byte(lerp(p.startColor.g, p.endColor.g, t)),
                   byte(lerp(p.startColor.b, p.endColor.b, t)),
                   byte(lerp(p.startColor.a, p.endColor.a, t) * alpha)};
        r.drawQuad(q);
    }
}

} // namespace kestrel
