#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/screens/inventory/InventoryItem.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace game {

/// One page of the inventory: a vertical scroll view whose grid holds one cell per item. Setup appends cells,
/// so a page that serves several categories (face decorations) lists them one after another.
///
/// One cell object per item, created up front (the page's maps and the equipped highlights point at them);
/// what a page costs per frame follows what is visible: the scroll view's mask culls the cells outside it
/// (not laid out, not drawn, their labels never rasterised until they first show), and the page keeps only
/// the buttons of the rows in view, plus one row each way, enabled, so the controls' once-a-frame look
/// update runs for the visible cells only.
class InventoryTab final : public engine::Component {
public:
    /// Resource template of a cell (an object with an InventoryItem), cloned once per item.
    std::string itemTemplate;
    /// Grid parent of the cells, in creation order.
    engine::ObjRef<engine::RectTransform> itemContainer;
    /// The page's scroll view (keys and the panel's wheel tests use it). May be empty.
    engine::ObjRef<engine::ScrollRect> scrollRect;
    /// The cells' grid. While set, the page keeps its column count at any width: the cells narrow (not
    /// below InventoryTemplates::MIN_CELL_WIDTH) instead of a column dropping out. May be empty.
    engine::ObjRef<engine::GridLayoutGroup> grid;
    /// The non-free subset of Items(), by item id. Weak.
    std::map<int32_t, engine::ObjRef<InventoryItem>> premiumItems;

    /// Every cell of the page by item id. Weak.
    std::map<int32_t, engine::ObjRef<InventoryItem>>& Items() { return m_Items; }
    const std::map<int32_t, engine::ObjRef<InventoryItem>>& Items() const { return m_Items; }
    void SetItems(std::map<int32_t, engine::ObjRef<InventoryItem>> items) { m_Items = std::move(items); }

    /// A tap on any of the page's cells: (the cell, its row).
    engine::Event<const CosmeticItemData&> onItemClick;

    /// Appends one cell per row, in order, each raising onItemClick when tapped. A row whose id the page
    /// already has is logged and skipped (an id belongs to one cell per page).
    void Setup(std::span<const CosmeticItemData> itemDatas);
    /// CheckOwnership on every non-free cell (free cells never change their look).
    void Refresh();
    /// The cell of an item, or null.
    InventoryItem* FindItem(int32_t itemId) const;
    /// Cells in creation (display) order. Weak.
    const std::vector<engine::ObjRef<InventoryItem>>& orderedItems() const { return _ordered; }

    /// The cells whose buttons are live now: [first, end) in display order.
    std::pair<size_t, size_t> liveCells() const { return {_liveFirst, _liveEnd}; }

protected:
    void OnLateUpdate() override;   // the cell width for this frame's width, and the live rows; no allocation
    /// None: widths and rows change only in frames something else asked for.
    engine::FrameDemand NextFrameDemand() const override { return engine::FrameDemand::None(); }

private:
    void OnCellClick(engine::Object* cell, const CosmeticItemData& itemData) { onItemClick.Raise(cell, itemData); }
    void UpdateLiveCells();
    void SetLive(size_t first, size_t end, bool live);

    std::map<int32_t, engine::ObjRef<InventoryItem>> m_Items;
    std::vector<engine::ObjRef<InventoryItem>> _ordered;
    /// Cells [_liveFirst, _liveEnd) have their buttons enabled; new cells start enabled.
    size_t _liveFirst = 0;
    size_t _liveEnd = 0;
};

} // namespace game
