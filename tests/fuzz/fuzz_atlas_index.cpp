// libFuzzer target for the atlas index (P.atlas.json, SpriteAtlas::FromIndex): no crash, hang or sanitizer
// report on any bytes, and the promises of CheckAtlasIndex hold. Seeds: tests/data/fuzz/atlas_index/, replayed
// in every build by tests/engine/resources/AtlasIndexCorpusTest.cpp.
#include "fuzz/AtlasIndexFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = engine::fuzz::CheckAtlasIndex(data, size)) {
        std::fprintf(stderr, "atlas index: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
