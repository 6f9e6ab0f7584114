#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/resources/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

/// A value picked uniformly between min and max for each particle (min == max: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

/// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleSpace {
    Local,   ///< particles move with the emitter's object
    World,   ///< particles stay where they were emitted
};

enum class EmitterShape {
    Point,    ///< from the emitter's position, in random directions
    Circle,   ///< from inside a circle of shapeRadius, outwards
    Box,      ///< from inside shapeBoxSize, along the emitter's up (+y)
    Cone,     ///< from inside a disc of shapeRadius, up (+y) within shapeAngle degrees either side
};

/// A 2-D particle effect (snow, hearts, sparkles behind the stage). Particles are born by a rate over time
/// and bursts, live startLifetime seconds, move from startSpeed along the shape's direction under gravity,
/// turn by angularVelocity, and are drawn as quads of startSize world units (the sprite's aspect kept),
/// tinted by startColor (times colour over lifetime when enabled). The simulation runs on game time in
/// OnUpdate, so a time scale of 0 freezes it.
///
/// Deterministic: the particles of a run depend only on randomSeed and the frame deltas, so headless runs
/// (fixed 1/60 s frames) draw the same particles every time. Play() restarts the random sequence.
///
/// Cost: O(live particles) a frame to simulate and draw, one batch when they share the sprite's texture.
class ParticleSystem final : public Renderable {
public:
    struct Particle {
        Vec2 position;          ///< in the simulation space
        Vec2 velocity;          ///< units per second, in the simulation space
        float rotation = 0.0f;  ///< degrees, counter-clockwise
        float angularVelocity = 0.0f;
        float size = 1.0f;      ///< start size, world units (simulation space units when local)
        float lifetime = 1.0f;  ///< seconds
        float age = 0.0f;       ///< seconds
        Color color;            ///< start colour
    };

    // ---- main ----
    /// Length of one cycle, seconds; a non-looping system stops emitting after one.
    float duration = 5.0f;
    bool looping = true;
    /// A looping system starts as if it had already run one cycle.
    bool prewarm = false;
    /// Starts playing by itself before its first frame.
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};       ///< degrees
    FloatRange angularVelocity{0.0f};     ///< degrees per second
    /// The colour every new particle starts with (particles already alive keep theirs).
    Color startColor = Color::White();
    /// Multiplies 9.81 world units/s^2 of downward pull (0: none; negative rises).
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    /// Particles alive at once; emission beyond it is dropped.
    int maxParticles = 1000;

    // ---- emission ----
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // ---- shape ----
    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;              ///< cone: degrees either side of up
    Vec2 shapeBoxSize{1.0f, 1.0f};

    // ---- over lifetime (multipliers of the start values, interpolated linearly with age) ----
    bool colorOverLifetime = false;
    Color colorAtBirth = Color::White();
    Color colorAtDeath{1.0f, 1.0f, 1.0f, 0.0f};
    bool sizeOverLifetime = false;
    float sizeAtBirth = 1.0f;
    float sizeAtDeath = 0.0f;

    // ---- drawing ----
    /// The particle picture; null draws a soft white disc.
    SpritePtr sprite;
    uint32_t randomSeed = 1;

    /// Starts (or resumes) emitting. From a stopped system: time 0, the random sequence restarted, and
    /// one cycle simulated at once when prewarm and looping.
    void Play();
    /// Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    /// Removes every particle (emission goes on if playing).
    void Clear();
    /// Freezes the simulation (Play resumes).
    void Pause();
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count);
    /// Advances the simulation by `seconds` (in steps of at most 1/30 s), as frames would.
    void Simulate(float seconds);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isEmitting() const { return m_emitting; }
    /// Playing, or particles still alive.
    bool isAlive() const { return m_emitting || !m_particles.empty(); }
    size_t particleCount() const { return m_particles.size(); }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// Seconds into the current cycle.
    float time() const { return m_time; }

    /// The colour a particle is drawn with now (start colour times colour over lifetime).
    Color CurrentColor(const Particle& p) const;
    /// The size a particle is drawn with now.
    float CurrentSize(const Particle& p) const;

    void Draw(const DrawContext& ctx) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    /// The next frame while alive and not paused.
    FrameDemand NextFrameDemand() const override
    {
        return !m_paused && isAlive() ? FrameDemand::Next() : FrameDemand::None();
    }

private:
    void Step(float dt);
    void EmitOne();
    float Random01();
    float Sample(const FloatRange& r) { return r.min == r.max ? r.min : math::Lerp(r.min, r.max, Random01()); }
    static std::shared_ptr<Texture> DefaultTexture();

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;      ///< fraction of a particle owed by the rate
    uint64_t m_rng = 0;
};

} // namespace engine
