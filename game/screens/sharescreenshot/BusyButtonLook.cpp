/*
 * Shows that a button's work is running by refusing taps, darkening the face and turning a
 * spinner. Attach builds the hidden spinner and links the parts, SetBusy moves between the two
 * states, and OnUpdate turns the spinner while busy. A face colour set by other code during a busy
 * spell is overwritten when it ends.
 */
#include "game/screens/sharescreenshot/BusyButtonLook.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

BusyButtonLook* BusyButtonLook::Attach(engine::GameObject* buttonObject, float size)
{
    auto* look = buttonObject->AddComponent<BusyButtonLook>();
    look->button = buttonObject->GetComponent<engine::Button>();
    look->face = buttonObject->GetComponent<engine::Image>();
    engine::GameObject* spin = engine::GameObject::Create("Busy", buttonObject);
    spin->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    auto* image = spin->AddComponent<engine::Image>();
    image->sprite = engine::App::Current().resources().LoadSprite("UI/spinner");
    image->raycastTarget = false;
    spin->SetActive(false);
    look->spinner = spin;
    return look;
}

void BusyButtonLook::SetBusy(bool busy)
{
    // A second SetBusy(true) must stop here: it would store the dimmed colour as the face's own,
    // and a red of 1.0 would come back as 0.55.
    if (busy == m_busy) return;
    m_busy = busy;
    if (engine::Button* b = button.Get()) b->interactable = !busy;
    if (engine::Image* image = face.Get()) {
        if (busy) {
            m_faceColor = image->color;
            image->color = {m_faceColor.r * DIM, m_faceColor.g * DIM, m_faceColor.b * DIM, m_faceColor.a};
        } else {
            image->color = m_faceColor;
        }
    }
    if (engine::GameObject* s = spinner.Get()) {
        s->SetActive(busy);
        s->transform().SetLocalRotation(0.0f);
    }
}

void BusyButtonLook::OnUpdate()
{
    if (!m_busy) return;
    if (engine::GameObject* s = spinner.Get()) {
        // A frame of 0.02 s gives -300 * 0.02 = -6 degrees.
        const float step = SPIN_SPEED * engine::App::Current().time().unscaledDeltaTime();
        s->transform().SetLocalRotation(s->transform().localRotation() + step);
    }
}

} // namespace game
