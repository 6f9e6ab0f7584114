#pragma once
#include "engine/core/ObjRef.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/PopupData.h"
#include "game/screenflow/SceneNames.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

/// The generic message dialog "Popup": a title, a message, and either one OK button or YES and NO, set up
/// from the PopupData it is opened with. Its answer arrives through the record's onOk (OK or YES) or
/// onCancel (NO), once, after the dialog's hide transition has ended. The back key does nothing: a dialog
/// is answered only through its buttons. On a desktop, Return presses the OK or YES button shown.
///
/// An empty argument shows the scene's authored texts and buttons; every button closes it and nothing runs.
/// The item and collection popups of the shop derive from it.
class PopupController : public Kiln::View::Controller {
public:
    static constexpr const char* POPUP_SCENE_NAME = Kiln::View::SceneNames::POPUP;
    /// The controller attaches its own handlers to the three buttons.
    static constexpr bool autoAddListenerToButtons = true;

    engine::ObjRef<engine::Text> m_Title;
    engine::ObjRef<engine::Text> m_Text;
    engine::ObjRef<engine::Button> m_OkButton;
    engine::ObjRef<engine::Button> m_YesButton;
    engine::ObjRef<engine::Button> m_NoButton;
    /// The record the dialog was opened with; null for an empty argument.
    std::shared_ptr<PopupData> m_PopupData;
    /// The dialog is closing through OK or YES.
    bool m_OkTapped = false;

    std::string SceneName() const override { return POPUP_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnHidden() override;
    /// Nothing: the dialog is answered only through its buttons.
    void OnKeyBack() override {}

    /// Closes the dialog as answered with OK or YES. Only the first answer counts.
    virtual void OnOkButton();
    /// Closes the dialog as answered with NO. Only the first answer counts.
    virtual void OnCancelButton();

    /// The label of a button: the first text among its children (null when it has none).
    static engine::Text* ButtonLabel(engine::Button* button);
    /// What Read aloud says for a dialog: the title, then the message ("title. text"); either may be null.
    static std::string SpokenWords(const engine::Text* title, const engine::Text* text);

protected:
    void OnUpdate() override;

private:
    void AttachHandlers();
    bool m_Answered = false;
};

} // namespace game
