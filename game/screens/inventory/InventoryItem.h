#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/resources/Sprite.h"
#include "game/catalogue/CosmeticItemData.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

/// One cell of the inventory: an item's thumbnail and name, a frame while the item is equipped, and, while
/// the player does not own it, a lock cover (collection items) or an ad badge (reward items). A tap raises
/// onClick; the panel decides what it means. The collection shop shows its items in the same cell, not
/// tappable (SetTappable(false)).
///
/// Thumbnails: one smaller than the icon's layout size in both directions is shown at its native size;
/// any other is fitted into the icon with its aspect kept. A missing thumbnail is logged and the skin's
/// neutral placeholder stands in, so the cell still shows its state and still works.
///
/// The parts are set by the cell template; any may be empty. Main thread.
class InventoryItem final : public engine::Component {
public:
    /// The placeholder drawn when an item has no thumbnail.
    static constexpr const char* PLACEHOLDER_SPRITE = "UI/placeholder";
    /// The picture of an empty-slot item.
    static constexpr const char* EMPTY_SLOT_SPRITE = "CosmeticsRes/no_item";

    engine::ObjRef<engine::Image> icon;
    engine::ObjRef<engine::Text> textName;
    /// Shown while the item is equipped (a frame with a check mark).
    engine::ObjRef<engine::Image> backgroundEquipped;
    /// Shown while a reward item is not owned (a play mark).
    engine::ObjRef<engine::Image> watchAdIcon;
    /// Shown while an item of any other collection is not owned (a padlock).
    engine::ObjRef<engine::Image> collectionLockCover;
    /// The cell's button (its tap reaches OnClick). May be empty.
    engine::ObjRef<engine::Button> button;
    /// Raised by OnClick with (this cell, its row).
    engine::Event<const CosmeticItemData&> onClick;

    /// Shows a catalogue row: name, thumbnail (or the empty-slot picture), the row's tint, and the ownership
    /// look. May be called again with another row (the shop reuses its cells).
    void Setup(const CosmeticItemData& itemData);
    /// Lock cover and ad badge from the player's ownership: both off when owned; otherwise the badge for a
    /// reward item and the cover for any other.
    void CheckOwnership();
    /// Shows or hides the equipped frame.
    void ToggleEquipped(bool value);
    /// The tap handler: raises onClick.
    void OnClick();
    /// Whether a tap (and hover) reaches the cell: off in the shop's preview.
    void SetTappable(bool tappable);

    const CosmeticItemData& itemData() const { return m_ItemData; }
    bool isEquipped() const;
    bool isLockShown() const;
    bool isAdBadgeShown() const;
    /// The icon's authored layout size, canvas units (what thumbnails are compared with).
    engine::Vec2 iconLayoutSize() const { return _iconLayoutSize; }
    /// What a screen reader would say: the display name, plus ", locked", ", watch a video" or ", worn".
    /// Kept in the cell's AccessibleLabel (when it has one) as the looks change.
    std::string AccessibleName() const;

private:
    void UpdateAccessibleLabel();
    void ShowPicture(engine::SpritePtr sprite, bool fitOnly);

    CosmeticItemData m_ItemData;
    engine::Vec2 _iconLayoutSize;
    bool _iconLayoutKnown = false;
};

} // namespace game
