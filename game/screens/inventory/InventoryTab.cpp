#include "game/screens/inventory/InventoryTab.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/inventory/InventoryTemplates.h"

#include <algorithm>
#include <cassert>

namespace game {

void InventoryTab::Setup(std::span<const CosmeticItemData> itemDatas, const ItemClickCallback& onItemClickCallback)
{
    engine::RectTransform* container = itemContainer.Get();
    assert(container && "InventoryTab needs its itemContainer (set by the page template)");
    if (!container) return;
    engine::ResourceStore& resources = engine::App::Current().resources();
    for (const CosmeticItemData& row : itemDatas) {
        if (m_Items.count(row.id)) {
            engine::Log::Warning("Item {0} is listed twice on one inventory page; the second is skipped", row.id);
            continue;
        }
        engine::GameObject* object = resources.Instantiate(itemTemplate, container->gameObject());
        InventoryItem* cell = object ? object->GetComponent<InventoryItem>() : nullptr;
        if (!cell) {
            engine::Log::Error("The inventory cell template {0} has no InventoryItem", itemTemplate);
            if (object) engine::GameObject::DestroyImmediate(object);
            return;
        }
        cell->Setup(row);
        if (onItemClickCallback) cell->onClick.Subscribe(onItemClickCallback);
        m_Items[row.id] = cell;
        _ordered.emplace_back(cell);
        if (!row.IsFreeItem()) premiumItems[row.id] = cell;
    }
}

void InventoryTab::Refresh()
{
    for (auto& [id, ref] : premiumItems)
        if (InventoryItem* cell = ref.Get()) cell->CheckOwnership();
}

void InventoryTab::OnLateUpdate()
{
    engine::GridLayoutGroup* g = grid.Get();
    engine::RectTransform* container = itemContainer.Get();
    if (!g || !container || g->constraint != engine::GridLayoutGroup::Constraint::FixedColumnCount) return;
    const int columns = std::max(1, g->constraintCount);
    const float room = container->rect().width - g->padding.horizontal() - g->spacing.x * static_cast<float>(columns - 1);
    const float width = std::clamp(room / static_cast<float>(columns), InventoryTemplates::MIN_CELL_WIDTH,
                                   InventoryTemplates::CELL_SIZE.x);
    if (g->cellSize.x != width) g->cellSize.x = width;
}

InventoryItem* InventoryTab::FindItem(int32_t itemId) const
{
    auto it = m_Items.find(itemId);
    return it == m_Items.end() ? nullptr : it->second.Get();
}

} // namespace game
