#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"
#include "game/screenflow/ScreenArgument.h"
#include "game/screenflow/Tweener.h"

#include <string>

namespace engine {
class CanvasGroup;
}

namespace Kiln::View {

class TabController;

/// One page of a tab screen (TabController). Not a screen controller: the tab screen hands it the screen's
/// calls (OnActive, OnShown, OnHidden, OnKeyBack) as pages come and go. A page fades in over
/// Manager::SceneAnimationDuration with easeInQuad when it replaces another (TabController::Load).
///
/// At creation the page makes sure it has a UI group, and a transparent image and a mask so it clips its
/// content (the image also lets the paging scroller be dragged from the page's empty parts). A page used on
/// its own (no TabController on the root of its hierarchy) gets OnActive at once and OnShown one transition
/// length later (game time).
class TabSubController : public Tweener {
public:
    /// The owning tab screen; null for a page on its own.
    TabController* tab() const;
    void SetTab(TabController* owner);

    virtual std::string SceneName() const { return {}; }
    virtual void OnKeyBack() {}
    virtual void OnActive(const ScreenArgument& /*data*/) {}
    virtual void OnShown() {}
    virtual void OnHidden() {}

    /// Group alpha 0 (the start of the fade-in).
    void Hide();
    engine::CanvasGroup* FadeGroup() const;

protected:
    void OnCreate() override;
    void ApplyProgress(float progress) override;
    /// The fade-in has ended: OnShown().
    void OnEndAnimation() override;

    engine::ObjRef<engine::CanvasGroup> m_FadeGroup;
    EasingFunction m_ShowEase = easeInQuad;

private:
    engine::Routine ShowOnItsOwn(float delay);
    engine::ObjRef<TabController> m_tab;
};

} // namespace Kiln::View
