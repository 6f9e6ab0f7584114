/*
 * Packs rendered text labels into one texture, so that every label is drawn from the same sheet.
 * Set stores the list and Rebuild stacks the text blocks from top to bottom, noting a pixel
 * rectangle for each. Size and Draw then look labels up by their index in that list, and
 * DrawCentred builds on both.
 */
#include "sdk/ads/HouseAdLabels.h"

#include "engine/core/App.h"
#include "engine/render/Painter.h"
#include "engine/resources/Texture.h"

#include <algorithm>
#include <cstring>

namespace sdk::ads {

namespace {
constexpr int SHEET_GAP = 2;   // pixels between labels, so smooth sampling never bleeds one into the next
}

void HouseAdLabels::Set(std::vector<Label> labels)
{
    // Equal labels are skipped only if their sheet exists or there is nothing to draw. After a
    // rebuild that made no sheet, for want of a font or an App, the same list tries again.
    if (labels == m_labels && (m_sheet || m_labels.empty())) return;
    m_labels = std::move(labels);
    Rebuild();
}

void HouseAdLabels::Rebuild()
{
    ++m_rebuilds;
    m_sheet.reset();
    // Every label gets a rectangle, empty until its pixels are copied, so indices still match when
    // a block has no texture.
    m_rects.assign(m_labels.size(), engine::RectInt{});
    if (!m_font || !engine::App::TryCurrent()) return;
    engine::TextCache& cache = engine::TextCache::Current();
    std::vector<engine::TextBlockPtr> blocks;
    int width = 0, height = 0;
    for (const Label& label : m_labels) {
        engine::TextBlockPtr block = cache.Get(m_font, label.text, label.style);
        // Null blocks are stored too, to keep this list in step with m_rects.
        blocks.push_back(block);
        if (!block || !block->texture) continue;
        width = std::max(width, block->texture->width());
        // Labels of 100 x 20 and 60 x 30 need a 100 x 54 sheet, with the second starting at y 22.
        height += block->texture->height() + SHEET_GAP;
    }
    if (width <= 0 || height <= 0) return;
    auto sheet = std::make_shared<engine::Texture>(width, height);
    int y = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const engine::TextBlockPtr& block = blocks[i];
        if (!block || !block->texture) continue;
        const engine::Texture& from = *block->texture;
        // Copied row by row because the two textures may differ in pitch; a pixel takes 4 bytes.
        for (int row = 0; row < from.height(); ++row)
            std::memcpy(sheet->pixels() + static_cast<size_t>(y + row) * static_cast<size_t>(sheet->pitch()),
                        from.pixels() + static_cast<size_t>(row) * static_cast<size_t>(from.pitch()),
                        static_cast<size_t>(from.width()) * 4);
        m_rects[i] = {0, y, from.width(), from.height()};
        y += from.height() + SHEET_GAP;
    }
    sheet->MarkDirty();
    m_sheet = std::move(sheet);
}

engine::Vec2 HouseAdLabels::Size(size_t i) const
{
    if (i >= m_rects.size()) return {};
    return {static_cast<float>(m_rects[i].width), static_cast<float>(m_rects[i].height)};
}

void HouseAdLabels::Draw(engine::Painter& painter, size_t i, engine::Vec2 topLeft, engine::Color color, float scale) const
{
    if (!m_sheet || i >= m_rects.size() || m_rects[i].width <= 0) return;
    const engine::RectInt& r = m_rects[i];
    const float w = static_cast<float>(r.width) * scale, h = static_cast<float>(r.height) * scale;
    const float sw = static_cast<float>(m_sheet->width()), sh = static_cast<float>(m_sheet->height());
    const engine::Rect uv{static_cast<float>(r.x) / sw, static_cast<float>(r.y) / sh, static_cast<float>(r.width) / sw,
                          static_cast<float>(r.height) / sh};
    // The rectangle starts at its lower edge with y pointing up, hence the height taken off the
    // top.
    painter.DrawRect(m_sheet.get(), {topLeft.x, topLeft.y - h, w, h}, uv, color);
}

void HouseAdLabels::DrawCentred(engine::Painter& painter, size_t i, engine::Vec2 centre, engine::Color color,
                                float scale) const
{
    const engine::Vec2 size = Size(i);
    // A 60 x 30 label at scale 2 around (100, 50) gets its top left at (40, 80), and Draw then
    // spans y 20 to 80.
    Draw(painter, i, {centre.x - size.x * scale * 0.5f, centre.y + size.y * scale * 0.5f}, color, scale);
}

} // namespace sdk::ads
