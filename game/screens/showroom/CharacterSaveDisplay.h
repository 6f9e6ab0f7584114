#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/ui/ViewportCuller.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class InputField;
}

namespace game {

class CharacterCosmeticControl;
struct CharacterData;

/// One saved-doll card of the showroom: the doll's name in an editable field, a small preview, and the
/// edit, delete and place buttons. The doll record is shared with the save data, so the card stays valid
/// while the map of dolls changes.
///
/// The name field takes at most NAME_LIMIT characters and stores the text as typed (markup is never
/// interpreted). Escape while the field is being edited cancels the edit: the stored name comes back and
/// nothing is written (the field holds the key, so it is not the screen's back key).
///
/// In a strip with a ViewportCuller, a card far from view hides its parts (the card's face and size stay,
/// so the strip keeps its length) and its preview is dressed only once the card first comes within reach:
/// a strip of a thousand dolls costs per frame and to open what its visible cards cost. Main thread.
class CharacterSaveDisplay final : public engine::Component, public engine::IViewportCullable {
public:
    static constexpr int NAME_LIMIT = 24;
    CharacterSaveDisplay();
    ~CharacterSaveDisplay() override;

    engine::ObjRef<engine::InputField> nameInput;
    engine::ObjRef<CharacterCosmeticControl> characterCosmeticControl;
    std::shared_ptr<CharacterData> characterData;
    /// Raised by the place button (sender: this card, the doll).
    engine::Event<std::shared_ptr<CharacterData>> onAddToDisplay;
    /// Raised by the edit button (sender: this card, the doll). The showroom opens the dress room with the
    /// doll, so that leaving the screen has one home whichever button asks for it.
    engine::Event<std::shared_ptr<CharacterData>> onEditCharacter;
    /// Asked before edit, delete and place act; false ignores the tap (the showroom is leaving).
    std::function<bool()> canAct;

    /// Shows the doll (its display name in the field, the preview) and listens to the field's end of edit.
    void Setup(std::shared_ptr<CharacterData> charData);
    /// End of an edit: a text other than the stored name becomes the name and is written.
    void OnNameInputSubmit(const std::string& text);
    /// The edit button: raises onEditCharacter.
    void EditCharacter();
    /// Asks "Do you want to delete <name>?"; YES deletes the doll (written) and this card.
    void DeleteCharacter();
    /// The place button: raises onAddToDisplay.
    void AddCharacterToDisplay();
    /// False while the card is far from the strip's view (its parts hidden).
    bool partsShown() const { return !m_partsHidden; }

    void OnViewportReach(bool inReach) override;

protected:
    /// Holds the back key above the field while it is being edited (see EscapeCapture).
    void OnUpdate() override;
    void OnDisable() override;

private:
    class EscapeCapture;
    void CancelEdit();
    void ReleaseCapture();
    void DressPreview();
    bool MayAct() const { return !canAct || canAct(); }
    engine::Connection m_endEditSubscription;
    std::unique_ptr<EscapeCapture> m_capture;
    bool m_capturePushed = false;
    bool m_cancelling = false;
    bool m_previewPending = false;               // Setup waits for the card to come within reach
    bool m_partsHidden = false;
    std::vector<engine::ObjectId> m_hiddenParts;   // the children this card deactivated, to show again
};

} // namespace game
