// libFuzzer target for the picture-recipe reader: any bytes, as a PNG file's text chunks and as a recipe's
// JSON, read without crashing or hanging, and whatever is accepted keeps the reader's promises (see
// PictureRecipeFuzzBody.h, which the corpus replay test runs in every build).
#include "fuzz/PictureRecipeFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = game::fuzz::CheckPictureRecipe(data, size)) {
        std::fprintf(stderr, "picture recipe promise broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
