// libFuzzer target for the remote-config stand-in's files (the server values of --remote-config and the
// activated values in the private folder, RemoteConfigValues::Parse): no crash, hang or sanitizer report on any
// bytes, and the promises of CheckRemoteConfigValues hold. Seeds: tests/data/ads/fuzz_remote_config_values/.
#include "sdk/analytics/RemoteConfigValuesFuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const std::optional<std::string> broken = sdk::fuzz::CheckRemoteConfigValues(data, size)) {
        std::fprintf(stderr, "remote-config values: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
