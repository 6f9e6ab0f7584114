/*
 * Connects the add-item form to the catalogue source: ReadForm() gathers the widgets' text,
 * AuthoredItemForm::Validate() turns it into an item, and CatalogueSourceFiles appends that as a
 * row. Each outcome goes through ShowMessage(), which feeds both the label and message().
 */
#include "game/screens/authoring/AddCosmeticItemDialogController.h"

#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/authoring/AuthoredItemForm.h"
#include "game/screens/authoring/CatalogueSourceFiles.h"

namespace game {

namespace {

// A field that is not assigned reads as empty, so validation treats it like one left blank.
std::string FieldText(const engine::ObjRef<engine::InputField>& field)
{
    const engine::InputField* f = field.Get();
    return f ? f->text() : std::string{};
}

} // namespace

void AddCosmeticItemDialogController::OnActive(const Kiln::View::ScreenArgument& data)
{
    Controller::OnActive(data);
    const bool hasSource = CatalogueSourceFiles::HasFolder();
    if (engine::Button* add = addButton.Get()) add->interactable = hasSource;
    // The empty text also clears a message left from an earlier use.
    ShowMessage(hasSource ? std::string{} : engine::Tr(NO_SOURCE_HINT));
}

AuthoredItemForm AddCosmeticItemDialogController::ReadForm() const
{
    AuthoredItemForm form;
    form.category = FieldText(categoryInput);
    form.filename = FieldText(filenameInput);
    form.displayName = FieldText(displayNameInput);
    form.collection = FieldText(collectionInput);
    form.showPriority = FieldText(showPriorityInput);
    // Without a toggle the form keeps its default, false.
    if (const engine::Toggle* toggle = colourableToggle.Get()) form.colourable = toggle->isOn();
    return form;
}

bool AddCosmeticItemDialogController::Add()
{
    // Checked again here because Add() is public and can be called without going through the
    // button.
    const std::filesystem::path folder = CatalogueSourceFiles::Folder();
    if (folder.empty()) {
        ShowMessage(engine::Tr(NO_SOURCE_HINT));
        return false;
    }
    std::string error;
    // The id is worked out anew on each call and counts the rows already in the source folder, so
    // a second item added in the same session does not reuse the first one's id.
    const std::optional<CosmeticItemData> item = ReadForm().Validate(AuthoredItemForm::NextItemId(), error);
    if (!item) {
        engine::Log::Warning("The item is not added: {0}", error);
        ShowMessage(error);
        return false;
    }
    if (!CatalogueSourceFiles::AppendAuthoredItem(folder, *item)) {
        ShowMessage(engine::Tr("The row could not be written; see the log"));
        return false;
    }
    engine::Log::Info("<color=green><b>{0} added as item {1}</b></color>", item->filename, item->id);
    ShowMessage(engine::Log::Format(engine::Tr("Added {0} as item {1}; it appears after the next content build"),
                                    item->filename, item->id));
    return true;
}

void AddCosmeticItemDialogController::ShowMessage(std::string text)
{
    // Stored before the label is looked up, so message() is right even without a label. The label
    // copies _message because text has been moved from by then.
    _message = std::move(text);
    if (engine::Text* label = messageText.Get()) label->text = _message;
}

} // namespace game
