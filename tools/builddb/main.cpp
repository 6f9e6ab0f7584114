// poppet_builddb: checks the catalogue sources and builds database.db.
//
//   poppet_builddb --check --source content
//       checks categories.csv, items.csv, collections.csv and pipeline.json against the catalogue's rules and
//       that every item has its art; prints errors and warnings
//   poppet_builddb --source content --cache DIR --out build/content/database.db
//       builds the database, taking empty item positions from the atlas step's placement indexes in DIR
//
// Exit status 0 on success, 1 when a rule is broken (each message names the file, line and row), 2 on bad usage.
#include "engine/core/CommandLine.h"
#include "tools/lib/CatalogueDatabase.h"
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/CatalogueValidator.h"
#include "tools/lib/ContentPaths.h"
#include "tools/lib/PipelineSettings.h"
#include "tools/lib/SingleSpriteBuilder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>

namespace {

int Usage(const std::string& why)
{
    std::fprintf(stderr,
                 "poppet_builddb: %s\n"
                 "usage: poppet_builddb --check --source DIR\n"
                 "       poppet_builddb --source DIR --cache DIR --out FILE\n",
                 why.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const engine::CommandLine args = engine::ReadCommandLine(
        argc, argv, {{"--check", "", ""}, {"--source", "DIR", ""}, {"--cache", "DIR", ""}, {"--out", "FILE", ""}}, false);
    if (!args.error.empty())
        return Usage(args.error);
    const bool check = args.Has("--check");
    if (!args.Has("--source") || (!check && (!args.Has("--cache") || !args.Has("--out"))))
        return Usage("--source is needed, and --cache and --out unless --check");

    tools::ContentPaths paths;
    paths.sourceDir = args.Get("--source");
    paths.cacheDir = args.Get("--cache");

    tools::Diagnostics diagnostics;
    tools::PipelineSettings pipeline;
    tools::CatalogueSource catalogue;
    tools::PipelineSettings::Load(paths.PipelineFile(), pipeline, diagnostics);
    tools::CatalogueSource::Load(paths.CatalogueDir(), catalogue, diagnostics);
    if (!diagnostics.HasErrors()) {
        tools::CatalogueValidator::Validate(catalogue, paths.ItemArtDir(), diagnostics);
        tools::CatalogueValidator::CheckWardrobe(catalogue, pipeline.wardrobe, diagnostics);
    }

    if (check) {
        std::map<std::string, tools::SingleSpriteBuilder::Border> slices;
        tools::SingleSpriteBuilder::LoadSlices(paths.sourceDir / "ui" / "slices.json", slices, diagnostics);
        if (!diagnostics.HasErrors())
            tools::CatalogueValidator::CheckPictures(catalogue, paths.sourceDir, diagnostics);
        diagnostics.Print();
        if (diagnostics.HasErrors())
            std::fprintf(stderr, "poppet_builddb: the catalogue has %d error(s)\n", diagnostics.ErrorCount());
        return diagnostics.HasErrors() ? 1 : 0;
    }

    // The check step has printed the warnings already; here only errors are worth repeating.
    tools::Diagnostics errors;
    for (const auto& e : diagnostics.Entries())
        if (e.isError)
            errors.Error(e.file, e.line, e.message);
    if (!errors.HasErrors())
        tools::CatalogueDatabase::Build(paths, catalogue, pipeline, args.Get("--out"), errors);
    errors.Print();
    return errors.HasErrors() ? 1 : 0;
}
