/*
 * Simulates particles and draws them as rotated quads through the painter. Each update runs Step,
 * which ages and moves the living, removes the expired and then emits by rate and by bursts;
 * Play's prewarm and Simulate drive the same Step. EmitOne creates each particle in the emitter's
 * frame. World-space particles are converted there once, while local ones are converted at each
 * Draw and so follow the emitter.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Painter.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float GRAVITY = 9.81f;             // world units per second squared at gravityModifier 1
constexpr float MAX_STEP = 1.0f / 30.0f;     // longest single simulation step (prewarm, Simulate)
constexpr int DEFAULT_TEXTURE_SIZE = 32;

// Counter-clockwise for positive degrees with y up: (1, 0) turned by 90 gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees)
{
    if (degrees == 0.0f) return v;
    const float r = degrees * math::DEG2RAD;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
} // namespace

std::shared_ptr<Texture> ParticleSystem::DefaultTexture()
{
    // A white disc with a soft rim, made once per process; each renderer uploads it on first use.
    static const std::shared_ptr<Texture> texture = [] {
        auto t = std::make_shared<Texture>(DEFAULT_TEXTURE_SIZE, DEFAULT_TEXTURE_SIZE);
        const float c = DEFAULT_TEXTURE_SIZE * 0.5f;
        for (int y = 0; y < DEFAULT_TEXTURE_SIZE; ++y) {
            uint8_t* row = t->pixels() + y * t->pitch();
            for (int x = 0; x < DEFAULT_TEXTURE_SIZE; ++x) {
                // Measured from the pixel's centre and scaled so that 1 is the disc's edge.
                const float dx = (x + 0.5f - c) / c, dy = (y + 0.5f - c) / c;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Solid up to 0.6 of the radius, then a linear fade: at d = 0.9 the alpha is 0.25,
                // stored as 64. The corners lie beyond 1 and clamp to 0.
                const float alpha = d <= 0.6f ? 1.0f : math::Clamp01((1.0f - d) / 0.4f);
                row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
                row[x * 4 + 3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
            }
        }
        t->MarkDirty();
        return t;
    }();
    return texture;
}

float ParticleSystem::Random01()
{
    // xorshift64*: small, fast and the same on every platform (std distributions are not).
    m_rng ^= m_rng >> 12;
    m_rng ^= m_rng << 25;
    m_rng ^= m_rng >> 27;
    const uint64_t x = m_rng * 0x2545F4914F6CDD1DULL;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(x >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play()
{
    // A system already playing only resumes; its time, carry and random state go on.
    if (m_playing) {
        m_paused = false;
        return;
    }
    m_playing = true;
    m_paused = false;
    m_emitting = true;
    m_time = 0.0f;
    m_emitCarry = 0.0f;
    // Seeding at each fresh start makes the random sequence repeat for the same randomSeed. The +
    // 1 keeps seed 0 from giving state 0, which xorshift can never leave.
    m_rng = (static_cast<uint64_t>(randomSeed) + 1) * 0x9E3779B97F4A7C15ULL;
    if (m_rng == 0) m_rng = 1;
    // Must come last, as Step needs the emitting flag and seed set above. The whole cycle is
    // simulated within this call.
    if (prewarm && looping && duration > 0.0f) Simulate(duration);
}

void ParticleSystem::Stop(bool clear)
{
    m_emitting = false;
    m_paused = false;
    if (clear) m_particles.clear();
    // With particles left, the system stays playing until Step has seen the last one expire.
    if (m_particles.empty()) m_playing = false;
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Pause()
{
    if (m_playing) m_paused = true;
}

void ParticleSystem::Emit(int count)
{
    // Covers a burst requested before Play has seeded the generator.
    if (m_rng == 0) m_rng = (static_cast<uint64_t>(randomSeed) + 1) * 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds)
{
    while (seconds > 0.0f) {
        // 0.05 seconds becomes one step of 1/30 and one of about 0.0167; zero or negative input
        // does nothing.
        const float dt = std::min(seconds, MAX_STEP);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::OnStart()
{
    if (playOnAwake && !m_playing) Play();
}

void ParticleSystem::OnUpdate()
{
    if (m_paused || !isAlive()) return;
    // The frame's time goes in as a single step; MAX_STEP does not apply here.
    Step(App::Current().time().deltaTime());
}

void ParticleSystem::EmitOne()
{
    // At the limit the new particle is simply dropped, not postponed.
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Vec2 pos, dir{0.0f, 1.0f};
    switch (shape) {
    case EmitterShape::Point: {
        dir = Rotate({1.0f, 0.0f}, Random01() * 360.0f);
        break;
    }
    case EmitterShape::Circle: {
        // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
        // radius. Without it they would crowd the centre.
        const float r = shapeRadius * std::sqrt(Random01());
        dir = Rotate({1.0f, 0.0f}, Random01() * 360.0f);
        // The same direction serves position and velocity, so particles fly outward for a positive
        // speed.
        pos = dir * r;
        break;
    }
    case EmitterShape::Box: {
        // dir keeps its starting value, so these particles leave along the emitter's up axis.
        pos = {(Random01() - 0.5f) * shapeBoxSize.x, (Random01() - 0.5f) * shapeBoxSize.y};
        break;
    }
    case EmitterShape::Cone: {
        pos = {(Random01() * 2.0f - 1.0f) * shapeRadius, 0.0f};
        // shapeAngle is the half angle: 25 spreads directions from -25 to +25 degrees around up.
        dir = Rotate({0.0f, 1.0f}, (Random01() * 2.0f - 1.0f) * shapeAngle);
        break;
    }
    }
    Particle p;
    p.velocity = dir * Sample(startSpeed);
    p.rotation = Sample(startRotation);
    p.angularVelocity = Sample(angularVelocity);
    p.size = Sample(startSize);
    // The floor keeps age / lifetime from dividing by zero.
    p.lifetime = std::max(Sample(startLifetime), 1e-3f);
    p.color = startColor;
    p.position = pos;
    if (simulationSpace == ParticleSpace::World && gameObject()) {
        const Transform& t = transform();
        const Vec3 scale = t.lossyScale();
        const float rot = t.rotation();
        p.position = Affine2D::TRS(t.position().xy(), rot, {scale.x, scale.y}).Apply(pos);
        // Velocity is turned but not scaled, so the emitter's scale changes where particles start
        // and how large they are, not their speed.
        p.velocity = Rotate(p.velocity, rot);
        p.rotation += rot;
        p.size *= std::fabs(scale.x);
    }
    m_particles.push_back(p);
}

void ParticleSystem::Step(float dt)
{
    if (dt <= 0.0f) return;

    // Age and move what is alive. Gravity pulls down the world; in local space that direction is turned
    // into the emitter's frame.
    Vec2 gravity{0.0f, -GRAVITY * gravityModifier};
    if (simulationSpace == ParticleSpace::Local && gameObject() && gravityModifier != 0.0f)
        gravity = Rotate(gravity, -transform().rotation());
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so a particle moves with this step's gravity already
        // included.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removing the expired before emitting frees their places under maxParticles. Particles born
    // below are first aged in the next step.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());

    if (m_emitting) {
        const float from = m_time;
        float to = m_time + dt;
        auto burstsIn = [this](float a, float b) {   // bursts due in [a, b) of a cycle
            for (const ParticleBurst& burst : bursts)
                for (int c = 0; c < std::max(burst.cycles, 1); ++c) {
                    // Time 0.5, interval 0.2 and three cycles fire at 0.5, 0.7 and 0.9. The
                    // half-open range keeps a burst on the boundary between two steps from firing
                    // twice.
                    const float at = burst.time + c * burst.interval;
                    if (at >= a && at < b) Emit(burst.count);
                }
        };
        // The fraction is carried over: at rate 20 and dt 0.02 the carry runs 0.4, 0.8, 1.2, so
        // the third step emits one particle and keeps 0.2.
        m_emitCarry += std::max(rateOverTime, 0.0f) * dt;
        const int byRate = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(byRate);
        for (int i = 0; i < byRate; ++i) EmitOne();

        if (duration > 0.0f && to >= duration) {
            burstsIn(from, duration);
            if (looping) {
                // With duration 2, a step from 1.9 to 2.1 checks bursts in 1.9..2 and then in
                // 0..0.1. The fmod keeps the time inside the cycle even when a step is longer than
                // it.
                to = std::fmod(to - duration, duration);
                burstsIn(0.0f, to);
            } else {
                to = duration;
                m_emitting = false;
            }
        } else {
            burstsIn(from, to);
        }
        m_time = to;
    }
    // A looping emitter that is briefly empty is still emitting and so goes on playing.
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const
{
    if (!colorOverLifetime) return p.color;
    const Color k = Color::Lerp(colorAtBirth, colorAtDeath, math::Clamp01(p.age / p.lifetime));
    // The gradient multiplies the birth colour, so a white gradient leaves it unchanged.
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const
{
    if (!sizeOverLifetime) return p.size;
    return p.size * math::Lerp(sizeAtBirth, sizeAtDeath, math::Clamp01(p.age / p.lifetime));
}

void ParticleSystem::Draw(const DrawContext& ctx)
{
    if (m_particles.empty()) return;
    const Transform& t = transform();
    Affine2D toWorld;
    float extraRotation = 0.0f, sizeScale = 1.0f;
    if (simulationSpace == ParticleSpace::Local) {
        const Vec3 scale = t.lossyScale();
        extraRotation = t.rotation();
        toWorld = Affine2D::TRS(t.position().xy(), extraRotation, {scale.x, scale.y});
        sizeScale = std::fabs(scale.x);
    }
    const bool hasSprite = sprite && sprite->texture && sprite->rect.width > 0 && sprite->rect.height > 0;
    // A particle's size is its height; a 64x32 sprite at size 1 is drawn 2 wide and 1 high.
    const float aspect = hasSprite ? static_cast<float>(sprite->rect.width) / static_cast<float>(sprite->rect.height) : 1.0f;
    // The painter may hold the raw pointer after this function returns; the static in
    // DefaultTexture keeps the texture alive until then.
    const std::shared_ptr<Texture> fallback = hasSprite ? nullptr : DefaultTexture();
    static constexpr Vec2 FULL_UV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const Rect& v = ctx.visibleWorld;

    for (const Particle& p : m_particles) {
        const Color color = CurrentColor(p);
        if (color.a <= 0.0f) continue;
        const Vec2 centre = simulationSpace == ParticleSpace::Local ? toWorld.Apply(p.position) : p.position;
        const float hh = CurrentSize(p) * sizeScale * 0.5f;
        const float hw = hh * aspect;
        // Just over the square root of 2, so the circle encloses the quad at any rotation. Half
        // sizes 2 and 1 give a reach of about 2.83, while the corners lie at 2.24.
        const float reach = (hw > hh ? hw : hh) * 1.4143f;
        if (centre.x + reach < v.x || centre.x - reach > v.xMax() || centre.y + reach < v.y || centre.y - reach > v.yMax())
            continue;
        const float rot = p.rotation + extraRotation;
        const Vec2 corners[4] = {centre + Rotate({-hw, -hh}, rot), centre + Rotate({hw, -hh}, rot),
                                 centre + Rotate({hw, hh}, rot), centre + Rotate({-hw, hh}, rot)};
        if (hasSprite)
            ctx.painter.DrawSprite(*sprite, corners, color);
        else
            ctx.painter.DrawQuad(fallback.get(), corners, FULL_UV, color);
    }
}

} // namespace engine
