#include "game/screens/dialogs/PopupController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Text.h"
#include "game/screenflow/Manager.h"

#include <cassert>

namespace game {

using Kiln::View::Manager;

namespace {

void SetShown(engine::Button* button, bool shown)
{
    if (button) button->gameObject()->SetActive(shown);
}

bool IsPhone()
{
    const std::string platform = engine::App::Current().services().platformName();
    return platform == "Android" || platform == "IPhonePlayer";
}

} // namespace

engine::Text* PopupController::ButtonLabel(engine::Button* button)
{
    return button ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void PopupController::OnActive(const Kiln::View::ScreenArgument& data)
{
    if (data.HasValue()) {
        m_PopupData = data.As<PopupData>();
        assert(m_PopupData && "The \"Popup\" dialog is opened with a PopupData");
        if (!m_PopupData)
            engine::Log::Error("Popup opened with a {0} instead of a PopupData: it shows its authored texts",
                               data.Type().name());
    }
    if (PopupData* popup = m_PopupData.get()) {
        const bool ok = popup->type == PopupType::OK;
        SetShown(m_OkButton.Get(), ok);
        SetShown(m_YesButton.Get(), !ok);
        SetShown(m_NoButton.Get(), !ok);
        if (engine::Text* title = m_Title.Get()) title->text = popup->title;
        if (engine::Text* text = m_Text.Get()) text->text = popup->text;
        if (!popup->okText.empty()) {
            if (engine::Text* label = ButtonLabel(m_YesButton.Get())) label->text = popup->okText;
            if (engine::Text* label = ButtonLabel(m_OkButton.Get())) label->text = popup->okText;
        }
        if (!popup->cancelText.empty())
            if (engine::Text* label = ButtonLabel(m_NoButton.Get())) label->text = popup->cancelText;
    }
    // What the player sees is what read aloud says: the title, then the message.
    engine::ReadAloud::Current().Say(SpokenWords(m_Title.Get(), m_Text.Get()));
    if (autoAddListenerToButtons) AttachHandlers();
}

std::string PopupController::SpokenWords(const engine::Text* title, const engine::Text* text)
{
    std::string words = title ? title->text : std::string();
    if (!text || text->text.empty()) return words;
    if (words.empty()) return text->text;
    const char last = words.back();
    return words + (last == '?' || last == '!' || last == '.' ? " " : ". ") + text->text;
}

void PopupController::AttachHandlers()
{
    auto attach = [this](engine::Button* button, bool ok) {
        if (!button) return;
        button->onClick.Subscribe(this, ok ? &PopupController::OnOkButton : &PopupController::OnCancelButton).Release();
    };
    attach(m_OkButton.Get(), true);
    attach(m_NoButton.Get(), false);
    attach(m_YesButton.Get(), true);
}

void PopupController::OnOkButton()
{
    // A second answer (Return and a tap in one frame, two taps before the shield is up) must not close the
    // screen beneath or change the answer.
    if (m_Answered) return;
    m_Answered = true;
    Manager::Close();
    m_OkTapped = true;
}

void PopupController::OnCancelButton()
{
    if (m_Answered) return;
    m_Answered = true;
    Manager::Close();
    m_OkTapped = false;
}

void PopupController::OnHidden()
{
    if (!m_PopupData) return;
    // Copied: the callback may open the next dialog, and nothing may pull the record away meanwhile.
    const std::shared_ptr<PopupData> record = m_PopupData;
    if (m_OkTapped) {
        if (record->onOk) record->onOk();
    } else if (record->onCancel) {
        record->onCancel();
    }
}

void PopupController::OnUpdate()
{
    if (m_Answered || IsPhone()) return;
    engine::Input* input = engine::Input::Find();
    if (!input || !(input->GetKeyDown(engine::Key::Return) || input->GetKeyDown(engine::Key::KeypadEnter))) return;
    // The same rule as the back key: only the top screen, and only while no shield or overlay is up.
    if (Manager::TopController() != this || Manager::IsActiveShield()) return;
    for (engine::Button* button : {m_OkButton.Get(), m_YesButton.Get()}) {
        if (button && button->gameObject()->activeInHierarchy()) {
            button->Press();   // as a tap: its sound and any other listener go with it
            return;
        }
    }
}

} // namespace game
