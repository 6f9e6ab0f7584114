#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Base of the show/hide animation components that an MgObject on the same object drives: each subclass
/// tweens one thing (alpha, anchored position, world position, scale, a punch) or forwards to other
/// MgObjects. The tweens run on engine/tween with the clock each subclass names; a running tween is never
/// stopped before a new one starts on the same property (the later one wins each frame).
class MgAnimBase : public engine::Component {
public:
    /// Seconds of a show or hide unless isCustomAnim.
    static constexpr float ANIM_TIME = 0.5f;

    /// The element's own layout rectangle, found when created (null on a plain scene object).
    engine::ObjRef<engine::RectTransform> m_RectLayout;
    /// Use customAnimTime instead of ANIM_TIME.
    bool isCustomAnim = false;
    /// Seconds.
    float customAnimTime = 0.5f;
    /// Obsolete: hides at once when created (with a warning); MgObject::hideOnAwake replaces it.
    bool hideOnAwake = false;

    /// Seconds a show or hide takes.
    float AnimTime() const { return isCustomAnim ? customAnimTime : ANIM_TIME; }

    /// Brings the element to its shown values, over AnimTime() or at once. Base: nothing.
    virtual void Show(bool /*immediately*/) {}
    /// Brings the element to its hidden values, over AnimTime() or at once. Base: nothing.
    virtual void Hide(bool /*immediately*/) {}

protected:
    /// The creation step: remembers the element, and applies the obsolete hideOnAwake.
    void OnCreate() override;
    /// m_RectLayout, looked up on first need: an MgObject created before this component may call Show or
    /// Hide before this component's own creation step.
    engine::RectTransform* RectLayout();
};

} // namespace game
