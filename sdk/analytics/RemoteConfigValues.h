#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// The format of the remote-config stand-in's two files (the server values it fetches and the values it
/// activated): a JSON object whose every member is a string. Kept apart from RemoteConfig so the reader
/// can be fuzzed on its own.
class RemoteConfigValues {
public:
    using Values = std::map<std::string, std::string>;

    /// The largest values file read: 1 MiB, some hundred times the ads configuration it carries. A larger
    /// one is not read at all.
    static constexpr uint64_t MAX_FILE_BYTES = 1ull << 20;

    /// The values in `text`; nothing, with `error` saying why, when it is not such an object. Never throws.
    static std::optional<Values> Parse(std::string_view text, std::string& error);
    /// The values as a file: pretty-printed, keys in order, text that is not valid UTF-8 replaced.
    static std::string Write(const Values& values);
};

} // namespace sdk
