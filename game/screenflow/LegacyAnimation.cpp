/*
 * Plays keyed clips onto the UI element of its own object. Each clip has a state; Play makes one
 * state advance on game time, while a state enabled by hand keeps whatever time its owner sets.
 * The late update advances, wraps and applies enabled states in the order they were added, each
 * blending over the values left by those before it.
 */
#include "game/screenflow/LegacyAnimation.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Kiln::View {

void LegacyAnimation::AddClip(AnimationClipPtr clip)
{
    if (!clip) return;
    for (auto& state : m_states) {
        if (state.name() == clip->name) {
            // Replacing in place keeps pointers from GetState valid, but speed, weight, modes and
            // time return to their defaults.
            state = AnimationState(std::move(clip));
            return;
        }
    }
    m_states.push_back(AnimationState(std::move(clip)));
}

AnimationState* LegacyAnimation::GetState(std::string_view name)
{
    for (auto& state : m_states)
        if (state.name() == name) return &state;
    return nullptr;
}

bool LegacyAnimation::Play(std::string_view name)
{
    AnimationState* target = GetState(name);
    // An unknown name returns before anything is stopped, so the running clip carries on.
    if (!target) return false;
    for (auto& state : m_states) {
        state.enabled = false;
        state.m_advancing = false;
    }
    target->time = 0.0f;
    target->enabled = true;
    target->m_advancing = true;
    return true;
}

void LegacyAnimation::Stop()
{
    for (auto& state : m_states) {
        state.enabled = false;
        state.m_advancing = false;
        state.time = 0.0f;
    }
}

bool LegacyAnimation::isPlaying() const
{
    for (const auto& state : m_states)
        if (state.enabled && state.m_advancing) return true;
    return false;
}

void LegacyAnimation::Sample()
{
    for (const auto& state : m_states)
        if (state.enabled) Apply(state);
}

void LegacyAnimation::OnLateUpdate()
{
    const float delta = engine::App::Current().time().deltaTime();
    for (auto& state : m_states) {
        if (!state.enabled) continue;
        bool ends = false;
        if (state.m_advancing) {
            state.time += delta * state.speed;
            const float length = state.length();
            if (state.time >= length) {
                switch (state.wrapMode) {
                // Looping keeps the overshoot: time 2.3 in a clip of length 2 continues at 0.3. A
                // zero length would make fmod return NaN, hence the guard.
                case AnimationState::WrapMode::Loop: state.time = length > 0.0f ? std::fmod(state.time, length) : 0.0f; break;
                case AnimationState::WrapMode::ClampForever: state.time = length; break;
                case AnimationState::WrapMode::Once: state.time = length; ends = true; break;
                }
            }
        }
        // Applied before a finished clip is disabled, so its last pose, at exactly the clip's
        // length, reaches the element.
        Apply(state);
        if (ends) {
            state.enabled = false;
            state.m_advancing = false;
        }
    }
}

void LegacyAnimation::Apply(const AnimationState& state)
{
    auto* rect = GetComponent<engine::RectTransform>();
    const float w = std::fmin(std::fmax(state.weight, 0.0f), 1.0f);
    const bool additive = state.blendMode == AnimationState::BlendMode::Additive;
    // With current 10, sample 20 and weight 0.5, blending gives 15. Additive mode with a curve
    // starting at 5 adds half of 15 and gives 17.5.
    auto mix = [&](float current, const AnimationCurve& curve) {
        const float sampled = curve.Evaluate(state.time);
        if (additive) return current + (sampled - curve.Evaluate(0.0f)) * w;
        return current + (sampled - current) * w;
    };
    for (const auto& binding : state.clip()->bindings) {
        switch (binding.property) {
        case AnimatedProperty::AnchoredPositionX:
            if (rect) rect->anchoredPosition.x = mix(rect->anchoredPosition.x, binding.curve);
            break;
        case AnimatedProperty::AnchoredPositionY:
            if (rect) rect->anchoredPosition.y = mix(rect->anchoredPosition.y, binding.curve);
            break;
        case AnimatedProperty::ScaleX: {
            engine::Vec3 s = transform().localScale();
            s.x = mix(s.x, binding.curve);
            transform().SetLocalScale(s);
            break;
        }
        case AnimatedProperty::ScaleY: {
            engine::Vec3 s = transform().localScale();
            s.y = mix(s.y, binding.curve);
            transform().SetLocalScale(s);
            break;
        }
        case AnimatedProperty::GroupAlpha: {
            auto* group = GetComponent<engine::CanvasGroup>();
            // The group is created on first use, so a clip can key alpha on an object that has
            // none.
            if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
            group->alpha = mix(group->alpha, binding.curve);
            break;
        }
        }
    }
}

} // namespace Kiln::View
