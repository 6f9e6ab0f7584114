/*
 * Fills one strip entry from its collection and keeps its padlock, selection marks and spoken
 * words in step. Setup must come first, since the other methods read the collection it stores.
 * Refresh takes the lock state from CollectionUnlocks and puts it on the padlock, and StateWords
 * reads it back from there, so speech matches the picture.
 */
#include "game/screens/shop/CollectionShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/pictures/PictureLoader.h"
#include "game/screens/shop/CollectionUnlocks.h"

#include <algorithm>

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
        // A null sprite leaves the placeholder in place.
        if (engine::Image* image = ref.Get(); image && sprite) image->sprite = std::move(sprite);
    });
    // The count changes with every ad watched, also while no one refreshes the entry: the words are read live.
    if (auto* spoken = GetComponent<engine::AccessibleLabel>()) {
        spoken->text = m_CollectionData.display_name;
        spoken->state = [self = engine::ObjRef<CollectionShopItem>(this)] {
            const CollectionShopItem* entry = self.Get();
            return entry ? entry->StateWords() : std::string();
        };
    }
    Refresh();
}

void CollectionShopItem::OnClick()
{
    // Listeners run before the entry selects itself, so it ends up selected even if one of them
    // deselects it.
    onClick.Raise(this, m_CollectionData);
    ToggleSelected(true);
}

void CollectionShopItem::ToggleSelected(bool isSelected)
{
    m_Selected = isSelected;
    SetShown(coverUnselected, !isSelected);
    SetShown(selectedFrame, isSelected);
}

void CollectionShopItem::Refresh()
{
    // Run this again after an unlock: a rising count alone does not hide the padlock.
    SetShown(lockIcon, !CollectionUnlocks::IsUnlocked(m_CollectionData));
}

bool CollectionShopItem::isLockShown() const
{
    const engine::Image* i = lockIcon.Get();
    return i && i->gameObject()->activeSelf();
}

std::string CollectionShopItem::StateWords() const
{
    std::string words;
    const auto add = [&words](const std::string& part) { words += words.empty() ? part : ", " + part; };
    if (isLockShown()) {
        add(engine::Tr("locked"));
        const int32_t required = m_CollectionData.reward_ad_require;
        // The plural form follows the required count, raised to at least 0 because a negative
        // would turn huge as unsigned. The watched count is capped at the requirement: 3 watched
        // of 2 reads "2 of 2 videos".
        add(engine::Log::Format(engine::TrPlural("{0} of {1} video", "{0} of {1} videos", static_cast<unsigned long>(std::max(required, 0))),
                                std::min(CollectionUnlocks::WatchedCount(m_CollectionData.id), required), required));
    }
    if (m_Selected) add(engine::Tr("selected"));
    return words;
}

std::string CollectionShopItem::AccessibleName() const
{
    const std::string state = StateWords();
    // Without state words the name stands alone, with no trailing comma.
    return state.empty() ? m_CollectionData.display_name : m_CollectionData.display_name + ", " + state;
}

} // namespace game
