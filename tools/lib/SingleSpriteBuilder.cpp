/*
 * Turns one SVG into a PNG with a small JSON description, and reads tables of 9-slice insets.
 * Build looks up the settings of the resource's group, renders the whole artboard, converts the
 * border to raster pixels, then writes the picture and after it the metadata. Failures are
 * reported to the diagnostics and give false; no state is kept between calls.
 */
#include "tools/lib/SingleSpriteBuilder.h"

#include "tools/lib/ContentFiles.h"
#include "tools/lib/PngFile.h"
#include "tools/lib/SvgDocument.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace tools {

std::string SingleSpriteBuilder::GroupOf(const std::string& resourcePath)
{
    const size_t slash = resourcePath.find('/');
    return slash == std::string::npos ? std::string() : resourcePath.substr(0, slash);
}

bool SingleSpriteBuilder::Build(const ContentPaths& paths, const PipelineSettings& pipeline,
                                const std::filesystem::path& svg, const std::string& resourcePath,
                                const Border& border, Diagnostics& diagnostics)
{
    const SingleSpriteSettings& settings = pipeline.ForGroup(GroupOf(resourcePath));
    const auto doc = SvgDocument::Open(svg, diagnostics);
    if (!doc)
        return false;
    // Render hands back a picture even when drawing failed, so a rise in the error count is the
    // sign of failure here.
    const int errorsBefore = diagnostics.ErrorCount();
    const Image image = doc->Render(settings.scale, &diagnostics);
    if (diagnostics.ErrorCount() != errorsBefore)
        return false;

    Border scaled{};
    for (int i = 0; i < 4; ++i)
        scaled[i] = static_cast<int>(std::lround(border[i] * settings.scale));
    // Left plus right is held against the width, bottom plus top against the height, both after
    // rounding; a sum equal to the size passes. The message gives the unscaled numbers.
    if (scaled[0] + scaled[2] > image.Width() || scaled[1] + scaled[3] > image.Height()) {
        diagnostics.Error(svg.string(), 0,
                          fmt::format("the 9-slice border [{}, {}, {}, {}] does not fit in the {} x {} picture",
                                      border[0], border[1], border[2], border[3], doc->Width(), doc->Height()));
        return false;
    }

    const std::filesystem::path base = paths.outputDir / resourcePath;
    if (!PngFile::Write(image, base.string() + ".png")) {
        diagnostics.Error(base.string() + ".png", 0, "cannot be written");
        return false;
    }
    nlohmann::ordered_json meta;
    // Scaling this too keeps the size in units: 200 SVG pixels at 100 per unit are 2 units, and at
    // scale 0.5 they are 100 raster pixels at 50 per unit. A whole result is stored as an integer,
    // so the JSON reads 50, not 50.0.
    const double ppu = settings.pixelsPerUnit * settings.scale;
    if (ppu == std::floor(ppu))
        meta["pixelsPerUnit"] = static_cast<int>(ppu);
    else
        meta["pixelsPerUnit"] = ppu;
    meta["pivotX"] = 0.5;
    meta["pivotY"] = 0.5;
    meta["border"] = scaled;
    if (!ContentFiles::WriteIfChanged(base.string() + ".sprite.json", meta.dump() + "\n")) {
        diagnostics.Error(base.string() + ".sprite.json", 0, "cannot be written");
        return false;
    }
    return true;
}

bool SingleSpriteBuilder::LoadSlices(const std::filesystem::path& file, std::map<std::string, Border>& out,
                                     Diagnostics& diagnostics)
{
    out.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return true;
    const auto text = ContentFiles::Read(file);
    const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || j.is_discarded() || !j.is_object()) {
        diagnostics.Error(file.string(), 0, "is not a JSON object of the form {\"panel\":[l,b,r,t]}");
        return false;
    }
    bool ok = true;
    // A bad entry is reported and skipped while the rest still load: with "a":[4,4,4,4] and
    // "b":[1,2], `out` holds only "a" and the result is false.
    for (const auto& [name, v] : j.items()) {
        bool valid = v.is_array() && v.size() == 4;
        for (size_t i = 0; valid && i < 4; ++i)
            valid = v[i].is_number_integer() && v[i].get<int>() >= 0;
        if (!valid) {
            diagnostics.Error(file.string(), 0,
                              fmt::format("\"{}\" must be four whole numbers [left, bottom, right, top]", name));
            ok = false;
            continue;
        }
        out[name] = {v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
    }
    return ok;
}

} // namespace tools
