#pragma once
#include "engine/core/Component.h"
#include "game/screenflow/AnimationClip.h"

#include <string>
#include <string_view>
#include <deque>

namespace Kiln::View {

/// The playback state of one clip on a LegacyAnimation player.
class AnimationState {
public:
    enum class WrapMode { Once, Loop, ClampForever };
    enum class BlendMode { Blend, Additive };

    const AnimationClipPtr& clip() const { return m_clip; }
    const std::string& name() const { return m_clip->name; }
    /// Clip seconds.
    float length() const { return m_clip->length; }

    /// An enabled state is sampled into the pose every frame (late update), at its time.
    bool enabled = false;
    /// Playback speed: clip seconds per second. Used by the player's own Play and by hand-driven players.
    float speed = 1.0f;
    /// 0..1: how much of the sampled pose replaces the current one (Blend mode).
    float weight = 1.0f;
    WrapMode wrapMode = WrapMode::Once;
    /// Additive adds the clip's change from its first key to the current values.
    BlendMode blendMode = BlendMode::Blend;
    /// Clip seconds.
    float time = 0.0f;
    /// time / length (0 for an empty clip).
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
    void SetNormalizedTime(float t) { time = t * length(); }

private:
    friend class LegacyAnimation;
    explicit AnimationState(AnimationClipPtr clip) : m_clip(std::move(clip)) {}
    AnimationClipPtr m_clip;
    bool m_advancing = false;   ///< started by LegacyAnimation::Play: time advances by itself (game time)
};

/// A minimal legacy clip player for the UI element on its own object: keyed anchored position, scale and
/// group alpha. Clips are added by name; each has one AnimationState.
///
/// Play(name) runs one clip on game time (the others stop) and disables it at its end (Once) or wraps it.
/// States can also be driven by hand: enable one, set its time each frame; the player samples every enabled
/// state into the pose in its late update, after every OnUpdate, so a time set in an update shows that
/// frame. Sample() applies the pose now. Cost: one curve evaluation per keyed property of each enabled state.
class LegacyAnimation final : public engine::Component {
public:
    /// Adds (or replaces) a clip under its name.
    void AddClip(AnimationClipPtr clip);
    /// The state of the named clip; null when there is none. Stays valid while the player lives.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    size_t clipCount() const { return m_states.size(); }

    /// Plays the named clip from its start on game time, stopping the others. False when there is no such clip.
    bool Play(std::string_view name);
    /// Stops every clip: disabled, time 0.
    void Stop();
    /// True while a clip started by Play runs.
    bool isPlaying() const;
    /// Applies the pose of every enabled state now.
    void Sample();

protected:
    void OnLateUpdate() override;

private:
    void Apply(const AnimationState& state);
    std::deque<AnimationState> m_states;   // deque: states stay put when clips are added
};

} // namespace Kiln::View
