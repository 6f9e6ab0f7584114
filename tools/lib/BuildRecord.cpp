/*
 * Keeps the result of a build step as a small JSON file and uses it to detect missing outputs and
 * delete leftover ones. Load answers nullopt alike for an absent, malformed or incomplete record,
 * so callers have a single case to handle. RemoveStaleFiles needs the previous record, which
 * therefore has to be loaded before Save overwrites it at the same path.
 */
#include "tools/lib/BuildRecord.h"

#include "tools/lib/ContentFiles.h"

#include <algorithm>

namespace tools {

std::optional<BuildRecord> BuildRecord::Load(const std::filesystem::path& path)
{
    const auto text = ContentFiles::Read(path);
    if (!text)
        return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    try {
        BuildRecord record;
        // "key" and "files" are required and throw when missing; "data" falls back to an empty
        // object.
        record.key = j.at("key").get<std::string>();
        record.files = j.at("files").get<std::vector<std::string>>();
        record.data = j.value("data", nlohmann::json::object());
        return record;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;  // a torn record only costs a rebuild
    }
}

bool BuildRecord::Save(const std::filesystem::path& path) const
{
    const nlohmann::json j = {{"key", key}, {"files", files}, {"data", data}};
    return ContentFiles::WriteIfChanged(path, j.dump(1) + "\n");
}

bool BuildRecord::FilesExist(const std::filesystem::path& outputDir) const
{
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as missing instead of
    // throwing. An empty file list gives true.
    return std::all_of(files.begin(), files.end(),
                       [&](const std::string& f) { return std::filesystem::is_regular_file(outputDir / f, ec); });
}

void BuildRecord::RemoveStaleFiles(const std::optional<BuildRecord>& previous, const std::vector<std::string>& current,
                                   const std::filesystem::path& outputDir)
{
    if (!previous)
        return;
    // Removal is best effort: the error code is ignored, so a file that is already gone does no
    // harm.
    std::error_code ec;
    for (const std::string& f : previous->files)
        if (std::find(current.begin(), current.end(), f) == current.end())
            std::filesystem::remove(outputDir / f, ec);
}

std::filesystem::path BuildRecord::PathFor(const std::filesystem::path& cacheDir, const std::string& resourcePath)
{
    return cacheDir / "records" / (resourcePath + ".json");
}

} // namespace tools
