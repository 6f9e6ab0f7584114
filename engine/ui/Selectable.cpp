/*
 * Turns pointer and focus callbacks into one of five looks for a control and applies that look to
 * the target graphic. The handlers mostly just record flags; OnUpdate derives the state from them,
 * calls DoStateTransition when it differs from the one last applied, and advances the tint fade on
 * real time. NextFrameDemand asks for another frame while either is outstanding. Enabling
 * registers the control with the event system and disabling removes it, with m_registered telling
 * the destructor whether that removal is still owed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

Selectable::~Selectable()
{
    if (m_registered)
        if (EventSystem* es = EventSystem::Find()) es->RemoveSelectable(this);
}

void Selectable::OnCreate()
{
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    EventSystem::Current().AddSelectable(this);
    m_registered = true;
    // Makes the next OnUpdate apply the state afresh and without a fade, whatever look OnDisable
    // left behind.
    m_applied = false;
}

void Selectable::OnDisable()
{
    if (EventSystem* es = EventSystem::Find()) {
        es->RemoveSelectable(this);
        if (es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    }
    m_registered = false;
    // Cleared so that a press or hover begun before disabling cannot show again when the control
    // is re-enabled.
    m_pointerInside = m_pointerDown = m_hasSelection = false;
    // Instant, so the look does not rely on later OnUpdate calls to finish a fade.
    DoStateTransition(IsInteractable() ? State::Normal : State::Disabled, true);
}

bool Selectable::IsInteractable() const
{
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const
{
    // The order of the tests is the priority of the states. Pressing and then sliding off gives
    // Normal (or Selected while the focus is visible), and sliding back on gives Pressed again,
    // because m_pointerDown lasts until the release.
    if (!IsInteractable()) return State::Disabled;
    if (m_pointerDown && m_pointerInside) return State::Pressed;
    if (m_hasSelection) {
        const EventSystem* es = EventSystem::Find();
        if (es && es->focusVisible()) return State::Selected;
    }
    if (m_pointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::Select()
{
    if (!IsInteractable()) return;
    EventSystem::Current().SetSelectedGameObject(gameObject(), true);
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (data.button != 1 || !IsInteractable()) return;
    m_pointerDown = true;
    if (navigable) EventSystem::Current().SetSelectedGameObject(gameObject(), false);
}

void Selectable::OnPointerUp(PointerEventData& data)
{
    // Unlike the press, the release does not ask IsInteractable: a control that became unusable
    // while held must still drop its pressed flag.
    if (data.button != 1) return;
    m_pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { m_pointerInside = true; }
void Selectable::OnPointerExit(PointerEventData&) { m_pointerInside = false; }
void Selectable::OnSelect() { m_hasSelection = true; }
void Selectable::OnDeselect() { m_hasSelection = false; }

void Selectable::OnUpdate()
{
    const State s = currentState();
    if (!m_applied || s != m_appliedState) {
        DoStateTransition(s, !m_applied);
        m_appliedState = s;
        m_applied = true;
    }
    // The colour fade, on real time so a paused game still shows its buttons reacting.
    if (m_fadeDuration > 0.0f)
        if (Graphic* g = targetGraphic.Get()) {
            const double now = App::Current().time().realtimeSinceStartup();
            // With a fade of 0.1 s, 0.05 s after the start gives t = 0.5. Reaching 1 zeroes
            // m_fadeDuration, which marks the fade as finished here and in NextFrameDemand.
            const float t = std::clamp(static_cast<float>((now - m_fadeStart) / m_fadeDuration), 0.0f, 1.0f);
            g->tint = Color::Lerp(m_tintFrom, m_tintTo, t);
            if (t >= 1.0f) m_fadeDuration = 0.0f;
        }
}

FrameDemand Selectable::NextFrameDemand() const
{
    const bool pending = !m_applied || currentState() != m_appliedState || m_fadeDuration > 0.0f;
    return pending ? FrameDemand::Next() : FrameDemand::None();
}

void Selectable::DoStateTransition(State state, bool instant)
{
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (transition) {
    case Transition::None: return;
    case Transition::ColorTint: {
        Color target = colors.normalColor;
        switch (state) {
        case State::Normal: target = colors.normalColor; break;
        case State::Highlighted: target = colors.highlightedColor; break;
        case State::Pressed: target = colors.pressedColor; break;
        case State::Selected: target = colors.selectedColor; break;
        case State::Disabled: target = colors.disabledColor; break;
        }
        // Starting from the tint shown now, not from the old state's colour, lets a new state
        // interrupt a running fade without a jump.
        m_tintFrom = g->tint;
        m_tintTo = target;
        // Without a current App there is no clock to fade by, so the colour is set at once.
        if (instant || colors.fadeDuration <= 0.0f || !App::TryCurrent()) {
            g->tint = target;
            m_fadeDuration = 0.0f;
        } else {
            m_fadeStart = App::Current().time().realtimeSinceStartup();
            m_fadeDuration = colors.fadeDuration;
        }
        return;
    }
    case Transition::SpriteSwap: {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) return;
        // The normal sprite is whatever the image shows while the control is in its normal state.
        if (m_appliedState == State::Normal || !m_normalSpriteKnown) {
            m_normalSprite = image->sprite;
            m_normalSpriteKnown = true;
        }
        SpritePtr wanted;
        switch (state) {
        case State::Normal: break;
        case State::Highlighted: wanted = spriteState.highlightedSprite; break;
        case State::Pressed: wanted = spriteState.pressedSprite; break;
        case State::Selected: wanted = spriteState.selectedSprite; break;
        case State::Disabled: wanted = spriteState.disabledSprite; break;
        }
        // State::Normal leaves wanted null, so it takes the same fallback as a state with no
        // sprite of its own.
        image->sprite = wanted ? wanted : m_normalSprite;
        return;
    }
    }
}

} // namespace engine
