#include "game/screens/dressroom/SurpriseControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/inventory/InventoryTabButton.h"
#include "game/screens/inventory/InventoryTemplates.h"

#include <string>

namespace game {

namespace {

using L = DialogLayout;

/// Canvas units (0.83 of a phone layout's unit here): 88 high is 73 units, a main button's 72.
constexpr engine::Vec2 BUTTON_SIZE{196.0f, 88.0f};
constexpr float LABEL_SIZE = 27.0f;
constexpr float BUTTON_MARGIN = 12.0f;
/// 12 above the inventory's hide button, which stands over the panel's top edge at the right (its top 84
/// above the edge).
constexpr float BUTTON_LIFT = 96.0f;
/// Each tab's padlock is a target of its own beside the tab, in the room the strip leaves between tabs:
/// 84 wide (70 of the phone layout's units) and as tall as the tab, LOCK_GAP clear of the tab on either
/// side, so the tab keeps its whole face and name and neither steals the other's taps.
constexpr float LOCK_WIDTH = 84.0f;
constexpr float LOCK_GAP = 12.0f;
constexpr float LOCK_PICTURE = 44.0f;

std::string LockLabel(const std::string& tabName, bool locked)
{
    return engine::Log::Format(locked ? engine::Tr("{0}, kept by Surprise me") : engine::Tr("{0}, changed by Surprise me"),
                               tabName);
}

} // namespace

SurpriseControls* SurpriseControls::Build(engine::GameObject* canvas, float bottom)
{
    engine::Button* button = L::TextButton(canvas, "SurpriseButton", engine::Tr(BUTTON_LABEL), L::PRIMARY_BUTTON, {}, BUTTON_SIZE);
    button->GetComponent<engine::RectTransform>()->Place(
        {1.0f, 0.0f}, {-BUTTON_SIZE.x * 0.5f - BUTTON_MARGIN, bottom + BUTTON_LIFT + BUTTON_SIZE.y * 0.5f}, BUTTON_SIZE);
    if (auto* label = button->gameObject()->GetComponentInChildren<engine::Text>()) label->fontSize = LABEL_SIZE;
    auto* controls = button->gameObject()->AddComponent<SurpriseControls>();
    controls->button = button;
    return controls;
}

void SurpriseControls::AttachLocks(InventoryDisplayControl& panel)
{
    // The strip leaves each tab's padlock its room on the tab's right.
    if (engine::RectTransform* strip = panel.tabButtonContainer.Get())
        if (auto* row = strip->GetComponent<engine::HorizontalLayoutGroup>()) {
            row->spacing = 2.0f * LOCK_GAP + LOCK_WIDTH;
            row->padding.right += LOCK_GAP + LOCK_WIDTH;
        }
    for (const auto& [tab, ref] : panel.inventoryTabButtons) {
        InventoryTabButton* tabButton = ref.Get();
        if (!tabButton || m_lockButtons.count(tab)) continue;
        const engine::Vec2 tabSize = InventoryTemplates::TAB_BUTTON_SIZE;
        // A child of the tab, so it comes and goes with it and Tab reaches it right after its tab.
        engine::GameObject* target = L::Element(tabButton->gameObject(), "SurpriseLock",
                                                {tabSize.x * 0.5f + LOCK_GAP + LOCK_WIDTH * 0.5f, 0.0f}, {LOCK_WIDTH, tabSize.y});
        auto* hit = target->AddComponent<engine::Image>();
        hit->color = engine::Color::Clear();   // the whole room takes the taps, the padlock shows in its middle
        engine::Image* face = L::Picture(target, "Padlock", "UI/lock_icon", {}, {LOCK_PICTURE, LOCK_PICTURE});
        face->raycastTarget = false;
        auto* lock = target->AddComponent<engine::Button>();
        lock->targetGraphic = face;
        target->AddComponent<engine::AccessibleLabel>();
        lock->onClick.Subscribe(this, [this, category = tab] { ToggleLock(category); }).Release();
        m_lockButtons[tab] = lock;
        m_lockImages[tab] = face;
        m_tabNames[tab] = tabButton->textName ? tabButton->textName->text : std::string();
        RefreshLook(tab);
    }
}

void SurpriseControls::SetLocked(CosmeticCategories tab, bool locked)
{
    if (locked) m_locked.insert(tab);
    else m_locked.erase(tab);
    RefreshLook(tab);
}

engine::Button* SurpriseControls::LockButton(CosmeticCategories tab) const
{
    const auto it = m_lockButtons.find(tab);
    return it == m_lockButtons.end() ? nullptr : it->second.Get();
}

void SurpriseControls::RefreshLook(CosmeticCategories tab)
{
    const auto it = m_lockImages.find(tab);
    engine::Image* face = it == m_lockImages.end() ? nullptr : it->second.Get();
    if (!face) return;
    face->color.a = IsLocked(tab) ? 1.0f : OPEN_LOCK_ALPHA;
    if (auto* label = face->gameObject()->GetComponentInParent<engine::AccessibleLabel>())
        label->text = LockLabel(m_tabNames[tab], IsLocked(tab));
}

} // namespace game
