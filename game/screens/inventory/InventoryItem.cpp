/*
 * Paints one inventory cell and reports how it looks. Setup copies the row, fills in name and
 * picture, and ends in CheckOwnership, which picks the lock cover or the ad badge; ToggleEquipped
 * handles the frame separately. The cell keeps no flags for these marks: whether each image's
 * object is active is the state, and the getters and AccessibleName read it back. So a mark has to
 * change before UpdateAccessibleLabel runs, or the spoken text lags behind the picture.
 */
#include "game/screens/inventory/InventoryItem.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/pictures/PictureLoader.h"
#include "game/savedata/User.h"

namespace game {

namespace {

void SetShown(const engine::ObjRef<engine::Image>& image, bool shown)
{
    if (engine::Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

bool IsShown(const engine::ObjRef<engine::Image>& image)
{
    const engine::Image* i = image.Get();
    // An empty reference counts as not shown, so a cell without a lock cover never reports itself
    // as locked.
    return i && i->gameObject()->activeSelf();
}

} // namespace

void InventoryItem::Setup(const CosmeticItemData& itemData)
{
    m_ItemData = itemData;
    if (engine::Text* label = textName.Get()) label->text = m_ItemData.GetDisplayName();

    if (engine::Image* image = icon.Get()) {
        // The authored size is what every thumbnail is compared with, also after a small one shrank the icon.
        engine::RectTransform& rect = image->rectTransform();
        if (!_iconLayoutKnown) {
            _iconLayoutSize = rect.rect().size();
            _iconLayoutKnown = true;
        } else {
            // Undoes a SetNativeSize from an earlier row. A rect size fits sizeDelta only while
            // the icon's anchors coincide, as the cell template sets them.
            rect.sizeDelta = _iconLayoutSize;
        }
        // A reused cell may still carry the previous row's tint.
        image->color = engine::Color::White();
        if (CosmeticItemData::IsEmptySlot(m_ItemData.filename)) {
            ShowPicture(engine::App::Current().resources().LoadSprite(EMPTY_SLOT_SPRITE), true);
        } else {
            engine::SpritePtr thumbnail = PictureLoader::GetItemThumbnail(m_ItemData.filename, m_ItemData.GetItemCategory());
            if (m_ItemData.HasCustomColor()) image->color = m_ItemData.GetColor();
            if (thumbnail) {
                ShowPicture(std::move(thumbnail), false);
            } else {
                engine::Log::Error("Thumbnail not found {0}", m_ItemData.filename);
                // The row's tint was applied above and belongs to the thumbnail, not to the
                // placeholder.
                image->color = engine::Color::White();
                ShowPicture(engine::App::Current().resources().LoadSprite(PLACEHOLDER_SPRITE), true);
            }
        }
    }
    CheckOwnership();
}

// Needs a non-empty icon and a recorded layout size; Setup ensures both before calling.
void InventoryItem::ShowPicture(engine::SpritePtr sprite, bool fitOnly)
{
    engine::Image* image = icon.Get();
    image->sprite = std::move(sprite);
    image->preserveAspect = true;
    if (!image->sprite || fitOnly) return;
    // Smaller in both directions: drawn at its own size rather than blown up; otherwise fitted to the icon.
    const engine::Vec2 layout = _iconLayoutSize;
    // With a 100 x 100 layout, a 60 x 80 sprite takes its native size, while 60 x 120 keeps the
    // layout size and is fitted.
    if (image->sprite->rect.width < layout.x && image->sprite->rect.height < layout.y) image->SetNativeSize();
}

void InventoryItem::CheckOwnership()
{
    if (User::HasItem(m_ItemData)) {
        SetShown(collectionLockCover, false);
        SetShown(watchAdIcon, false);
    } else {
        const bool reward = m_ItemData.IsRewardItem();
        SetShown(collectionLockCover, !reward);
        SetShown(watchAdIcon, reward);
    }
    UpdateAccessibleLabel();
}

void InventoryItem::ToggleEquipped(bool value)
{
    SetShown(backgroundEquipped, value);
    UpdateAccessibleLabel();
}

void InventoryItem::UpdateAccessibleLabel()
{
    if (auto* label = GetComponent<engine::AccessibleLabel>()) label->text = AccessibleName();
}

void InventoryItem::OnClick() { onClick.Raise(this, m_ItemData); }

void InventoryItem::SetTappable(bool tappable)
{
    if (engine::Button* b = button.Get()) b->SetEnabled(tappable);
}

bool InventoryItem::isEquipped() const { return IsShown(backgroundEquipped); }
bool InventoryItem::isLockShown() const { return IsShown(collectionLockCover); }
bool InventoryItem::isAdBadgeShown() const { return IsShown(watchAdIcon); }

std::string InventoryItem::AccessibleName() const
{
    std::string name = m_ItemData.GetDisplayName();
    // CheckOwnership never shows cover and badge together, so one ownership suffix is enough; ",
    // worn" is independent and comes last, as in "Hat, watch a video, worn".
    if (isLockShown()) name += engine::Tr(", locked");
    else if (isAdBadgeShown()) name += engine::Tr(", watch a video");
    if (isEquipped()) name += engine::Tr(", worn");
    return name;
}

} // namespace game
