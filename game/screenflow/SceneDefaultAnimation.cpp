/*
 * Works out a start and an end value for the chosen transition and writes the eased value between
 * them to the element as the tween runs. Show and Hide fill m_Start and m_End through SetRange,
 * set m_State and call Play; ApplyProgress then moves the element, and OnEndAnimation reports
 * through the base class. m_State has to be set before Play, because it picks both the easing
 * curve and the report made at the end.
 */
#include "game/screenflow/SceneDefaultAnimation.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/GameView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/Manager.h"

namespace Kiln::View {

void SceneDefaultAnimation::OnCreate()
{
    const float duration = Manager::SceneAnimationDuration();
    m_AnimationDuration = duration > 0.0f ? duration : FALLBACK_DURATION;
    // The curves are looked up once here, so changing the ease types after creation does not
    // affect later transitions.
    m_ShowEase = GetEasingFunction(m_ShowEaseType);
    m_HideEase = GetEasingFunction(m_HideEaseType);
}

engine::RectTransform* SceneDefaultAnimation::RectLayout()
{
    if (!m_RectLayout) m_RectLayout = GetComponent<engine::RectTransform>();
    return m_RectLayout.Get();
}

engine::CanvasGroup* SceneDefaultAnimation::FadeGroup()
{
    if (!m_FadeGroup) {
        engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
        m_FadeGroup = group;
    }
    return m_FadeGroup.Get();
}

engine::RectTransform* SceneDefaultAnimation::CanvasRectLayout()
{
    if (!m_CanvasRectLayout) {
        // A failed search is not remembered: an element under no canvas walks up its ancestors
        // again on each call.
        for (engine::GameObject* o = gameObject()->parent(); o; o = o->parent()) {
            if (auto* canvas = o->GetComponent<engine::Canvas>()) {
                m_CanvasRectLayout = &canvas->rectTransform();
                break;
            }
        }
    }
    return m_CanvasRectLayout.Get();
}

float SceneDefaultAnimation::ScreenHeight()
{
    // The size is read anew on each call, but a slide already under way keeps the distance that
    // SetRange stored.
    if (engine::RectTransform* canvas = CanvasRectLayout()) return canvas->size().y;
    return static_cast<float>(engine::App::Current().Slot<engine::GameView>().height());
}

float SceneDefaultAnimation::ScreenWidth()
{
    if (engine::RectTransform* canvas = CanvasRectLayout()) return canvas->size().x;
    return static_cast<float>(engine::App::Current().Slot<engine::GameView>().width());
}

void SceneDefaultAnimation::HideBeforeShowing()
{
    engine::RectTransform* rect = RectLayout();
    switch (m_AnimationType) {
    case AnimationType::None: return;
    case AnimationType::Fade: FadeGroup()->alpha = 0.0f; return;
    // Here z is 0 too; the first ApplyProgress step of the show sets it to 1.
    case AnimationType::Scale: transform().SetLocalScale({0.0f, 0.0f, 0.0f}); return;
    default: break;
    }
    if (!rect) {
        engine::Log::Error("Show/hide trigger on {0} has no RectTransform to slide", gameObject()->name());
        return;
    }
    // Side slides keep the element's y, while the vertical ones put x at 0. On a canvas 640 wide,
    // SlideFromLeft with y 20 starts at (-640, 20).
    const float y = rect->anchoredPosition.y;
    switch (m_AnimationType) {
    case AnimationType::SlideFromBottom: rect->anchoredPosition = {0.0f, -ScreenHeight()}; break;
    case AnimationType::SlideFromTop: rect->anchoredPosition = {0.0f, ScreenHeight()}; break;
    case AnimationType::SlideFromLeft: rect->anchoredPosition = {-ScreenWidth(), y}; break;
    case AnimationType::SlideFromRight: rect->anchoredPosition = {ScreenWidth(), y}; break;
    default: break;
    }
}

void SceneDefaultAnimation::SetRange(bool show)
{
    // The show column runs `hidden -> shown`; the hide column the other way.
    engine::Vec2 hidden;
    engine::Vec2 shown;
    switch (m_AnimationType) {
    case AnimationType::None: return;
    // Fade carries its alpha in x alone; y stays 0 and ApplyProgress ignores it.
    case AnimationType::Fade: hidden = {0.0f, 0.0f}; shown = {1.0f, 0.0f}; break;
    case AnimationType::Scale: hidden = {0.0f, 0.0f}; shown = {1.0f, 1.0f}; break;
    case AnimationType::SlideFromBottom: hidden = {0.0f, -ScreenHeight()}; shown = {0.0f, 0.0f}; break;
    case AnimationType::SlideFromTop: hidden = {0.0f, ScreenHeight()}; shown = {0.0f, 0.0f}; break;
    case AnimationType::SlideFromLeft:
    case AnimationType::SlideFromRight: {
        engine::RectTransform* rect = RectLayout();
        const float y = rect ? rect->anchoredPosition.y : 0.0f;
        const float x = m_AnimationType == AnimationType::SlideFromLeft ? -ScreenWidth() : ScreenWidth();
        hidden = {x, y};
        shown = {0.0f, y};
        break;
    }
    }
    // Hiding is the same pair swapped. On a canvas 640 wide with y 20, SlideFromRight shows from
    // (640, 20) to (0, 20) and hides from (0, 20) to (640, 20).
    m_Start = show ? hidden : shown;
    m_End = show ? shown : hidden;
}

void SceneDefaultAnimation::Show()
{
    SetRange(true);
    // Without a tween there is no OnEndAnimation call to rely on, so the report is made here and
    // m_State is left alone.
    if (m_AnimationType == AnimationType::None) {
        OnShown();
        return;
    }
    m_State = State::SHOW;
    Play();
}

void SceneDefaultAnimation::Hide()
{
    SetRange(false);
    if (m_AnimationType == AnimationType::None) {
        OnHidden();
        return;
    }
    m_State = State::HIDE;
    Play();
}

void SceneDefaultAnimation::ApplyProgress(float progress)
{
    const EasingFunction curve = m_State == State::SHOW ? m_ShowEase : m_HideEase;
    // The default exponential curve stops a hair short of its ends: the last step lands on m_End exactly.
    const bool last = progress >= 1.0f;
    const float x = last ? m_End.x : curve(m_Start.x, m_End.x, progress);
    const float y = last ? m_End.y : curve(m_Start.y, m_End.y, progress);
    switch (m_AnimationType) {
    case AnimationType::None: return;
    case AnimationType::Fade: FadeGroup()->alpha = x; return;
    case AnimationType::Scale: transform().SetLocalScale({x, y, 1.0f}); return;
    // The four slides share this branch, since SetRange has already put their direction into the
    // two values.
    default:
        if (engine::RectTransform* rect = RectLayout()) rect->anchoredPosition = {x, y};
        return;
    }
}

void SceneDefaultAnimation::OnEndAnimation()
{
    const State ended = m_State;
    m_State = State::IDLE;   // before reporting: the report may start the next transition
    // An end that arrives while the state is IDLE matches neither branch and reports nothing.
    if (ended == State::HIDE) OnHidden();
    else if (ended == State::SHOW) OnShown();
}

} // namespace Kiln::View
