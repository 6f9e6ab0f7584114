/*
 * Builds a page's cells, passes their taps on through onItemClick, and keeps only the buttons near
 * the viewport enabled. Setup enters each cell in the id map and the display-order list, and
 * non-free ones also in premiumItems, which Refresh walks. Each late update first settles the cell
 * width, then moves the live range. That range has to match the buttons really enabled, because
 * UpdateLiveCells touches only the difference between the old range and the new.
 */
#include "game/screens/inventory/InventoryTab.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/inventory/InventoryTemplates.h"

#include <algorithm>
#include <cmath>
#include <cassert>

namespace game {

void InventoryTab::Setup(std::span<const CosmeticItemData> itemDatas)
{
    engine::RectTransform* container = itemContainer.Get();
    assert(container && "InventoryTab needs its itemContainer (set by the page template)");
    if (!container) return;
    engine::ResourceStore& resources = engine::App::Current().resources();
    for (const CosmeticItemData& row : itemDatas) {
        // Also catches ids added by earlier Setup calls, since the map spans the whole page.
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
        cell->onClick.Subscribe(this, &InventoryTab::OnCellClick).Release();   // the cell is the page's child
        m_Items[row.id] = cell;
        _ordered.emplace_back(cell);

        if (!row.IsFreeItem()) premiumItems[row.id] = cell;
    }
    // Every button live again; the next frame trims what is out of view.
    SetLive(0, _ordered.size(), true);
    _liveFirst = 0;
    _liveEnd = _ordered.size();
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
    // Without a fixed column count the row arithmetic does not hold, so the live range stays as it
    // was.
    if (!g || !container || g->constraint != engine::GridLayoutGroup::Constraint::FixedColumnCount) return;
    const int columns = std::max(1, g->constraintCount);
    const float room = container->rect().width - g->padding.horizontal() - g->spacing.x * static_cast<float>(columns - 1);
    // A 616 wide container with padding 12, spacing 8 and 4 columns leaves (616 - 12 - 24) / 4 =
    // 145 per cell, before clamping.
    const float width = std::clamp(room / static_cast<float>(columns), InventoryTemplates::MIN_CELL_WIDTH,
                                   InventoryTemplates::CELL_SIZE.x);
    if (g->cellSize.x != width) g->cellSize.x = width;
    UpdateLiveCells();
}

void InventoryTab::SetLive(size_t first, size_t end, bool live)
{
    // A range whose end is not past its first does nothing; UpdateLiveCells relies on this.
    for (size_t i = first; i < end && i < _ordered.size(); ++i)
        if (InventoryItem* cell = _ordered[i].Get())
            if (engine::Button* b = cell->button.Get()) b->SetEnabled(live);
}

void InventoryTab::UpdateLiveCells()
{
    engine::GridLayoutGroup* g = grid.Get();
    engine::RectTransform* container = itemContainer.Get();
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* view = scroll ? scroll->viewport.Get() : nullptr;
    if (!g || !container || !view || _ordered.empty()) return;
    // The content hangs from the viewport's top: its offset is how far the list has scrolled down.
    const int columns = std::max(1, g->constraintCount);
    const float pitch = g->cellSize.y + g->spacing.y;
    if (pitch <= 0.0f) return;
    const float scrolled = container->anchoredPosition.y - g->padding.top;
    const float height = view->rect().height;
    // With pitch 100, scrolled 250, height 300 and 4 columns, rows 1 to 6 are live: cells [4, 28).
    // Floor also rounds the negative offsets of an overscroll downwards.
    const long firstRow = static_cast<long>(std::floor(scrolled / pitch)) - 1;
    const long lastRow = static_cast<long>(std::floor((scrolled + height) / pitch)) + 1;
    const long count = static_cast<long>(_ordered.size());
    // Clamped while still signed: a negative row would turn into a huge size_t.
    const auto first = static_cast<size_t>(std::clamp(firstRow * columns, 0L, count));
    const auto end = static_cast<size_t>(std::clamp((lastRow + 1) * columns, 0L, count));
    if (first == _liveFirst && end == _liveEnd) return;
    // Off what leaves the range, on what enters it: a few cells a frame while scrolling.
    SetLive(_liveFirst, std::min(_liveEnd, first), false);
    SetLive(std::max(_liveFirst, end), _liveEnd, false);
    SetLive(first, std::min(end, _liveFirst), true);
    SetLive(std::max(first, _liveEnd), end, true);
    _liveFirst = first;
    _liveEnd = end;
}

// Null for an unknown id, and also when the cell's weak reference has gone empty.
InventoryItem* InventoryTab::FindItem(int32_t itemId) const
{
    auto it = m_Items.find(itemId);
    return it == m_Items.end() ? nullptr : it->second.Get();
}

} // namespace game
