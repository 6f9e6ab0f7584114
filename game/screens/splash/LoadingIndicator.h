#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

/// The loading overlay's animation: while its object is active, the overlay's look (dim, spinner and
/// label, under one canvas group) stays fully transparent for `showDelay` seconds and then fades in over
/// `fadeSeconds`, so an answer that comes quickly does not flash; the spinner turns all the while. Both run
/// on the real-time clock, so a paused or sped-up game does not stop or hurry them. Each activation starts
/// over. The overlay blocks taps from the frame it is switched on whatever the alpha: a transparent
/// raycast target still catches them. Main thread; one alpha write and one rotation write a frame.
class LoadingIndicator final : public engine::Component {
public:
    /// Seconds of real time before anything shows.
    float showDelay = 0.25f;
    /// Seconds of the fade-in that follows.
    float fadeSeconds = 0.2f;
    /// Degrees per second; negative turns clockwise.
    float spinSpeed = -300.0f;
    /// Faded as a whole (authored). Weak: without it nothing fades.
    engine::ObjRef<engine::CanvasGroup> group;
    /// Turned about its centre (authored). Weak: without it nothing turns.
    engine::ObjRef<engine::GameObject> spinner;

    /// The alpha the group has now (0 before the delay has passed).
    float alpha() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Apply();
    double m_shownAt = 0.0;
};

} // namespace game
