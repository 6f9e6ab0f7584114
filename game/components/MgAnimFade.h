#pragma once
#include "engine/tween/Ease.h"
#include "game/components/MgAnimBase.h"

namespace engine {
class CanvasGroup;
}

namespace game {

/// Fades the UI group on its own object: alpha 1 when shown, 0 when hidden, on real time (a fade keeps its
/// pace whatever the game's time scale). The object is expected to carry a CanvasGroup; one is added, with
/// a warning, when it does not.
class MgAnimFade final : public MgAnimBase {
public:
    engine::tween::Ease easeType = engine::tween::Ease::OutQuad;
    /// The group faded; found (or added) when created.
    engine::ObjRef<engine::CanvasGroup> m_FadeGroup;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;

protected:
    void OnCreate() override;

private:
    void FadeTo(float alpha, bool immediately);
    engine::CanvasGroup* FadeGroup();
};

} // namespace game
