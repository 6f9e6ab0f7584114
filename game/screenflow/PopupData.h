#pragma once
#include "engine/platform/Translation.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupType.h"

#include <string>
#include <utility>

namespace game {

/// The argument of the message dialog "Popup": what it says, which buttons it shows, and what runs after it
/// has closed. Every part of the game that asks or tells the player something opens it with
///     Kiln::View::Manager::Add("Popup", PopupData(PopupType::YES_NO, "Unlock this item?", onYes, onNo));
/// The callbacks run after the hide transition has ended, so they may open the next screen directly.
class PopupData {
public:
    static constexpr const char* DEFAULT_TITLE = engine::TrLater("NOTICE");

    PopupData(PopupType type, std::string title, std::string text, Kiln::View::Manager::Callback onOk = {},
              Kiln::View::Manager::Callback onCancel = {})
        : title(std::move(title)), text(std::move(text)), type(type), onOk(std::move(onOk)), onCancel(std::move(onCancel))
    {
    }
    /// Titled "NOTICE".
    PopupData(PopupType type, std::string text, Kiln::View::Manager::Callback onOk = {},
              Kiln::View::Manager::Callback onCancel = {})
        : PopupData(type, engine::Tr(DEFAULT_TITLE), std::move(text), std::move(onOk), std::move(onCancel))
    {
    }

    std::string title;
    std::string text;
    PopupType type = PopupType::OK;
    /// Runs after the dialog has closed through OK or YES; may be empty.
    Kiln::View::Manager::Callback onOk;
    /// Runs after the dialog has closed through NO; may be empty.
    Kiln::View::Manager::Callback onCancel;
    /// Replaces the label of the OK and YES buttons when not empty.
    std::string okText;
    /// Replaces the label of the NO button when not empty.
    std::string cancelText;

    void SetOkText(std::string label) { okText = std::move(label); }
    void SetCancelText(std::string label) { cancelText = std::move(label); }
};

} // namespace game
