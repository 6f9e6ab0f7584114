#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "game/screenflow/SceneAnimation.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace Kiln::View {

/// A show/hide trigger that moves the screen's root UI element (the trigger's own object) in code: a fade of
/// its UI group, a scale, or a slide in from one of the four edges of the enclosing canvas, eased with the
/// framework's curves over Manager::SceneAnimationDuration (0.283 s when that is 0 or less) on real time.
///
///   type              show                  hide
///   None              reports at once       reports at once
///   Fade              alpha 0 -> 1          alpha 1 -> 0
///   Scale             scale (0,0) -> (1,1)  (1,1) -> (0,0)         z stays 1
///   SlideFromBottom   (0,-H) -> (0,0)       (0,0) -> (0,-H)        anchored position; H, W: canvas size
///   SlideFromTop      (0, H) -> (0,0)       (0,0) -> (0, H)
///   SlideFromLeft     (-W,y) -> (0,y)       (0,y) -> (-W,y)        y: the element's y when it starts
///   SlideFromRight    ( W,y) -> (0,y)       (0,y) -> ( W,y)
///
/// Every transition ends exactly at its end values. A hide requested while a show runs restarts from the
/// hide's start values. The element's RectTransform and (for fades) its CanvasGroup are found on this object
/// when first needed; a missing group is added.
class SceneDefaultAnimation : public SceneAnimation {
public:
    enum class AnimationType { None = 0, Fade = 1, Scale = 2, SlideFromBottom = 3, SlideFromTop = 4, SlideFromLeft = 5,
                               SlideFromRight = 6 };
    enum class State { IDLE = 0, SHOW = 1, HIDE = 2 };

    /// Kind of transition (authored).
    AnimationType m_AnimationType = AnimationType::SlideFromRight;
    EaseType m_ShowEaseType = EaseType::easeInOutExpo;
    EaseType m_HideEaseType = EaseType::easeInOutExpo;

    void HideBeforeShowing() override;
    void Show() override;
    void Hide() override;

    /// Height and width of the enclosing canvas (its rectangle's size), or of the display in pixels when
    /// the element is under no canvas.
    float ScreenHeight();
    float ScreenWidth();
    /// The moved element (this object's RectTransform); null when it has none.
    engine::RectTransform* RectLayout();
    /// This object's UI group, added when missing.
    engine::CanvasGroup* FadeGroup();
    /// The nearest ancestor's canvas transform (the trigger's own object excluded); null when none.
    engine::RectTransform* CanvasRectLayout();

    State GetState() const { return m_State; }
    engine::Vec2 StartValue() const { return m_Start; }
    engine::Vec2 EndValue() const { return m_End; }

    /// Used when Manager::SceneAnimationDuration is 0 or less, seconds.
    static constexpr float FALLBACK_DURATION = 0.283f;

protected:
    void OnCreate() override;
    void ApplyProgress(float progress) override;
    void OnEndAnimation() override;

private:
    /// Sets m_Start / m_End for the current type: the show column or the hide column.
    void SetRange(bool show);

    engine::Vec2 m_Start;
    engine::Vec2 m_End;
    engine::ObjRef<engine::RectTransform> m_RectLayout;
    engine::ObjRef<engine::RectTransform> m_CanvasRectLayout;
    engine::ObjRef<engine::CanvasGroup> m_FadeGroup;
    State m_State = State::IDLE;
    EasingFunction m_ShowEase = easeInOutExpo;
    EasingFunction m_HideEase = easeInOutExpo;
};

} // namespace Kiln::View
