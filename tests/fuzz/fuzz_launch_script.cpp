// libFuzzer target for the automation script (--script FILE, ParseScript): no crash, hang or sanitizer report
// on any bytes, and the promises of CheckLaunchScript hold. Seeds: tests/data/fuzz/launch_script/, replayed in
// every build by tests/engine/launch/ScriptCorpusTest.cpp.
#include "fuzz/LaunchScriptFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = engine::fuzz::CheckLaunchScript(data, size)) {
        std::fprintf(stderr, "automation script: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
