/*
 * Tweens the element's anchored position to endPos on show and to startPos on hide. Without a
 * RectTransform, both methods log a warning and do nothing more.
 */
#include "game/components/MgAnimMove.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

engine::RectTransform* Checked(engine::RectTransform* rect, const engine::Component& owner)
{
    if (!rect) engine::Log::Warning("{0} MgAnimMove has no RectTransform to move", owner.gameObject()->name());
    return rect;
}

} // namespace

void MgAnimMove::Show(bool immediately)
{
    engine::RectTransform* rect = Checked(RectLayout(), *this);
    if (!rect) return;
    rect->anchoredPosition = startPos;
    // An immediate show also goes through the tween, with a duration of 0.
    engine::tween::AnchorPos(rect, endPos, immediately ? 0.0f : AnimTime(),
                             {.ease = easeType, .clock = engine::tween::Clock::Real});
}

void MgAnimMove::Hide(bool immediately)
{
    engine::RectTransform* rect = Checked(RectLayout(), *this);
    if (!rect) return;
    // Unlike Show, no starting position is set first, so the element leaves from wherever it is.
    engine::tween::AnchorPos(rect, startPos, immediately ? 0.0f : AnimTime(),
                             {.ease = easeType, .clock = engine::tween::Clock::Real});
}

} // namespace game
