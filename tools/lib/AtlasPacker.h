#pragma once
#include <optional>
#include <vector>

namespace tools {

/// Packs sprite rectangles into as few and as small atlas pages as it can (stb_rect_pack's skyline packer,
/// tried over every page width to find the smallest area, then the squarest page not much larger). Rectangles keep `padding` pixels between them but
/// not along the page edges. Cost: a few hundred packing passes per page, well under a millisecond for a
/// category's few dozen sprites.
class AtlasPacker final {
public:
    struct Size {
        int w = 0;
        int h = 0;
    };
    struct Placement {
        int page = 0;
        int x = 0;  ///< top-left corner on the page, pixels
        int y = 0;
    };
    struct Page {
        int width = 0;
        int height = 0;
    };
    struct Result {
        std::vector<Page> pages;
        std::vector<Placement> placements;  ///< one per input size, same order
    };

    /// Packs `sizes` (each at least 1 x 1). A rectangle larger than `maxSize` on a side cannot be packed:
    /// nullopt. Everything else fits, on one page when it can, else on as many pages of at most
    /// `maxSize` x `maxSize` as needed.
    static std::optional<Result> Pack(const std::vector<Size>& sizes, int padding, int maxSize);
};

} // namespace tools
