/*
 * Shows one offer or piece of news with a picture, taken from the record passed to OnActive, and
 * adds TRY ON as a third answer. OnActive sets the picture first, then the buttons and the text;
 * when the record lacks what it needs, ShowAuthored falls back to an OK popup with the scene's
 * texts. SetIcon and LayOutAnswers remember the scene's sizes on their first call, so nothing else
 * may resize those parts before it. An answer only starts the close; its action runs from
 * OnHidden.
 */
#include "game/screens/shop/BuyItemPopupController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pictures/PictureLoader.h"
#include "game/screens/inventory/InventoryItem.h"

namespace game {

namespace {
void SetShown(const engine::ObjRef<engine::Button>& button, bool shown)
{
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

/// The answer row with TRY ON: three narrower buttons.
constexpr float THREE_PITCH = 162.0f;   // 12 between the buttons: 10 of the phone layout's units
// The whole row spans 2 * 162 + 150 = 474 units.
constexpr float THREE_WIDTH = 150.0f;

void PlaceAnswer(const engine::ObjRef<engine::Button>& button, float x, float width)
{
    engine::Button* b = button.Get();
    auto* rect = b ? b->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchoredPosition.x = x;
    rect->sizeDelta.x = width;
}
} // namespace

void BuyItemPopupController::LayOutAnswers(bool withTryOn)
{
    // Read only once: after a three-button layout the buttons no longer stand at the scene's
    // places. The width is taken from YES and later given to NO as well.
    if (!_answersLaidOut) {
        // The scene's places for YES and NO, remembered before they first move.
        if (engine::Button* yes = m_YesButton.Get()) {
            _yesPlace = yes->GetComponent<engine::RectTransform>()->anchoredPosition.x;
            _answerWidth = yes->GetComponent<engine::RectTransform>()->sizeDelta.x;
        }
        if (engine::Button* no = m_NoButton.Get()) _noPlace = no->GetComponent<engine::RectTransform>()->anchoredPosition.x;
        _answersLaidOut = true;
    }
    SetShown(tryOnButton, withTryOn);
    if (withTryOn) {
        PlaceAnswer(m_NoButton, -THREE_PITCH, THREE_WIDTH);
        PlaceAnswer(tryOnButton, 0.0f, THREE_WIDTH);
        PlaceAnswer(m_YesButton, THREE_PITCH, THREE_WIDTH);
    } else {
        PlaceAnswer(m_YesButton, _yesPlace, _answerWidth);
        PlaceAnswer(m_NoButton, _noPlace, _answerWidth);
    }
}

void BuyItemPopupController::OnTryOnButton()
{
    // Once OK, YES or TRY ON has been tapped the popup is answered, and a later tap must not
    // change which action runs after the close.
    if (!sceneData || !sceneData->onTryOn || _tryOnTapped || m_OkTapped) return;
    _tryOnTapped = true;
    OnCancelButton();   // closes once, as any answer; OnHidden runs TRY ON instead of NO
}

void BuyItemPopupController::OnHidden()
{
    if (_tryOnTapped) {
        // The local copy keeps the record, and with it the running onTryOn, alive even if the
        // callback drops sceneData.
        if (const std::shared_ptr<SceneData> record = sceneData; record && record->onTryOn) record->onTryOn();
        return;
    }
    PopupController::OnHidden();
}

void BuyItemPopupController::ShowAuthored()
{
    m_PopupData.reset();   // no answers to run: the popup only informs
    SetShown(tryOnButton, false);
    SetShown(m_OkButton, true);
    SetShown(m_YesButton, false);
    SetShown(m_NoButton, false);
    SetIcon(nullptr);
}

void BuyItemPopupController::OnActive(const Kiln::View::ScreenArgument& data)
{
    // Not the message dialog's set-up: the scene wires the buttons, and the title stays as authored.
    sceneData = data.As<SceneData>();
    // An empty argument falls back silently; one of another type is logged first.
    if (!sceneData) {
        if (data.HasValue()) engine::Log::Error("{0} opened with a {1}; it shows its authored texts", SceneName(), data.Type().name());
        ShowAuthored();
        return;
    }
    const engine::ObjRef<BuyItemPopupController> self(this);
    // The loader may answer after the popup is gone, hence the weak reference.
    auto setIcon = [self](engine::SpritePtr sprite) {
        if (BuyItemPopupController* popup = self.Get()) popup->SetIcon(std::move(sprite));
    };
    // An item wins when the record carries both. The returned sprite only decides whether the
    // placeholder is shown; the picture itself reaches the icon through setIcon.
    if (sceneData->itemData) {
        engine::SpritePtr thumbnail =
            PictureLoader::GetItemThumbnail(sceneData->itemData->filename, sceneData->itemData->GetItemCategory(), setIcon);
        if (!thumbnail) SetIcon(nullptr);   // a missing thumbnail calls back with nothing, or not at all
    } else if (sceneData->collectionData) {
        SetIcon(nullptr);                   // the placeholder until the picture arrives
        PictureLoader::GetCollectionSetThumbnail(sceneData->collectionData->id, setIcon);
    } else {
        engine::Log::Error("{0} opened with neither an item nor a collection; it shows its authored texts", SceneName());
        ShowAuthored();
        return;
    }

    m_PopupData = sceneData->popupData;
    // A record with a picture but no message also ends as the authored OK popup, and ShowAuthored
    // puts the placeholder in the icon.
    if (!m_PopupData) {
        ShowAuthored();
        return;
    }
    const bool yesNo = m_PopupData->type == PopupType::YES_NO;
    SetShown(m_OkButton, !yesNo);
    SetShown(m_YesButton, yesNo);
    SetShown(m_NoButton, yesNo);
    // TRY ON needs both a YES_NO popup and onTryOn. In the other cases this call hides it and
    // returns YES and NO to their scene places.
    LayOutAnswers(yesNo && static_cast<bool>(sceneData->onTryOn));
    if (engine::Text* text = m_Text.Get()) text->text = m_PopupData->text;
}

void BuyItemPopupController::OnKeyBack()
{
    PopupController::OnKeyBack();
    OnCancelButton();
}

void BuyItemPopupController::SetIcon(engine::SpritePtr picture)
{
    engine::Image* image = icon.Get();
    if (!image) return;
    engine::RectTransform& rect = image->rectTransform();
    // A small picture shrinks the icon through SetNativeSize, so later calls first restore the
    // remembered size; otherwise a large picture would be fitted into the shrunken box.
    if (!_iconLayoutKnown) {
        _iconLayoutSize = rect.rect().size();
        _iconLayoutKnown = true;
    } else {
        rect.sizeDelta = _iconLayoutSize;
    }
    image->preserveAspect = true;
    if (!picture) {
        image->sprite = engine::App::Current().resources().LoadSprite(InventoryItem::PLACEHOLDER_SPRITE);
        return;
    }
    image->sprite = std::move(picture);
    // With a 200 x 200 icon, a 120 x 80 sprite is drawn at 120 x 80, while a 120 x 300 one fails
    // the height test and is fitted at 80 x 200. A side equal to the icon's also keeps the layout
    // size.
    if (image->sprite->rect.width < _iconLayoutSize.x && image->sprite->rect.height < _iconLayoutSize.y)
        image->SetNativeSize();
}

} // namespace game
