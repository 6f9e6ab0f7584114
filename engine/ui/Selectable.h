#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

/// Base of the controls (Button, Toggle, Slider, InputField, ScrollRect's friends): whether it can be
/// used, the look of each state, and taking the keyboard focus.
///
/// A control is interactable when its own flag is set, it is active and enabled, and no CanvasGroup above
/// it says otherwise. A non-interactable control takes no input (it still blocks taps where its graphic
/// is a raycast target) and shows its disabled look.
///
/// States, first match wins: Disabled; Pressed (held down with the pointer over it); Selected (focused by
/// the keyboard); Highlighted (the pointer over it); Normal. The look follows the state once a frame: with
/// ColorTint the target graphic's tint fades to the state's colour over fadeDuration seconds of real time;
/// with SpriteSwap the target image shows the state's sprite (the normal one when a state has none).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color selectedColor{0.90f, 0.92f, 1.0f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;   ///< seconds, real time
    };
    struct SpriteState {
        SpritePtr highlightedSprite;
        SpritePtr pressedSprite;
        SpritePtr selectedSprite;
        SpritePtr disabledSprite;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    /// The graphic whose look changes; defaults to the graphic on the same object. Weak.
    ObjRef<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    /// Tab may move the focus here, and a tap focuses it.
    bool navigable = true;

    ~Selectable() override;

    /// Usable now (see above). O(depth) for the canvas groups.
    bool IsInteractable() const;
    State currentState() const;
    /// Takes the keyboard focus (shown as Selected).
    void Select();

    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    bool hasSelection() const { return m_hasSelection; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    /// The next frame while a state change waits to be shown or a colour fades; otherwise states change
    /// only with input, which brings its own frame.
    FrameDemand NextFrameDemand() const override;
    /// Applies the look of a state; instant skips the fade. Subclasses may add to it.
    virtual void DoStateTransition(State state, bool instant);

private:
    State m_appliedState = State::Normal;
    bool m_applied = false;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    bool m_registered = false;
    Color m_tintFrom = Color::White();
    Color m_tintTo = Color::White();
    double m_fadeStart = 0.0;
    float m_fadeDuration = 0.0f;
    SpritePtr m_normalSprite;
    bool m_normalSpriteKnown = false;
};

} // namespace engine
