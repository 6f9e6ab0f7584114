#include "game/screens/showroom/CharacterSaveDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/InputField.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/User.h"
#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/PopupData.h"
#include "game/screens/sharescreenshot/LiteralText.h"

namespace game {

namespace {
constexpr const char* DRESSROOM_SCENE_NAME = "DressRoom";
constexpr const char* POPUP_SCENE_NAME = "Popup";

/// The edit ended through Escape or Android back this frame: the field ends an edit on those keys.
bool EndedByBackKey()
{
    const engine::Input* input = engine::Input::Find();
    if (!input) return false;
    for (const engine::KeyPress& press : input->keyPresses())
        if (engine::keys::IsBack(press.key)) return true;
    return false;
}
} // namespace

void CharacterSaveDisplay::Setup(std::shared_ptr<CharacterData> charData)
{
    characterData = std::move(charData);
    if (!characterData) {
        engine::Log::Error("A saved-doll card was set up without a doll");
        return;
    }
    if (engine::InputField* field = nameInput.Get()) {
        field->characterLimit = NAME_LIMIT;
        field->SetTextWithoutNotify(characterData->GetDisplayName());
        if (m_endEditSubscription) field->onEndEdit.Unsubscribe(m_endEditSubscription);
        m_endEditSubscription = field->onEndEdit.Subscribe([ref = engine::ObjRef<CharacterSaveDisplay>(this)](const std::string& text) {
            if (CharacterSaveDisplay* card = ref.Get()) card->OnNameInputSubmit(text);
        });
    }
    if (CharacterCosmeticControl* preview = characterCosmeticControl.Get()) preview->Setup(characterData);
}

void CharacterSaveDisplay::OnNameInputSubmit(const std::string& text)
{
    if (!characterData) return;
    if (EndedByBackKey()) {
        // Escape cancels: the field shows the stored name again and nothing is written.
        if (engine::InputField* field = nameInput.Get()) field->SetTextWithoutNotify(characterData->GetDisplayName());
        return;
    }
    if (characterData->displayName && *characterData->displayName == text) return;
    characterData->displayName = text;
    User::Save();
}

void CharacterSaveDisplay::EditCharacter()
{
    if (!characterData || !MayAct()) return;
    Kiln::View::Manager::Load(DRESSROOM_SCENE_NAME, characterData);
}

void CharacterSaveDisplay::DeleteCharacter()
{
    if (!characterData || !MayAct()) return;
    const int32_t id = characterData->id;
    auto onOk = [ref = engine::ObjRef<CharacterSaveDisplay>(this), id] {
        User::DeleteCharacter(id);
        if (CharacterSaveDisplay* card = ref.Get()) engine::GameObject::Destroy(card->gameObject());
    };
    const std::string text = "Do you want to delete " + LiteralText::Escape(characterData->GetDisplayName()) + "?";
    Kiln::View::Manager::Add(POPUP_SCENE_NAME, PopupData(PopupType::YES_NO, text, std::move(onOk)));
}

void CharacterSaveDisplay::AddCharacterToDisplay()
{
    if (!characterData || !MayAct()) return;
    onAddToDisplay.Raise(this, characterData);
}

} // namespace game
