// poppet_pack: makes the picture resources of the game from their SVG sources.
//
//   poppet_pack items  --source content --out build/content --cache DIR --path hat [--path coat ...] [--verbose]
//       the atlases of the categories with those paths (CosmeticsRes, CollectionCosmeticsRes,
//       CosmeticsThumbnailRes) and their placement indexes in the cache folder
//   poppet_pack single --source content --out build/content --svg content/ui/panel.svg --resource UI/panel
//       one single sprite; "UI/<name>" resources take their 9-slice border from content/ui/slices.json
//   poppet_pack icon --svg content/ui/app_icon.svg --out build/icons --name ID --size 48 [--size 256 ...]
//       the desktop icon at each size, square, as <out>/<size>x<size>/apps/<ID>.png (the hicolor layout)
//
// Exit status 0 on success, 1 when a source is broken (the messages name the file and line), 2 on bad usage.
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/ContentPaths.h"
#include "tools/lib/ItemAtlasBuilder.h"
#include "tools/lib/PipelineSettings.h"
#include "tools/lib/SingleSpriteBuilder.h"
#include "engine/core/CommandLine.h"
#include "tools/lib/PngFile.h"
#include "tools/lib/SvgDocument.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

int Usage(const std::string& why)
{
    std::fprintf(stderr,
                 "poppet_pack: %s\n"
                 "usage: poppet_pack items  --source DIR --out DIR --cache DIR --path PATH [--path PATH...] [--verbose]\n"
                 "       poppet_pack single --source DIR --out DIR --svg FILE --resource RESOURCE\n"
                 "       poppet_pack icon --svg FILE --out DIR --name ID --size N [--size N...]\n",
                 why.c_str());
    return 2;
}

/// The icon drawn whole at each size (its longer side fills the square; the shorter one is centred).
int MakeIcons(const engine::CommandLine& args)
{
    for (const auto& option : args.given)
        if (option.first != "--svg" && option.first != "--out" && option.first != "--name" && option.first != "--size")
            return Usage(fmt::format("icon takes no {}", option.first));
    if (!args.Has("--svg") || !args.Has("--out") || !args.Has("--name") || !args.Has("--size"))
        return Usage("icon needs --svg, --out, --name and at least one --size");
    tools::Diagnostics diagnostics;
    const auto svg = tools::SvgDocument::Open(args.Get("--svg"), diagnostics);
    if (!svg || svg->Width() <= 0 || svg->Height() <= 0) {
        diagnostics.Print();
        return 1;
    }
    bool ok = true;
    for (const std::string& text : args.GetAll("--size")) {
        const int size = std::atoi(text.c_str());
        if (size < 8 || size > 4096)
            return Usage(fmt::format("--size {} is not 8 to 4096 pixels", text));
        const double scale = size / std::max(svg->Width(), svg->Height());
        const int margin = 0;
        const double x = (svg->Width() - size / scale) / 2.0, y = (svg->Height() - size / scale) / 2.0;
        const tools::Image icon = svg->RenderRegion(x, y, scale, size, size, margin, &diagnostics);
        const auto file = std::filesystem::path(args.Get("--out")) / fmt::format("{0}x{0}", size) / "apps" /
                          (args.Get("--name") + ".png");
        if (!tools::PngFile::Write(icon, file)) {
            std::fprintf(stderr, "poppet_pack: cannot write %s\n", file.string().c_str());
            ok = false;
        }
    }
    diagnostics.Print();
    return ok && !diagnostics.HasErrors() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const engine::CommandLine args = engine::ReadCommandLine(
        argc, argv,
        {{"--source", "DIR", ""}, {"--out", "DIR", ""}, {"--cache", "DIR", ""}, {"--path", "PATH", ""},
         {"--svg", "FILE", ""}, {"--resource", "RESOURCE", ""}, {"--verbose", "", ""}, {"--name", "ID", ""},
         {"--size", "N", ""}},
        true);
    if (!args.error.empty())
        return Usage(args.error);
    if (args.positional.size() != 1)
        return Usage("say what to make: items or single");
    const std::string mode = args.positional[0];
    if (mode == "icon")
        return MakeIcons(args);
    if (args.Has("--name") || args.Has("--size"))
        return Usage(fmt::format("{} takes no --name or --size", mode));
    if (!args.Has("--source") || !args.Has("--out"))
        return Usage("--source and --out are needed");

    tools::ContentPaths paths;
    paths.sourceDir = args.Get("--source");
    paths.outputDir = args.Get("--out");
    paths.cacheDir = args.Get("--cache");
    paths.toolIdentity = tools::ContentPaths::ExecutableIdentity();

    tools::Diagnostics diagnostics;
    tools::PipelineSettings pipeline;
    if (!tools::PipelineSettings::Load(paths.PipelineFile(), pipeline, diagnostics)) {
        diagnostics.Print();
        return 1;
    }

    bool ok = true;
    if (mode == "items") {
        if (!args.Has("--cache") || !args.Has("--path"))
            return Usage("items needs --cache and at least one --path");
        tools::CatalogueSource catalogue;
        if (!tools::CatalogueSource::Load(paths.CatalogueDir(), catalogue, diagnostics)) {
            diagnostics.Print();
            return 1;
        }
        for (const std::string& path : args.GetAll("--path")) {
            tools::ItemAtlasBuilder::Report report;
            ok = tools::ItemAtlasBuilder::Build(paths, catalogue, pipeline, path, diagnostics, &report) && ok;
            if (args.Has("--verbose"))
                std::printf("%s: built [%s] unchanged [%s] removed [%s]\n", path.c_str(),
                            fmt::format("{}", fmt::join(report.built, ", ")).c_str(),
                            fmt::format("{}", fmt::join(report.skipped, ", ")).c_str(),
                            fmt::format("{}", fmt::join(report.removed, ", ")).c_str());
        }
    } else if (mode == "single") {
        if (!args.Has("--svg") || !args.Has("--resource"))
            return Usage("single needs --svg and --resource");
        const std::string resource = args.Get("--resource");
        tools::SingleSpriteBuilder::Border border{};
        if (tools::SingleSpriteBuilder::GroupOf(resource) == "UI") {
            std::map<std::string, tools::SingleSpriteBuilder::Border> slices;
            ok = tools::SingleSpriteBuilder::LoadSlices(paths.sourceDir / "ui" / "slices.json", slices, diagnostics);
            const auto it = slices.find(resource.substr(3));
            if (it != slices.end())
                border = it->second;
        }
        ok = ok && tools::SingleSpriteBuilder::Build(paths, pipeline, args.Get("--svg"), resource, border, diagnostics);
    } else {
        return Usage("unknown mode '" + mode + "'");
    }

    diagnostics.Print();
    return ok && !diagnostics.HasErrors() ? 0 : 1;
}
