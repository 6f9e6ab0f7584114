/*
 * Turns a list of named images into atlas pages and an index that tells where each one landed.
 * Write is a straight pipeline: check sizes, let AtlasPacker place the rectangles, paste the
 * pictures, then write the page files and last the JSON index. The page lists of the packer, the
 * AtlasFile and the images share one numbering, so a placement's page number is valid in all
 * three.
 */
#include "tools/lib/AtlasWriter.h"

#include "tools/lib/AtlasPacker.h"
#include "tools/lib/ContentFiles.h"
#include "tools/lib/PngFile.h"

#include <fmt/format.h>

namespace tools {

bool AtlasWriter::Write(const std::vector<Input>& inputs, const Options& options, const std::filesystem::path& outputDir,
                        const std::string& resourcePath, std::vector<std::string>& files, Diagnostics& diagnostics,
                        AtlasFile* written)
{
    files.clear();
    std::vector<AtlasPacker::Size> sizes;
    sizes.reserve(inputs.size());
    for (const Input& in : inputs) {
        // Checked before packing so that the message can name the sprite; a failed Pack gives no
        // hint which one is to blame. A side of exactly maxSize is still accepted.
        if (in.image.Width() > options.maxSize || in.image.Height() > options.maxSize) {
            diagnostics.Error(resourcePath, 0,
                              fmt::format("sprite '{}' is {} x {} pixels, larger than an atlas page ({} x {}); "
                                          "lower the category's scale in pipeline.json",
                                          in.name, in.image.Width(), in.image.Height(), options.maxSize,
                                          options.maxSize));
            return false;
        }
        sizes.push_back({in.image.Width(), in.image.Height()});
    }
    const auto packed = AtlasPacker::Pack(sizes, options.padding, options.maxSize);
    if (!packed) {
        diagnostics.Error(resourcePath, 0, "the sprites cannot be packed");
        return false;
    }

    const std::filesystem::path base = outputDir / resourcePath;
    const std::string baseName = base.filename().string();
    const std::string folder = std::filesystem::path(resourcePath).parent_path().string();
    // Listed names carry the resource's folder: for resource path "a/b" the index is listed as
    // "a/b.atlas.json", and for plain "b" as "b.atlas.json".
    const auto relative = [&](const std::string& name) { return folder.empty() ? name : folder + "/" + name; };

    AtlasFile atlas;
    atlas.pixelsPerUnit = options.pixelsPerUnit;
    std::vector<Image> pages;
    for (size_t p = 0; p < packed->pages.size(); ++p) {
        const AtlasPacker::Page& page = packed->pages[p];
        atlas.pages.push_back({AtlasFile::PageFileName(baseName, static_cast<int>(p)), page.width, page.height});
        pages.emplace_back(page.width, page.height);
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        // Placements come in input order, so the same i serves both lists.
        const AtlasPacker::Placement& at = packed->placements[i];
        pages[at.page].Paste(inputs[i].image, at.x, at.y);
        AtlasFile::Sprite sprite;
        sprite.name = inputs[i].name;
        sprite.x = at.x;
        sprite.y = at.y;
        sprite.w = inputs[i].image.Width();
        sprite.h = inputs[i].image.Height();
        sprite.border = inputs[i].border;
        sprite.page = at.page;
        atlas.sprites.push_back(std::move(sprite));
    }
    if (pages.size() > 1 && !options.expectPages)
        diagnostics.Warning(resourcePath, 0,
                            fmt::format("needs {} atlas pages of at most {} x {}", pages.size(), options.maxSize,
                                        options.maxSize));

    for (size_t p = 0; p < pages.size(); ++p) {
        if (!PngFile::Write(pages[p], base.parent_path() / atlas.pages[p].image)) {
            diagnostics.Error((base.parent_path() / atlas.pages[p].image).string(), 0, "cannot be written");
            return false;
        }
        files.push_back(relative(atlas.pages[p].image));
    }
    // The suffix is appended to the string, not set as an extension, so a name with a dot
    // survives: "v1.2" becomes "v1.2.atlas.json".
    const std::filesystem::path index = base.string() + ".atlas.json";
    if (!ContentFiles::WriteIfChanged(index, atlas.ToJson())) {
        diagnostics.Error(index.string(), 0, "cannot be written");
        return false;
    }
    files.push_back(relative(baseName + ".atlas.json"));
    // The atlas is moved out, so this must stay after its last use. On failure the caller's object
    // is left untouched.
    if (written)
        *written = std::move(atlas);
    return true;
}

} // namespace tools
