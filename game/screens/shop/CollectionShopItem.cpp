/*
 * Binds one collection to an entry of the shop's strip and keeps its images and spoken text in
 * step. Setup copies the collection first, because Refresh, OnClick and AccessibleName all read
 * that copy. Selection and lock state change separately, through ToggleSelected and Refresh, and
 * each rebuilds the whole spoken text afterwards.
 */
#include "game/screens/shop/CollectionShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pictures/PictureLoader.h"
#include "game/screens/shop/CollectionUnlocks.h"

namespace game {

namespace {
void SetShown(const engine::ObjRef<engine::Image>& image, bool shown)
{
    if (engine::Image* i = image.Get()) i->gameObject()->SetActive(shown);
}
} // namespace

void CollectionShopItem::Setup(const CollectionData& collectionData)
{
    m_CollectionData = collectionData;
    if (engine::Text* label = textName.Get()) label->text = m_CollectionData.display_name;
    // The picture may arrive later, when the entry is already gone: the handle is weak.
    PictureLoader::GetCollectionSetThumbnail(m_CollectionData.id, [ref = engine::ObjRef<engine::Image>(icon)](engine::SpritePtr sprite) {
        // A null sprite is dropped, so the picture already shown stays.
        if (engine::Image* image = ref.Get(); image && sprite) image->sprite = std::move(sprite);
    });
    Refresh();
}

void CollectionShopItem::OnClick()
{
    // Listeners run before the selection changes, so isSelected() still gives them the old state.
    onClick.Raise(this, m_CollectionData);
    ToggleSelected(true);
}

void CollectionShopItem::ToggleSelected(bool isSelected)
{
    m_Selected = isSelected;
    SetShown(coverUnselected, !isSelected);
    SetShown(selectedFrame, isSelected);
    if (auto* spoken = GetComponent<engine::AccessibleLabel>()) spoken->text = AccessibleName();
}

void CollectionShopItem::Refresh()
{
    SetShown(lockIcon, !CollectionUnlocks::IsUnlocked(m_CollectionData));
    if (auto* spoken = GetComponent<engine::AccessibleLabel>()) spoken->text = AccessibleName();
}

bool CollectionShopItem::isLockShown() const
{
    const engine::Image* i = lockIcon.Get();
    // An entry without a padlock image counts as not locked here, whatever CollectionUnlocks says.
    return i && i->gameObject()->activeSelf();
}

std::string CollectionShopItem::AccessibleName() const
{
    std::string name = m_CollectionData.display_name;
    // A locked, selected "Winter" reads "Winter, locked, selected".
    if (isLockShown()) name += ", locked";
    if (m_Selected) name += ", selected";
    return name;
}

} // namespace game
