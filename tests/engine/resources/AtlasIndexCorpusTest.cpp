// Replays the atlas-index fuzz corpus (tests/data/fuzz/atlas_index) through the fuzz target's own check, so
// every build exercises it without clang or libFuzzer; and holds every index of the built content to the same
// promises, so the corpus cannot drift from the format the content pipeline writes.
#include "fuzz/AtlasIndexFuzzBody.h"
#include "fuzz/FuzzCorpus.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path CorpusDir() { return fs::path(POPPET_TEST_DATA_DIR) / "fuzz" / "atlas_index"; }

TEST(AtlasIndexCorpus, EverySeedKeepsTheFuzzTargetsPromises)
{
    const std::vector<fuzz::CorpusSeed> seeds = fuzz::ReadCorpus(CorpusDir());
    ASSERT_GE(seeds.size(), 5u) << CorpusDir();
    for (const fuzz::CorpusSeed& seed : seeds) {
        const std::optional<std::string> broken = fuzz::CheckAtlasIndex(fuzz::Bytes(seed.bytes), seed.bytes.size());
        EXPECT_FALSE(broken) << seed.file.filename() << ": " << broken.value_or("");
    }
}

// The seeds copied from a content build reach the sprite lists: the fuzz target's picture is the size
// they declare, so they are accepted whole.
TEST(AtlasIndexCorpus, IndexesFromTheContentBuildAreAcceptedAgainstTheirDeclaredSize)
{
    size_t real = 0;
    for (const fuzz::CorpusSeed& seed : fuzz::ReadCorpus(CorpusDir())) {
        const std::string name = seed.file.filename().string();
        if (name.rfind("cosmetics_", 0) != 0 && name.rfind("collection_", 0) != 0 && name.rfind("thumbnails_", 0) != 0)
            continue;
        ++real;
        std::string error;
        const auto atlas = SpriteAtlas::FromIndex(seed.bytes, fuzz::PicturesFor(seed.bytes), &error);
        ASSERT_TRUE(atlas) << name << ": " << error;
        EXPECT_GT(atlas->spriteCount(), 0u) << name;
    }
    EXPECT_GE(real, 3u);
}

TEST(AtlasIndexCorpus, EveryIndexOfTheBuiltContentKeepsThePromises)
{
    const fs::path content(POPPET_CONTENT_DIR);
    std::error_code ec;
    if (!fs::is_directory(content, ec)) GTEST_SKIP() << "no built content at " << content;
    size_t indexes = 0;
    for (auto it = fs::recursive_directory_iterator(content, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file() || name.size() < 11 || name.compare(name.size() - 11, 11, ".atlas.json") != 0)
            continue;
        ++indexes;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::optional<std::string> broken = fuzz::CheckAtlasIndex(fuzz::Bytes(bytes), bytes.size());
        EXPECT_FALSE(broken) << it->path() << ": " << broken.value_or("");
        // Pictures past the fuzz target's size limit are checked against a small one, which they do not fit.
        const int64_t width = fuzz::DeclaredSize(bytes, "width"), height = fuzz::DeclaredSize(bytes, "height");
        if (width > fuzz::FUZZ_TEXTURE_MAX_SIDE || height > fuzz::FUZZ_TEXTURE_MAX_SIDE ||
            width * height > fuzz::FUZZ_TEXTURE_MAX_PIXELS)
            continue;
        std::string error;
        EXPECT_TRUE(SpriteAtlas::FromIndex(bytes, fuzz::PicturesFor(bytes), &error)) << it->path() << ": " << error;
    }
    if (indexes == 0) GTEST_SKIP() << "the content at " << content << " holds no atlas index yet";
}

} // namespace
} // namespace engine
