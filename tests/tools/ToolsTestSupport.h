#pragma once
// Shared pieces of the content pipeline tests: a scratch folder, the fixture content tree and a whole-pipeline
// run over it.
#include "tools/lib/CatalogueDatabase.h"
#include "tools/lib/CatalogueSource.h"
#include "tools/lib/CatalogueValidator.h"
#include "tools/lib/ContentPaths.h"
#include "tools/lib/Diagnostics.h"
#include "tools/lib/ItemAtlasBuilder.h"
#include "tools/lib/PipelineSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tools::testing {

inline std::filesystem::path DataDir()
{
    return std::filesystem::path(POPPET_TEST_DATA_DIR) / "tools";
}

/// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "poppet_tools_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot make a scratch folder";
        m_path = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// A copy of tests/data/tools/content_ok under `scratch`/content, with the build folders beside it.
inline ContentPaths CopyFixtureContent(const ScratchDir& scratch)
{
    ContentPaths paths;
    paths.sourceDir = scratch.Path() / "content";
    paths.outputDir = scratch.Path() / "out";
    paths.cacheDir = scratch.Path() / "cache";
    paths.toolIdentity = "test";
    std::filesystem::copy(DataDir() / "content_ok", paths.sourceDir, std::filesystem::copy_options::recursive);
    return paths;
}

/// Loads and checks the sources the way the build's check step does; returns the diagnostics.
inline Diagnostics CheckContent(const ContentPaths& paths, CatalogueSource* catalogueOut = nullptr,
                                PipelineSettings* pipelineOut = nullptr)
{
    Diagnostics diagnostics;
    PipelineSettings pipeline;
    CatalogueSource catalogue;
    PipelineSettings::Load(paths.PipelineFile(), pipeline, diagnostics);
    CatalogueSource::Load(paths.CatalogueDir(), catalogue, diagnostics);
    if (!diagnostics.HasErrors()) {
        CatalogueValidator::Validate(catalogue, paths.ItemArtDir(), diagnostics);
        CatalogueValidator::CheckWardrobe(catalogue, pipeline.wardrobe, diagnostics);
    }
    if (catalogueOut)
        *catalogueOut = catalogue;
    if (pipelineOut)
        *pipelineOut = pipeline;
    return diagnostics;
}

/// Every category folder of item art under `paths`, then database.db: what the build's steps do, in order.
inline Diagnostics BuildContent(const ContentPaths& paths)
{
    CatalogueSource catalogue;
    PipelineSettings pipeline;
    Diagnostics diagnostics = CheckContent(paths, &catalogue, &pipeline);
    if (diagnostics.HasErrors())
        return diagnostics;
    for (const auto& entry : std::filesystem::directory_iterator(paths.ItemArtDir()))
        if (entry.is_directory())
            ItemAtlasBuilder::Build(paths, catalogue, pipeline, entry.path().filename().string(), diagnostics);
    if (!diagnostics.HasErrors())
        CatalogueDatabase::Build(paths, catalogue, pipeline, paths.outputDir / "database.db", diagnostics);
    return diagnostics;
}

} // namespace tools::testing
