#pragma once
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class InputField;
class Text;
class Toggle;
} // namespace engine

namespace game {

struct AuthoredItemForm;

/// The add-item dialog, for the authors of the catalogue: a stacked form (category, filename, display name,
/// collection, show priority, colourable) whose Add checks the fields and appends the new row to the
/// catalogue source's authored_items.csv, which the content pipeline adds to the items. Without a source
/// folder named on the command line, Add is disabled and the form says why.
class AddCosmeticItemDialogController final : public Kiln::View::Controller {
public:
    static constexpr const char* ADDCOSMETICITEMDIALOG_SCENE_NAME = Kiln::View::SceneNames::ADDCOSMETICITEMDIALOG;
    static constexpr std::string_view NO_SOURCE_HINT = engine::TrLater("Run with --catalogue-source DIR to add items");

    // ---- the form (editor-set; weak) ----
    engine::ObjRef<engine::InputField> categoryInput;
    engine::ObjRef<engine::InputField> filenameInput;
    engine::ObjRef<engine::InputField> displayNameInput;
    engine::ObjRef<engine::InputField> collectionInput;
    engine::ObjRef<engine::InputField> showPriorityInput;
    engine::ObjRef<engine::Toggle> colourableToggle;
    engine::ObjRef<engine::Button> addButton;
    /// The check's answer or the hint; may be empty.
    engine::ObjRef<engine::Text> messageText;

    std::string SceneName() const override { return ADDCOSMETICITEMDIALOG_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;

    /// The form as typed.
    AuthoredItemForm ReadForm() const;
    /// Checks the form and appends the row. True when the row was written; the message says what happened.
    bool Add();
    /// The last message shown.
    const std::string& message() const { return _message; }

private:
    void ShowMessage(std::string text);
    std::string _message;
};

} // namespace game
