// libFuzzer target for the preference file (prefs.json, PreferenceStore::Deserialize): no crash, hang or
// sanitizer report on any bytes, and the promises of CheckPreferenceText hold. Seeds: tests/data/fuzz/prefs/,
// replayed in every build by tests/engine/prefs/PreferenceFuzzCorpusTest.cpp.
#include "fuzz/PreferenceFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = engine::fuzz::CheckPreferenceText(data, size)) {
        std::fprintf(stderr, "preference file: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
