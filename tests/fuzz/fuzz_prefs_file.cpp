// libFuzzer target for the preference file as the game meets it at launch (PreferenceStore's constructor
// reading prefs.json, with its salvage of torn files): no crash, hang or sanitizer report on any bytes, and
// the promises of CheckPreferenceFile hold. Seeds: tests/data/fuzz/prefs_file/, replayed in every build by
// tests/engine/prefs/PreferenceFuzzCorpusTest.cpp.
#include "fuzz/PreferenceFuzzBody.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every unreadable file logs an error; at thousands of files a second that is only noise.
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = engine::fuzz::CheckPreferenceFile(data, size)) {
        std::fprintf(stderr, "preference file at launch: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
