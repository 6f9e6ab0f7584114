/*
 * Runs Apply from the shared onGesture signal while the component is enabled, and supplies the
 * camera, selection test and fingers that such a step needs. The hook itself does not ask Allowed;
 * that test is left to Apply.
 */
#include "engine/gestures/GestureBase.h"

#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/Fingers.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

void GestureBase::OnEnable()
{
    m_subscription = Fingers::Current().onGesture.Subscribe([this] {
        if (isActiveAndEnabled()) Apply();
    });
}

void GestureBase::OnDisable()
{
    m_subscription.Disconnect();
}

Camera* GestureBase::cam() const { return camera.Get() ? camera.Get() : Camera::Main(); }

bool GestureBase::Allowed() const
{
    if (!requireSelected) return true;
    const FingerSelectable* s = GetComponentInParent<FingerSelectable>();
    return s && s->isSelected();
}

std::vector<const Finger*> GestureBase::UsableFingers(bool withNew) const
{
    std::vector<const Finger*> out;
    // GetFingers is called with its defaults, so fingers going up this frame are included and
    // their last movement counts.
    for (const Finger* f : Fingers::Current().GetFingers())
        if (withNew || !f->down) out.push_back(f);
    return out;
}

bool GestureBase::Held(int leftKey, int rightKey)
{
    const Input& input = Input::Get();
    return input.GetKey(static_cast<Key>(leftKey)) || input.GetKey(static_cast<Key>(rightKey));
}

} // namespace engine
