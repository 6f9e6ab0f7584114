/*
 * Turns an outfit into one picture. Render drops empty slots, sorts the rest by drawing order and
 * paints them one after another, so later sprites cover earlier ones. SortingOrder and ColourOf
 * settle an item's place in the stack and its tint, and DrawSprite turns a centre point into a
 * corner and size in canvas pixels. An item that cannot be drawn is skipped and the others still
 * appear.
 */
#include "tools/lib/DollCompositor.h"

#include "tools/lib/CategoryTables.h"
#include "tools/lib/ItemAtlasBuilder.h"

#include <fmt/format.h>

#include <algorithm>

namespace tools {

int DollCompositor::SortingOrder(const ItemRow& item)
{
    if (item.order_in_layer != 0)
        return item.order_in_layer;
    // A negative default is raised to 0, but an item's own negative order_in_layer is returned as
    // it is and so sorts below.
    return std::max(0, CategoryTables::DefaultSortingOrder(item.category_id));
}

Colour DollCompositor::ColourOf(const WornItem& worn)
{
    if (worn.item->is_colorable && worn.playerColour)
        return *worn.playerColour;
    if (worn.item->HasCustomColor())
        return Colour::FromHsv255(worn.item->color_hue, worn.item->color_sat, worn.item->color_val);
    return {};
}

void DollCompositor::DrawSprite(Image& canvas, const AtlasLibrary::SpriteRef& sprite, double x, double y,
                                double pixelsPerUnit, const Colour& tint)
{
    // Sprite pixels become units and then canvas pixels: 300 pixels at 200 a unit are 1.5 units,
    // which is 150 canvas pixels at 100 a unit.
    const double w = sprite.rect.w / sprite.pixelsPerUnit * pixelsPerUnit;
    const double h = sprite.rect.h / sprite.pixelsPerUnit * pixelsPerUnit;
    SpritePainter::Draw(canvas, *sprite.page, sprite.rect, x - w / 2, y - h / 2, w, h, tint);
}

Image DollCompositor::Render(const std::vector<WornItem>& outfit, std::vector<std::string>* problems) const
{
    // Slot order breaks ties, as renderers of equal order keep the order the doll set them up in.
    std::vector<std::pair<std::pair<int, int>, const WornItem*>> order;
    const auto& slots = CategoryTables::AvailableCategoriesInGame();
    for (const WornItem& worn : outfit) {
        if (!worn.item || CategoryTables::IsEmptySlot(worn.item->filename))
            continue;
        // A category that is not among the slots gets slots.size() and so comes after the listed
        // slots of equal order.
        const int slot = static_cast<int>(std::find(slots.begin(), slots.end(), worn.item->category_id) - slots.begin());
        order.push_back({{SortingOrder(*worn.item), slot}, &worn});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Image canvas(CANVAS_WIDTH, CANVAS_HEIGHT);
    for (const auto& [key, worn] : order) {
        const ItemRow& item = *worn->item;
        const CategoryRow* category = m_catalogue.FindCategory(item.category_id);
        if (!category) {
            if (problems)
                problems->push_back(fmt::format("item {} '{}': no category {}", item.id, item.filename, item.category_id));
            continue;
        }
        std::string error;
        const auto sprite = m_atlases.Find(ItemAtlasBuilder::ItemAtlasPath(*category, item), item.filename, &error);
        if (!sprite) {
            if (problems)
                problems->push_back(fmt::format("item {} '{}': {}", item.id, item.filename, error));
            continue;
        }
        // Positions run upwards while raster rows run down, hence the minus: position (0.5, 2)
        // lands at pixel (450, 700).
        DrawSprite(canvas, *sprite, ORIGIN_X + item.position_x.value_or(0) * PIXELS_PER_UNIT,
                   ORIGIN_Y - item.position_y.value_or(0) * PIXELS_PER_UNIT, PIXELS_PER_UNIT, ColourOf(*worn));
    }
    return canvas;
}

} // namespace tools
