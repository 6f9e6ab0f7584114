#pragma once
#include "tools/lib/ContentPaths.h"
#include "tools/lib/Diagnostics.h"
#include "tools/lib/PipelineSettings.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>

namespace tools {

/// Makes one single-sprite resource from an SVG: `<out>/<resource>.png` (the whole artboard, not trimmed, so a
/// designed canvas and its 9-slice insets stay as drawn) and `<out>/<resource>.sprite.json`
/// {"pixelsPerUnit":100,"pivotX":0.5,"pivotY":0.5,"border":[l,b,r,t]}. Used for UI pictures, category icons,
/// collection pictures, particle pictures and "CosmeticsRes/no_item".
class SingleSpriteBuilder final {
public:
    using Border = std::array<int, 4>;  ///< left, bottom, right, top, in SVG pixels

    /// The resource folder that picks the settings group: "UI" for "UI/panel".
    static std::string GroupOf(const std::string& resourcePath);

    /// Rasterises `svg` with the settings of its group; the border is scaled with the picture and must fit in
    /// it. Files whose bytes do not change are left untouched.
    static bool Build(const ContentPaths& paths, const PipelineSettings& pipeline, const std::filesystem::path& svg,
                      const std::string& resourcePath, const Border& border, Diagnostics& diagnostics);

    /// Reads content/ui/slices.json, {"panel":[l,b,r,t], ...}. A missing file is an empty map; entries that are
    /// not four whole numbers of at least 0 are reported.
    static bool LoadSlices(const std::filesystem::path& file, std::map<std::string, Border>& out,
                           Diagnostics& diagnostics);
};

} // namespace tools
