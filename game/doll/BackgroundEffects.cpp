#include "game/doll/BackgroundEffects.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ResourceStore.h"
#include "game/catalogue/Const.h"
#include "game/doll/SpecialEffectModifier.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

using engine::Color;
using engine::EmitterShape;
using engine::FloatRange;

/// The authored look of one effect. Emitters stand at `emitterY` (the top edge for what falls, the bottom
/// edge for what rises, the centre for what hangs in the air); speeds are along the emitter's up, so a
/// negative speed falls.
struct EffectRecipe {
    std::string_view name;
    std::string_view picture;     ///< under "Effects/"
    Color defaultColor;
    EmitterShape shape;
    float emitterY;
    float coneAngle;              ///< degrees either side of the emitter's up (cone)
    FloatRange speed;             ///< units per second
    FloatRange lifetime;          ///< seconds
    FloatRange size;              ///< world units
    FloatRange angularVelocity;   ///< degrees per second
    float rate;                   ///< particles per second
    float endAlpha;               ///< alpha multiplier at the end of a particle's life (fades out)
    float startSizeScale;         ///< size multiplier at birth (grows to 1); 1: constant size
};

constexpr float TOP = BackgroundEffects::EFFECT_AREA.y * 0.5f + 0.5f;   // just above the view
constexpr float BOTTOM = -TOP;                                          // just below it

constexpr std::array<EffectRecipe, 10> EFFECTS = {{
    {"Snow", "snowflake", {1.0f, 1.0f, 1.0f, 0.9f}, EmitterShape::Cone, TOP, 12.0f, {-1.3f, -0.7f}, {14.0f, 20.0f},
     {0.15f, 0.4f}, {-40.0f, 40.0f}, 7.0f, 0.3f, 1.0f},
    {"Hearts", "heart", {1.0f, 0.42f, 0.62f, 0.9f}, EmitterShape::Cone, BOTTOM, 10.0f, {0.6f, 1.1f}, {15.0f, 22.0f},
     {0.3f, 0.6f}, {-10.0f, 10.0f}, 2.5f, 0.0f, 1.0f},
    {"Sparkles", "sparkle", {1.0f, 0.93f, 0.55f, 1.0f}, EmitterShape::Box, 0.0f, 0.0f, {0.05f, 0.25f}, {2.0f, 3.5f},
     {0.2f, 0.45f}, {-30.0f, 30.0f}, 5.0f, 0.0f, 0.3f},
    {"Bubbles", "bubble", {0.7f, 0.9f, 1.0f, 0.8f}, EmitterShape::Cone, BOTTOM, 8.0f, {0.5f, 1.0f}, {17.0f, 26.0f},
     {0.25f, 0.7f}, {0.0f, 0.0f}, 2.0f, 0.4f, 1.0f},
    {"Petals", "petal", {1.0f, 0.68f, 0.8f, 0.95f}, EmitterShape::Cone, TOP, 25.0f, {-0.9f, -0.5f}, {18.0f, 26.0f},
     {0.25f, 0.45f}, {-90.0f, 90.0f}, 3.5f, 0.5f, 1.0f},
    {"Stars", "star", {1.0f, 0.88f, 0.35f, 1.0f}, EmitterShape::Cone, TOP, 35.0f, {-2.4f, -1.4f}, {7.0f, 11.0f},
     {0.2f, 0.45f}, {-120.0f, 120.0f}, 1.5f, 0.0f, 1.0f},
    {"Notes", "note", {0.5f, 0.53f, 0.84f, 0.9f}, EmitterShape::Cone, BOTTOM, 15.0f, {0.5f, 0.9f}, {16.0f, 24.0f},
     {0.25f, 0.4f}, {-20.0f, 20.0f}, 2.0f, 0.0f, 1.0f},
    {"Fireflies", "glow", {1.0f, 0.95f, 0.6f, 0.9f}, EmitterShape::Box, 0.0f, 0.0f, {0.05f, 0.2f}, {3.0f, 5.0f},
     {0.25f, 0.5f}, {0.0f, 0.0f}, 9.0f, 0.0f, 0.4f},
    {"Leaves", "leaf", {0.95f, 0.6f, 0.35f, 0.95f}, EmitterShape::Cone, TOP, 30.0f, {-0.8f, -0.45f}, {18.0f, 26.0f},
     {0.25f, 0.45f}, {-80.0f, 80.0f}, 3.0f, 0.5f, 1.0f},
    {"Confetti", "confetti", {1.0f, 0.78f, 0.86f, 1.0f}, EmitterShape::Cone, TOP, 30.0f, {-1.6f, -0.9f}, {9.0f, 14.0f},
     {0.12f, 0.22f}, {-180.0f, 180.0f}, 6.0f, 0.4f, 1.0f},
}};

