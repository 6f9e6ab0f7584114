/*
 * Keeps the tried-on items by category, and keeps the tab badges in step with them. TryOn first
 * clears the slots the item excludes, then shows the item and records it; Forget and Clear drop
 * entries only and leave the doll's display to the caller. Changes to the items end in
 * RefreshBadges, which makes a tab's badge when it is first needed and later just shows or hides
 * it.
 */
#include "game/screens/dressroom/TryOnRack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/catalogue/Const.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryTabButton.h"
#include "game/screens/inventory/InventoryTemplates.h"

namespace game {

namespace {

using C = CosmeticCategories;

constexpr float BADGE_SIZE = 36.0f;
constexpr float BADGE_INSET = 6.0f;

/// The tab a category's items are on.
C TabOf(C category) { return Const::IsFaceDecoSubcategory(category) ? C::face_deco : category; }

} // namespace

void TryOnRack::TryOn(CharacterCosmeticControl& doll, InventoryDisplayControl* panel, const CosmeticItemData& item)
{
    const C category = item.GetItemCategory();
    // The slot rules, on the display only.
    if (category == C::dress) {
        // The entries go as well as the display, or items() would still list a top the dress has
        // replaced.
        Drop(C::tshirt, panel);
        Drop(C::pants, panel);
        doll.EquipItem(C::tshirt, nullptr, nullptr);
        doll.EquipItem(C::pants, nullptr, nullptr);
    } else if (category == C::tshirt || category == C::pants) {
        Drop(C::dress, panel);
        doll.EquipItem(C::dress, nullptr, nullptr);
    }
    // Without the slot's saved colour: that colour is the player's choice for the item the record holds.
    if (!doll.EquipItem(category, &item, nullptr)) return;
    // Recorded only after the display has accepted the item, so a refused one is neither listed
    // nor badged.
    m_items[category] = item;
    RefreshBadges(panel);
}

void TryOnRack::Forget(CosmeticCategories category, InventoryDisplayControl* panel)
{
    Drop(category, panel);
    if (category == C::dress) {
        Drop(C::tshirt, panel);
        Drop(C::pants, panel);
    } else if (category == C::tshirt || category == C::pants) {
        // A top and trousers go together, so forgetting one leaves the other tried on; only the
        // dress is tied to both.
        Drop(C::dress, panel);
    }
}

void TryOnRack::Clear(InventoryDisplayControl* panel)
{
    m_items.clear();
    RefreshBadges(panel);
}

engine::GameObject* TryOnRack::Badge(CosmeticCategories tab) const
{
    const auto it = m_badges.find(tab);
    return it == m_badges.end() ? nullptr : it->second.Get();
}

void TryOnRack::Drop(CosmeticCategories category, InventoryDisplayControl* panel)
{
    if (m_items.erase(category)) RefreshBadges(panel);
}

void TryOnRack::RefreshBadges(InventoryDisplayControl* panel)
{
    // Without a panel the items still change, and the badges catch up at the next refresh that has
    // one.
    if (!panel) return;
    for (const auto& [tab, ref] : panel->inventoryTabButtons) {
        bool tried = false;
        // Several categories can share the face-decoration tab, so its badge stays until the last
        // of them is dropped.
        for (const auto& [category, item] : m_items) tried = tried || TabOf(category) == tab;
        engine::GameObject* badge = Badge(tab);
        if (!badge && tried) {
            InventoryTabButton* button = ref.Get();
            if (!button) continue;
            // The top-left corner: the top-right one is the surprise look's padlock.
            const engine::Vec2 half = InventoryTemplates::TAB_BUTTON_SIZE * 0.5f;
            // Measured from the tab's centre: the badge's own centre lies 18 + 6 = 24 units in
            // from the left and top edges.
            engine::Image* image = DialogLayout::Picture(button->gameObject(), "TryOnBadge", "UI/lock_icon",
                                                         {-half.x + BADGE_SIZE * 0.5f + BADGE_INSET, half.y - BADGE_SIZE * 0.5f - BADGE_INSET},
                                                         {BADGE_SIZE, BADGE_SIZE});
            image->raycastTarget = false;
            image->color = DialogLayout::TITLE;
            badge = image->gameObject();
            m_badges[tab] = badge;
        }
        if (badge) badge->SetActive(tried);
    }
}

} // namespace game
