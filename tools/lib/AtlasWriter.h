#pragma once
#include "tools/lib/AtlasFile.h"
#include "tools/lib/Diagnostics.h"
#include "tools/lib/Image.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// Packs named pictures into one atlas resource and writes it: `<outputDir>/<resourcePath>.png` (plus
/// ".pageN.png" files when one page is not enough) and `<outputDir>/<resourcePath>.atlas.json`. Files whose
/// bytes do not change are left untouched.
class AtlasWriter final {
public:
    struct Input {
        std::string name;
        Image image;
        std::array<int, 4> border{};  ///< left, bottom, right, top
    };
    struct Options {
        int padding = 1;         ///< transparent pixels between sprites
        int maxSize = 4096;      ///< largest page side
        bool expectPages = false;  ///< pages were asked for (a small maxSize): no warning when there are several
        double pixelsPerUnit = 100;
    };

    /// Writes the atlas; `files` receives the written file names relative to `outputDir`. Names must be
    /// unique. A picture larger than a page is reported and gives false.
    static bool Write(const std::vector<Input>& inputs, const Options& options, const std::filesystem::path& outputDir,
                      const std::string& resourcePath, std::vector<std::string>& files, Diagnostics& diagnostics,
                      AtlasFile* written = nullptr);
};

} // namespace tools
