#include "tools/lib/AtlasPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace tools {

namespace {

struct Layout {
    int width = 0;
    int height = 0;
    std::vector<int> x, y;
    std::vector<bool> packed;
    int packedCount = 0;
};

// One stb_rect_pack pass of `indices` into a target `width` x `height` (padding included in both).
Layout PackOnce(const std::vector<AtlasPacker::Size>& sizes, const std::vector<int>& indices, int padding, int width,
                int height, int heuristic)
{
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, heuristic);
    std::vector<stbrp_rect> rects(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[indices[i]].w + padding;
        rects[i].h = sizes[indices[i]].h + padding;
    }
    stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

    Layout layout;
    layout.x.resize(indices.size());
    layout.y.resize(indices.size());
    layout.packed.resize(indices.size());
    int right = 0, bottom = 0;
    for (const stbrp_rect& r : rects) {
        layout.packed[r.id] = r.was_packed != 0;
        if (!r.was_packed)
            continue;
        ++layout.packedCount;
        layout.x[r.id] = r.x;
        layout.y[r.id] = r.y;
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    layout.width = std::max(0, right - padding);
    layout.height = std::max(0, bottom - padding);
    return layout;
}

// The smallest single page holding all of `indices`; packedCount < indices.size() when none of at most
// `maxSize` x `maxSize` does.
Layout SmallestPage(const std::vector<AtlasPacker::Size>& sizes, const std::vector<int>& indices, int padding,
                    int maxSize)
{
    int widest = 1, tallest = 1;
    int64_t totalWidth = 0;
    for (int i : indices) {
        widest = std::max(widest, sizes[i].w);
        tallest = std::max(tallest, sizes[i].h);
        totalWidth += sizes[i].w + padding;
    }
    const int hi = static_cast<int>(std::min<int64_t>(maxSize, std::max<int64_t>(widest, totalWidth - padding)));

    // Every width from the widest sprite up (coarser steps on big pages, where a few pixels do not matter),
    // and always the widest allowed page.
    std::vector<int> widths;
    for (int w = widest; w < hi; w += (w < 512 ? 1 : 4))
        widths.push_back(w);
    widths.push_back(hi);

    // Pass 1: the smallest area. Pass 2: among pages at most AREA_SLACK larger, the one with the shortest
    // longest side, so a handful of tall sprites does not end up as a 300 x 3600 strip.
    constexpr double AREA_SLACK = 1.10;
    struct Candidate {
        int width;
        int heuristic;
        int64_t area;
        int longestSide;
    };
    std::vector<Candidate> candidates;
    int64_t smallest = -1;
    for (int w : widths) {
        // A page is never shorter than its tallest sprite, so wider pages cannot come close any more.
        if (smallest >= 0 && int64_t(w) * tallest > smallest * AREA_SLACK)
            break;
        for (int heuristic : {STBRP_HEURISTIC_Skyline_BL_sortHeight, STBRP_HEURISTIC_Skyline_BF_sortHeight}) {
            const Layout layout = PackOnce(sizes, indices, padding, w + padding, maxSize + padding, heuristic);
            if (layout.packedCount != static_cast<int>(indices.size()))
                continue;
            const int64_t area = int64_t(layout.width) * layout.height;
            candidates.push_back({w, heuristic, area, std::max(layout.width, layout.height)});
            if (smallest < 0 || area < smallest)
                smallest = area;
        }
    }
    const Candidate* chosen = nullptr;
    for (const Candidate& c : candidates) {
        if (c.area > smallest * AREA_SLACK)
            continue;
        if (!chosen || c.longestSide < chosen->longestSide ||
            (c.longestSide == chosen->longestSide && c.area < chosen->area))
            chosen = &c;
    }
    Layout best;
    const bool found = chosen != nullptr;
    if (found)
        best = PackOnce(sizes, indices, padding, chosen->width + padding, maxSize + padding, chosen->heuristic);
    if (!found)
        best.packedCount = 0;
    return best;
}

} // namespace

std::optional<AtlasPacker::Result> AtlasPacker::Pack(const std::vector<Size>& sizes, int padding, int maxSize)
{
    assert(padding >= 0 && maxSize > 0 && "packing needs a page size and a padding that is not negative");
    for (const Size& s : sizes)
        if (s.w < 1 || s.h < 1 || s.w > maxSize || s.h > maxSize)
            return std::nullopt;

    Result result;
    result.placements.resize(sizes.size());
    std::vector<int> remaining(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
        remaining[i] = static_cast<int>(i);

    while (!remaining.empty()) {
        Layout page = SmallestPage(sizes, remaining, padding, maxSize);
        std::vector<int> onPage = remaining;
        if (page.packedCount != static_cast<int>(remaining.size())) {
            // Too much for one page: fill a full page, then shrink it around what went in.
            const Layout full = PackOnce(sizes, remaining, padding, maxSize + padding, maxSize + padding,
                                         STBRP_HEURISTIC_Skyline_BL_sortHeight);
            onPage.clear();
            std::vector<int> rest;
            Layout fullOnPage;  // `full` restricted to the sprites it placed, in `onPage` order
            fullOnPage.width = full.width;
            fullOnPage.height = full.height;
            for (size_t i = 0; i < remaining.size(); ++i) {
                if (!full.packed[i]) {
                    rest.push_back(remaining[i]);
                    continue;
                }
                onPage.push_back(remaining[i]);
                fullOnPage.x.push_back(full.x[i]);
                fullOnPage.y.push_back(full.y[i]);
            }
            assert(!onPage.empty() && "a sprite that fits a page alone must fit an empty page");
            page = SmallestPage(sizes, onPage, padding, maxSize);
            if (page.packedCount != static_cast<int>(onPage.size()))
                page = std::move(fullOnPage);
            remaining = std::move(rest);
        } else {
            remaining.clear();
        }
        const int pageIndex = static_cast<int>(result.pages.size());
        result.pages.push_back({page.width, page.height});
        for (size_t i = 0; i < onPage.size(); ++i)
            result.placements[onPage[i]] = {pageIndex, page.x[i], page.y[i]};
    }
    return result;
}

} // namespace tools