const EffectRecipe* FindRecipe(std::string_view name)
{
    auto it = std::find_if(EFFECTS.begin(), EFFECTS.end(), [name](const EffectRecipe& e) { return e.name == name; });
    return it == EFFECTS.end() ? nullptr : &*it;
}

} // namespace

engine::GameObject* BackgroundEffects::Build(std::string_view name, engine::GameObject* parent)
{
    const EffectRecipe* recipe = FindRecipe(name);
    if (!recipe) {
        engine::Log::Error("{0} is not a background effect", name);
        return nullptr;
    }
    engine::GameObject* root = engine::GameObject::Create(recipe->name, parent);
    auto* modifier = root->AddComponent<SpecialEffectModifier>();
    modifier->defaultColor = recipe->defaultColor;
    // The particles follow the effect's colour. The modifier owns the subscription: both die with the root.
    modifier->onColorChange.Subscribe(modifier, &SpecialEffectModifier::SetParticleColor).Release();

    engine::GameObject* emitter = engine::GameObject::Create("Particles", root);
    emitter->transform().SetLocalPosition({0.0f, recipe->emitterY, 0.0f});
    auto* particles = emitter->AddComponent<engine::ParticleSystem>();
    particles->sortingOrder = SORTING_ORDER;
    const std::string picture = fmt::format("Effects/{0}", recipe->picture);
    particles->sprite = engine::App::Current().resources().LoadSprite(picture);
    if (!particles->sprite) engine::Log::Warning("Effect picture {0} is missing; drawing soft discs", picture);
    particles->startColor = recipe->defaultColor;
    particles->shape = recipe->shape;
    particles->shapeRadius = EFFECT_AREA.x * 0.6f;   // a little wider than the view, so edges fill too
    particles->shapeAngle = recipe->coneAngle;
    particles->shapeBoxSize = EFFECT_AREA;
    particles->startSpeed = recipe->speed;
    particles->startLifetime = recipe->lifetime;
    particles->startSize = recipe->size;
    particles->startRotation = {0.0f, 360.0f};
    particles->angularVelocity = recipe->angularVelocity;
    particles->rateOverTime = recipe->rate;
    particles->duration = recipe->lifetime.max;   // one cycle outlives every particle: prewarm starts full
    particles->looping = true;
    particles->prewarm = true;
    particles->maxParticles = static_cast<int>(recipe->rate * recipe->lifetime.max) + 16;
    particles->colorOverLifetime = recipe->endAlpha < 1.0f;
    particles->colorAtBirth = Color::White();
    particles->colorAtDeath = {1.0f, 1.0f, 1.0f, recipe->endAlpha};
    particles->sizeOverLifetime = recipe->startSizeScale != 1.0f;
    particles->sizeAtBirth = recipe->startSizeScale;
    particles->sizeAtDeath = 1.0f;
    return root;
}

void BackgroundEffects::RegisterTemplates()
{
    for (const std::string_view name : NAMES) {
        const std::string path = fmt::format("{0}/{1}", Const::PATH_BACKGROUND_EFFECTS, name);
        const std::string owned(name);
        engine::ResourceStore::RegisterTemplate(path, [owned](engine::GameObject* parent) {
            return BackgroundEffects::Build(owned, parent);
        });
    }
}

} // namespace game
