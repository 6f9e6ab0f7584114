/*
 * Lets the player rename, edit, delete or place one saved doll, and hides the card's parts while
 * it is far from view. Setup stores the shared record, fills the name field and listens for the
 * end of an edit, which OnNameInputSubmit turns into a write. OnUpdate follows the field's focus
 * and holds the back key while an edit lasts, so that Escape leads to CancelEdit. OnViewportReach
 * hides or restores the children and dresses a preview that Setup left pending.
 */
#include "game/screens/showroom/CharacterSaveDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputCapture.h"
#include "engine/platform/Translation.h"
#include "engine/ui/InputField.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/User.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screenflow/SceneNames.h"
#include "game/screens/sharescreenshot/LiteralText.h"

namespace game {

namespace {
constexpr const char* POPUP_SCENE_NAME = Kiln::View::SceneNames::POPUP;

} // namespace

/// The text field ends an edit on Escape keeping what was typed; a name edit should be cancelled by it.
/// While the field is being edited this capture sits above the field's own and takes the back key first.
class CharacterSaveDisplay::EscapeCapture final : public engine::IInputCapture {
public:
    explicit EscapeCapture(CharacterSaveDisplay& card) : m_card(card) {}
    bool CapturePointer(const engine::PointerEvent&) override { return false; }
    // CancelEdit withdraws this capture from inside its own callback; the object itself lives on,
    // since the card owns it.
    void OnBackKey() override { m_card.CancelEdit(); }
    bool holdsBackKey() const override { return true; }
    bool holdsAllKeys() const override { return false; }

private:
    CharacterSaveDisplay& m_card;
};

CharacterSaveDisplay::CharacterSaveDisplay() : m_capture(std::make_unique<EscapeCapture>(*this)) {}

CharacterSaveDisplay::~CharacterSaveDisplay()
{
    // The input system holds a raw pointer to m_capture, so it is withdrawn here, before the
    // members are destroyed.
    ReleaseCapture();
}

void CharacterSaveDisplay::OnUpdate()
{
    engine::InputField* field = nameInput.Get();
    const bool editing = field && field->isFocused();
    // The flag makes the push happen once per edit; with no Input found it stays false and the
    // next update tries again.
    if (editing && !m_capturePushed) {
        if (engine::Input* input = engine::Input::Find()) {
            input->PushCapture(m_capture.get());
            m_capturePushed = true;
        }
    } else if (!editing && m_capturePushed) {
        ReleaseCapture();
    }
}

void CharacterSaveDisplay::OnDisable()
{
    ReleaseCapture();
}

void CharacterSaveDisplay::ReleaseCapture()
{
    // Several paths lead here for one edit, such as CancelEdit and then OnDisable; the flag turns
    // the later calls into no-ops.
    if (!m_capturePushed) return;
    m_capturePushed = false;
    if (engine::Input* input = engine::Input::Find()) input->RemoveCapture(m_capture.get());
}

void CharacterSaveDisplay::CancelEdit()
{
    ReleaseCapture();
    engine::InputField* field = nameInput.Get();
    if (!field || !characterData) return;
    // Deactivating the field can end the edit and so reach OnNameInputSubmit; the flag makes that
    // call return without writing.
    m_cancelling = true;
    field->SetTextWithoutNotify(characterData->GetDisplayName());
    field->DeactivateInputField();
    m_cancelling = false;
}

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
        m_endEditSubscription = field->onEndEdit.Subscribe(this, &CharacterSaveDisplay::OnNameInputSubmit);
    }
    // Set again by each Setup with a doll, so a card given another one dresses its preview anew,
    // either just below or at the next reach.
    m_previewPending = true;
    // Under a culler the preview waits for the card's first reach (most of a long strip is never seen).
    if (!m_partsHidden && !engine::ViewportCuller::Covers(gameObject())) DressPreview();
}

void CharacterSaveDisplay::DressPreview()
{
    if (!m_previewPending) return;
    m_previewPending = false;
    if (CharacterCosmeticControl* preview = characterCosmeticControl.Get()) preview->Setup(characterData);
}

void CharacterSaveDisplay::OnViewportReach(bool inReach)
{
    engine::GameObject* card = gameObject();
    if (!inReach && !m_partsHidden) {
        if (nameInput && nameInput->isFocused()) return;   // the name being typed stays in place
        m_partsHidden = true;
        // Only children active now are noted, so one that was already hidden stays hidden
        // afterwards: with five children and one inactive, four ids are kept and four come back.
        // Ids rather than pointers let a child destroyed meanwhile be skipped.
        m_hiddenParts.clear();
        for (size_t i = 0; i < card->childCount(); ++i)
            if (engine::GameObject* part = card->GetChild(i); part->activeSelf()) m_hiddenParts.push_back(part->InstanceId());
        for (engine::ObjectId id : m_hiddenParts)
            if (auto* part = static_cast<engine::GameObject*>(engine::Object::FromId(id))) part->SetActive(false);
    } else if (inReach && m_partsHidden) {
        m_partsHidden = false;
        std::vector<engine::ObjectId> parts;
        parts.swap(m_hiddenParts);
        for (engine::ObjectId id : parts)
            if (auto* part = static_cast<engine::GameObject*>(engine::Object::FromId(id))) part->SetActive(true);
    }
    if (inReach) DressPreview();
}

void CharacterSaveDisplay::OnNameInputSubmit(const std::string& text)
{
    if (!characterData) return;
    if (m_cancelling) return;   // Escape: the field shows the stored name again and nothing is written
    if (characterData->displayName && *characterData->displayName == text) return;
    characterData->displayName = text;
    User::Save();
}

void CharacterSaveDisplay::EditCharacter()
{
    if (!characterData || !MayAct()) return;
    onEditCharacter.Raise(this, characterData);
}

void CharacterSaveDisplay::DeleteCharacter()
{
    if (!characterData || !MayAct()) return;
    // The popup may outlive this card, so its answer works from a copied id and a weak reference:
    // the doll is deleted either way, the card only if it still exists.
    const int32_t id = characterData->id;
    auto onOk = [ref = engine::ObjRef<CharacterSaveDisplay>(this), id] {
        User::DeleteCharacter(id);
        if (CharacterSaveDisplay* card = ref.Get()) engine::GameObject::Destroy(card->gameObject());
    };
    const std::string text = engine::Log::Format(engine::Tr("Do you want to delete {0}?"), LiteralText::Escape(characterData->GetDisplayName()));
    Kiln::View::Manager::Add(POPUP_SCENE_NAME, PopupData(PopupType::YES_NO, text, std::move(onOk)));
}

void CharacterSaveDisplay::AddCharacterToDisplay()
{
    if (!characterData || !MayAct()) return;
    onAddToDisplay.Raise(this, characterData);
}

} // namespace game
