/*
 * Fills a message popup that also carries a picture, choosing its content from the argument it is
 * opened with. OnActive requests the picture first and then applies the message record. When the
 * argument, its subject or the record is missing, it falls back to a plain OK popup with the
 * scene's own texts. Pictures may arrive later, so they come in through a weakly bound callback
 * that ends in SetIcon, the one place that sizes the image.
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
} // namespace

void BuyItemPopupController::ShowAuthored()
{
    m_PopupData.reset();   // no answers to run: the popup only informs
    SetShown(m_OkButton, true);
    SetShown(m_YesButton, false);
    SetShown(m_NoButton, false);
    SetIcon(nullptr);
}

void BuyItemPopupController::OnActive(const Kiln::View::ScreenArgument& data)
{
    // Not the message dialog's set-up: the scene wires the buttons, and the title stays as authored.
    sceneData = data.As<SceneData>();
    if (!sceneData) {
        // Opening without an argument is allowed and stays silent; only an argument of the wrong
        // type is logged.
        if (data.HasValue()) engine::Log::Error("{0} opened with a {1}; it shows its authored texts", SceneName(), data.Type().name());
        ShowAuthored();
        return;
    }
    const engine::ObjRef<BuyItemPopupController> self(this);
    auto setIcon = [self](engine::SpritePtr sprite) {
        if (BuyItemPopupController* popup = self.Get()) popup->SetIcon(std::move(sprite));
    };
    // An item wins when the argument holds both an item and a collection.
    if (sceneData->itemData) {
        // The result is only tested, not shown: the picture itself reaches the icon through
        // setIcon.
        engine::SpritePtr thumbnail =
            PictureLoader::GetItemThumbnail(sceneData->itemData->filename, sceneData->itemData->GetItemCategory(), setIcon);
        if (!thumbnail) SetIcon(nullptr);   // a missing thumbnail calls back with nothing, or not at all
    } else if (sceneData->collectionData) {
        // Set before the request, because a picture delivered during the call would otherwise be
        // overwritten by the placeholder.
        SetIcon(nullptr);                   // the placeholder until the picture arrives
        PictureLoader::GetCollectionSetThumbnail(sceneData->collectionData->id, setIcon);
    } else {
        engine::Log::Error("{0} opened with neither an item nor a collection; it shows its authored texts", SceneName());
        ShowAuthored();
        return;
    }

    m_PopupData = sceneData->popupData;
    if (!m_PopupData) {
        ShowAuthored();
        return;
    }
    // Every type other than YES_NO gets the single OK button, so the popup always has a way to be
    // answered.
    const bool yesNo = m_PopupData->type == PopupType::YES_NO;
    SetShown(m_OkButton, !yesNo);
    SetShown(m_YesButton, yesNo);
    SetShown(m_NoButton, yesNo);
    if (engine::Text* text = m_Text.Get()) text->text = m_PopupData->text;
}

void BuyItemPopupController::OnKeyBack()
{
    PopupController::OnKeyBack();
    OnCancelButton();
}

// The icon's first measured size is kept as the reference for all later pictures. With a 200x200
// icon, a 120x90 picture is shown at 120x90, while a 300x150 one is fitted to 200x100. A 250x100
// one is wider than the icon, so it is fitted too, to 200x80.
void BuyItemPopupController::SetIcon(engine::SpritePtr picture)
{
    engine::Image* image = icon.Get();
    if (!image) return;
    engine::RectTransform& rect = image->rectTransform();
    if (!_iconLayoutKnown) {
        _iconLayoutSize = rect.rect().size();
        _iconLayoutKnown = true;
    } else {
        // An earlier small picture may have shrunk the icon to its native size; without this reset
        // the next picture would be fitted into that smaller area.
        rect.sizeDelta = _iconLayoutSize;
    }
    image->preserveAspect = true;
    if (!picture) {
        image->sprite = engine::App::Current().resources().LoadSprite(InventoryItem::PLACEHOLDER_SPRITE);
        return;
    }
    image->sprite = std::move(picture);
    // Reads the size through image->sprite because picture has been moved from by now.
    if (image->sprite->rect.width < _iconLayoutSize.x && image->sprite->rect.height < _iconLayoutSize.y)
        image->SetNativeSize();
}

} // namespace game
