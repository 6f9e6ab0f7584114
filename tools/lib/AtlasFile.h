#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

/// The index of a sprite atlas, `P.atlas.json` beside `P.png`:
///   {"image":"hat.png","width":W,"height":H,"pixelsPerUnit":100,
///    "sprites":[{"name":"hat_01","x":0,"y":0,"w":120,"h":80,"pivotX":0.5,"pivotY":0.5,"border":[0,0,0,0]}]}
/// x, y, w, h in atlas pixels from the top-left; pivot normalised from the sprite's bottom-left; border is the
/// 9-slice inset left, bottom, right, top in pixels. An atlas too big for one page adds
/// "pages":[{"image":"hat.png","width":..,"height":..},{"image":"hat.page1.png",...}] and a "page" index on
/// each sprite; "image", "width" and "height" then describe page 0.
class AtlasFile final {
public:
    struct Sprite {
        std::string name;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        double pivotX = 0.5;
        double pivotY = 0.5;
        std::array<int, 4> border{};  ///< left, bottom, right, top
        int page = 0;
    };
    struct Page {
        std::string image;  ///< file name of the page's PNG, beside the index
        int width = 0;
        int height = 0;
    };

    double pixelsPerUnit = 100;
    std::vector<Page> pages;  ///< at least one once written
    std::vector<Sprite> sprites;

    /// The JSON text, keys in the order above, one sprite a line (diff-friendly).
    std::string ToJson() const;
    /// Parses an index; nullopt (with `error` set when given) when it is not one.
    static std::optional<AtlasFile> Parse(const std::string& text, std::string* error = nullptr);
    static std::optional<AtlasFile> Load(const std::filesystem::path& path, std::string* error = nullptr);

    /// The sprite named `name`, or null.
    const Sprite* Find(const std::string& name) const;

    /// File name of page `index` for an atlas whose PNG base name is `baseName`: "hat.png", "hat.page1.png", ...
    static std::string PageFileName(const std::string& baseName, int index);
};

} // namespace tools
