// Particle systems: deterministic with a seed, start colour for new particles, emission by rate and bursts.
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Runs emitters inside a TestApp and checks how many particles live, where they are and what
// colour they have after a chosen number of frames or seconds. Most tests set the public fields
// first and then advance the app, so the settings hold from the first simulated step. This helper
// gives the shared settings, with ranges for speed, lifetime and rotation, so that the seed
// decides what each particle gets. Tests that count exactly replace those ranges or build their
// own emitter with fixed values.
ParticleSystem* MakeSystem(const char* name, uint32_t seed = 7)
{
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    ps->randomSeed = seed;
    ps->startSpeed = {1.0f, 3.0f};
    ps->startLifetime = {0.5f, 2.0f};
    ps->startRotation = {0.0f, 360.0f};
    ps->rateOverTime = 30.0f;
    return ps;
}

TEST(ParticleSystem, SameSeedAndFramesGiveTheSameParticles)
{
    TestApp t;
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    ParticleSystem* other = MakeSystem("Other", 8);
    // One app steps all three systems through the same frames, so the seed is the only emitter
    // setting that differs.
    t.Frames(45);
    // More than 10 particles keeps the loop from passing on nothing, and the equal count checked
    // next makes it valid to index b with a's indices.
    ASSERT_GT(a->particleCount(), 10u);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (size_t i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position) << i;
        EXPECT_EQ(a->particles()[i].rotation, b->particles()[i].rotation) << i;
    }
    EXPECT_NE(a->particles()[0].position, other->particles()[0].position) << "another seed, other particles";
    // Play() from stopped restarts the sequence: the first particle comes back.
    const auto first = a->particles()[0];
    a->Stop(true);
    a->Play();
    t.Frames(45);
    EXPECT_EQ(a->particles()[0].velocity, first.velocity);
}

TEST(ParticleSystem, StartColourAppliesToParticlesBornAfterIt)
{
    TestApp t;
    ParticleSystem* ps = MakeSystem("Hearts");
    // Outlasts the frames run here, so no particle dies and every index below `before` still names
    // a red one.
    ps->startLifetime = 10.0f;
    ps->startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    t.Frames(10);
    const size_t before = ps->particleCount();
    ASSERT_GT(before, 0u);
    ps->startColor = {0.0f, 0.0f, 1.0f, 1.0f};
    t.Frames(10);
    ASSERT_GT(ps->particleCount(), before);
    // Relies on new particles being appended behind the older ones.
    for (size_t i = 0; i < ps->particleCount(); ++i) {
        const Color expected = i < before ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
        EXPECT_EQ(ps->particles()[i].color, expected) << "particle " << i;
    }
    // Colour over lifetime multiplies the start colour as a particle ages.
    ps->colorOverLifetime = true;
    // White to transparent white leaves the red, green and blue alone and fades only alpha: at 2.5
    // s of a 10 s life it would be 0.75.
    ps->colorAtBirth = {1, 1, 1, 1};
    ps->colorAtDeath = {1, 1, 1, 0};
    const auto& oldest = ps->particles()[0];
    EXPECT_NEAR(ps->CurrentColor(oldest).a, 1.0f - oldest.age / oldest.lifetime, 1e-5f);
}

TEST(ParticleSystem, EmitsByRateAndBurstsUpToItsLimit)
{
    TestApp t;
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0.0f;
    // Nothing dies during the test, so the live count equals the total emitted so far.
    ps->startLifetime = 100.0f;
    ps->duration = 1.0f;
    // The fields read as time, count, cycles and interval. One pass of the 1 s duration therefore
    // gives 5 + 2 * 3 = 11 particles.
    ps->bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 3, 2, 0.25f}};
    ps->maxParticles = 1000;
    t.AdvanceSeconds(0.1);
    EXPECT_EQ(ps->particleCount(), 5u) << "the burst at 0 s";
    // The clock is now at 0.8 s, past the last burst of this pass but short of the loop at 1.0 s.
    t.AdvanceSeconds(0.7);
    EXPECT_EQ(ps->particleCount(), 11u) << "plus two cycles of 3 at 0.5 s and 0.75 s";
    // At 1.3 s the second pass has fired its first burst only; its next one is due at 1.5 s.
    t.AdvanceSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 16u) << "the cycle loops: 5 more at 1.0 s";

    auto* capped = GameObject::Create("Capped")->AddComponent<ParticleSystem>();
    capped->rateOverTime = 600.0f;
    capped->startLifetime = 100.0f;
    capped->maxParticles = 20;
    // Half a second at 600 per second asks for 300 particles, far above the limit of 20.
    t.AdvanceSeconds(0.5);
    EXPECT_EQ(capped->particleCount(), 20u);

    auto* rate = GameObject::Create("Rate")->AddComponent<ParticleSystem>();
    rate->rateOverTime = 12.0f;
    rate->startLifetime = 100.0f;
    t.AdvanceSeconds(1.0);
    // The tolerance of one allows for a particle falling due right at the end of the last frame.
    EXPECT_NEAR(static_cast<double>(rate->particleCount()), 12.0, 1.0);
}

TEST(ParticleSystem, StopClearAndLifetimes)
{
    TestApp t;
    ParticleSystem* ps = MakeSystem("Snow");
    // A fixed lifetime replaces the helper's range, so the 0.6 s run after Stop outlasts even the
    // youngest particle.
    ps->startLifetime = 0.5f;
    t.Frames(20);
    ASSERT_GT(ps->particleCount(), 0u);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isAlive()) << "stopping lets the living particles finish";
    t.AdvanceSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    t.Frames(10);
    EXPECT_GT(ps->particleCount(), 0u);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isEmitting()) << "Clear keeps emitting";
    // A time scale of 0 freezes the simulation (game time).
    t.Frames(5);
    const size_t frozen = ps->particleCount();
    // The emitter is still switched on here, so the count holds because the frames carry no game
    // time, not because emission ended.
    t->time().SetTimeScale(0.0f);
    t.Frames(5);
    EXPECT_EQ(ps->particleCount(), frozen);
}

TEST(ParticleSystem, PrewarmStartsAsIfOneCycleHadRun)
{
    TestApp t;
    auto* ps = GameObject::Create("Warm")->AddComponent<ParticleSystem>();
    ps->prewarm = true;
    ps->looping = true;
    ps->duration = 2.0f;
    // Longer than the 2 s cycle, so none of the prewarmed particles has died: 10 per second for 2
    // s leaves about 20 after a single frame.
    ps->startLifetime = 5.0f;
    ps->rateOverTime = 10.0f;
    t.Frame();
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 20.0, 1.0);
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhereTheyWereBorn)
{
    TestApp t;
    ParticleSystem* local = MakeSystem("Local");
    ParticleSystem* world = MakeSystem("World");
    world->simulationSpace = ParticleSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        // With no speed and a point shape a particle is born exactly at the emitter, and with a
        // rate of 0 Emit is the only source. The move comes after Emit, and no frame is run in
        // between.
        ps->startSpeed = 0.0f;
        ps->startLifetime = 10.0f;
        ps->shape = EmitterShape::Point;
        ps->rateOverTime = 0.0f;
        ps->Emit(1);
        ps->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(local->particles()[0].position, (Vec2{0, 0})) << "stored relative to the emitter, which moved";
    EXPECT_EQ(world->particles()[0].position, (Vec2{0, 0})) << "stored where it was born";
    // The emitter now stands at x = 3, so a new world-space particle starts there while the first
    // one keeps its place.
    world->Emit(1);
    EXPECT_EQ(world->particles()[1].position, (Vec2{3, 0}));
}

} // namespace
} // namespace engine::test
