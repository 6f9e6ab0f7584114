#pragma once
// The seed corpora of the fuzz targets (tests/data/fuzz/<target>/), for the replay tests that run the fuzz
// bodies over them in every build.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine::fuzz {

struct CorpusSeed {
    std::filesystem::path file;
    std::string bytes;
};

/// Every file of `folder`, by name, with its bytes; empty when the folder is missing.
inline std::vector<CorpusSeed> ReadCorpus(const std::filesystem::path& folder)
{
    std::vector<CorpusSeed> seeds;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.push_back({entry.path(), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    std::sort(seeds.begin(), seeds.end(), [](const CorpusSeed& a, const CorpusSeed& b) { return a.file < b.file; });
    return seeds;
}

inline const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

} // namespace engine::fuzz
