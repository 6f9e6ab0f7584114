/*
 * Converts a placement index to indented JSON text and back. Save compares that text with what is
 * on disk, so equal data has to give equal text; Load wants each expected key with the right type
 * and otherwise gives nullopt rather than a half-filled index.
 */
#include "tools/lib/PlacementIndex.h"

#include "tools/lib/ContentFiles.h"

#include <nlohmann/json.hpp>

namespace tools {

using nlohmann::ordered_json;

std::string PlacementIndex::ToJson() const
{
    ordered_json j;
    j["category"] = category;
    j["path"] = path;
    ordered_json s = ordered_json::object();
    // `sprites` is a sorted map and ordered_json keeps insertion order, so the items come out by
    // filename in every run.
    for (const auto& [name, e] : sprites)
        s[name] = {{"atlas", e.atlas}, {"x", e.x}, {"y", e.y}};
    j["sprites"] = s;
    j["thumbnails"] = thumbnails;
    return j.dump(1) + "\n";
}

std::optional<PlacementIndex> PlacementIndex::Load(const std::filesystem::path& file)
{
    const auto text = ContentFiles::Read(file);
    if (!text)
        return std::nullopt;
    // With exceptions off, malformed text yields a discarded value; missing keys and wrong types
    // still throw below and are caught there.
    const ordered_json j = ordered_json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    try {
        PlacementIndex index;
        index.category = j.at("category").get<int32_t>();
        index.path = j.at("path").get<std::string>();
        for (const auto& [name, e] : j.at("sprites").items())
            index.sprites[name] = {e.at("atlas").get<std::string>(), e.at("x").get<double>(), e.at("y").get<double>()};
        index.thumbnails = j.at("thumbnails").get<std::set<std::string>>();
        return index;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

bool PlacementIndex::Save(const std::filesystem::path& file) const
{
    return ContentFiles::WriteIfChanged(file, ToJson());
}

std::filesystem::path PlacementIndex::FileFor(const std::filesystem::path& cacheDir, const std::string& path)
{
    return cacheDir / "placements" / (path + ".json");
}

} // namespace tools
