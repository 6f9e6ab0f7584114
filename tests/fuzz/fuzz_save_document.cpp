// libFuzzer target for the save-document reader: any bytes read without crashing or hanging, and a document
// that reads writes back to a text that reads again to the same record. The check itself is
// SaveDocument::CheckRoundTrip, which the corpus replay test (tests/game/savedata) runs in every build.
#include "game/savedata/SaveDocument.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = game::SaveDocument::CheckRoundTrip(data, size)) {
        std::fprintf(stderr, "save document round trip broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
