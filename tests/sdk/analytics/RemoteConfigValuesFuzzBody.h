#pragma once
// What the remote-config values fuzz target (tests/fuzz/fuzz_ads_remote_config_values.cpp) checks, and the
// corpus replay test (RemoteConfigValuesCorpusTest.cpp) runs over the seeds in every build.
#include "sdk/analytics/RemoteConfigValues.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::fuzz {

/// Reads any bytes as a remote-config values file (the server values, or the activated ones): a refused
/// file says why; accepted values, written as the stand-in writes them, read again to the same values.
/// Returns the first broken promise, or nothing.
inline std::optional<std::string> CheckRemoteConfigValues(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    const auto values = RemoteConfigValues::Parse(text, error);
    if (!values) {
        if (error.empty()) return std::string("a refused file gave no reason");
        return std::nullopt;
    }
    const std::string written = RemoteConfigValues::Write(*values);
    std::string againError;
    const auto again = RemoteConfigValues::Parse(written, againError);
    if (!again) return "the values written back are refused (" + againError + "):\n" + written;
    if (*again != *values) return "the values written back read as other values:\n" + written;
    return std::nullopt;
}

} // namespace sdk::fuzz
