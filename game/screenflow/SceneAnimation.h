#pragma once
#include "engine/core/ObjRef.h"
#include "game/screenflow/Tweener.h"

namespace Kiln::View {

class Controller;

/// A screen's show/hide trigger. The manager (or Controller::Show/Hide) requests a transition; the trigger
/// counts WAIT_ANIM_FRAME frames, so a freshly loaded scene can lay itself out before it moves, then calls
/// Show() or Hide(), which run the transition and report its end to the manager (Manager::OnShown /
/// Manager::OnHidden with m_Controller).
///
/// This base plays no transition: Show() and Hide() report at once, on the fourth frame after the request.
/// SceneDefaultAnimation and SceneLegacyAnimation animate. A new request made while another is still
/// counting restarts the count and replaces the direction.
///
/// A stacked screen is put into its hidden look (HideBeforeShowing) before it is first drawn, so it animates in,
/// while a new main screen is revealed by the host object's fade instead (see EnsureHiddenBeforeShowing).
class SceneAnimation : public Tweener {
public:
    enum class StartState { IDLE = 0, SHOW = 1, HIDE = 2 };
    /// Frames between a request and the start of the transition.
    static constexpr int WAIT_ANIM_FRAME = 4;

    /// The screen this trigger belongs to (set by the scene author).
    engine::ObjRef<Controller> m_Controller;
    /// A requested transition that has not started yet.
    StartState m_StartState = StartState::IDLE;
    /// Frames counted since the request.
    int m_FrameCounter = 0;

    /// Requests the show transition: SHOW, counter 0.
    void StartShow();
    /// Requests the hide transition: HIDE, counter 0.
    void StartHide();

    /// Puts the screen into the look it has before its show transition starts. Base: nothing.
    virtual void HideBeforeShowing() {}
    /// HideBeforeShowing, once per trigger. The manager calls it when it requests a stacked screen's show, in
    /// the frame phase that builds the scene (App.h phase 8), so the first frame that draws the screen (phase
    /// 9 of that frame) already shows the hidden look; OnStart comes a frame later and only covers a trigger
    /// the manager did not show.
    void EnsureHiddenBeforeShowing();
    /// Runs the show transition and calls OnShown() at its end. Base: OnShown() at once.
    virtual void Show();
    /// Runs the hide transition and calls OnHidden() at its end. Base: OnHidden() at once.
    virtual void Hide();

    /// Reports the end of the show transition: Manager::OnShown(m_Controller).
    void OnShown();
    /// Reports the end of the hide transition: Manager::OnHidden(m_Controller).
    void OnHidden();

protected:
    void OnStart() override;
    bool m_HiddenBeforeShowing = false;
    /// The tween step (Tweener), then the frame count of a pending request.
    void OnUpdate() override;
    /// The next frame while the tween runs or a request counts its frames.
    engine::FrameDemand NextFrameDemand() const override;
};

} // namespace Kiln::View
