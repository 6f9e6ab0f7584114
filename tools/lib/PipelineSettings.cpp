/*
 * Reads the pipeline settings from JSON and hands out the values that apply to a category or a
 * sprite group. Load resets the output and passes the file's text to Parse, which checks the
 * top-level keys and then reads the sections in a fixed order. Shared values are read before the
 * categories and groups that start as copies of them. A wrong value is reported and the one
 * already in place is kept, so a single run can name several mistakes. For and ForGroup fall back
 * to the shared values when there is no override.
 */
#include "tools/lib/PipelineSettings.h"

#include "tools/lib/CategoryTables.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace tools {

using nlohmann::json;

namespace {

// Applies the keys of one JSON object onto `s`; reports unknown keys and values of the wrong kind. Keys that
// begin with '_' are comments.
class SettingsReader {
public:
    SettingsReader(const std::string& fileName, Diagnostics& diagnostics)
        : m_fileName(fileName), m_diagnostics(diagnostics)
    {
    }

    // Keys that are absent leave `s` as it is, so the caller must fill it with the inherited
    // values first.
    void Raster(const json& j, const std::string& where, RasterSettings& s)
    {
        if (!j.is_object()) {
            Fail(where, "must be an object");
            return;
        }
        for (const auto& [key, v] : j.items()) {
            const std::string at = where + "." + key;
            if (!key.empty() && key[0] == '_')
                continue;
            if (key == "artboard") {
                if (v.is_string() && v.get<std::string>() == "square") {
                    // Each accepted form sets all three artboard fields, so nothing of an
                    // inherited artboard survives: after a default of [1024, 1024], "any" gives 0,
                    // 0 and false.
                    s.artboardWidth = s.artboardHeight = 0;
                    s.squareArtboard = true;
                } else if (v.is_string() && v.get<std::string>() == "any") {
                    s.artboardWidth = s.artboardHeight = 0;
                    s.squareArtboard = false;
                } else if (IsPair(v) && v[0].is_number_integer() && v[1].is_number_integer() && v[0].get<int>() > 0 &&
                           v[1].get<int>() > 0) {
                    // Both sides must be above 0, because 0 is how the other two forms say that no
                    // size is fixed.
                    s.artboardWidth = v[0].get<int>();
                    s.artboardHeight = v[1].get<int>();
                    s.squareArtboard = false;
                } else {
                    Fail(at, "must be [width, height] in pixels, \"square\" or \"any\"");
                }
            } else if (key == "origin") {
                // Negative and fractional numbers are accepted, so the origin may lie outside the
                // artboard.
                if (IsPair(v) && v[0].is_number() && v[1].is_number()) {
                    s.originX = v[0].get<double>();
                    s.originY = v[1].get<double>();
                } else {
                    Fail(at, "must be [x, y] in artboard pixels");
                }
            } else if (key == "pixelsPerUnit") {
                s.pixelsPerUnit = Positive(v, at, s.pixelsPerUnit);
            } else if (key == "scale") {
                s.scale = Positive(v, at, s.scale);
            } else if (key == "trim") {
                s.trim = Bool(v, at, s.trim);
            } else if (key == "margin") {
                s.margin = Count(v, at, s.margin, 0, 16);
            } else if (key == "padding") {
                s.padding = Count(v, at, s.padding, 0, 16);
            } else if (key == "thumbnailSize") {
                s.thumbnailSize = Count(v, at, s.thumbnailSize, 8, 1024);
            } else if (key == "thumbnailOnly") {
                s.thumbnailOnly = Bool(v, at, s.thumbnailOnly);
            } else if (key == "pageSize") {
                // The atlas builder takes 0 as no page size of its own, but 0 is out of range
                // here. Once the defaults set a page size, a category can only change it.
                s.pageSize = Count(v, at, s.pageSize, 64, 16384);
            } else if (key == "position") {
                // Comparing a JSON value of another type with a string gives false, so numbers and
                // objects reach the error without a type check.
                if (v == "art")
                    s.positionFromArt = true;
                else if (v == "none")
                    s.positionFromArt = false;
                else
                    Fail(at, "must be \"art\" or \"none\"");
            } else {
                Fail(at, "is not a setting");
            }
        }
        // Checked after the loop because the two keys can come in any order and either may be
        // inherited. With margin 4 a size of 8 fails and 9 passes. The values stay in `s`, so the
        // caller has to heed the reported error.
        if (s.thumbnailSize <= 2 * s.margin)
            Fail(where + ".thumbnailSize", "must be larger than twice the margin");
    }

    // Used for the shared values and again for each group. `allowGroups` is false for a group, so
    // a "groups" key nested inside one is reported as unknown.
    void Single(const json& j, const std::string& where, SingleSpriteSettings& s, bool allowGroups)
    {
        if (!j.is_object()) {
            Fail(where, "must be an object");
            return;
        }
        for (const auto& [key, v] : j.items()) {
            const std::string at = where + "." + key;
            if (!key.empty() && key[0] == '_')
                continue;
            if (key == "scale")
                s.scale = Positive(v, at, s.scale);
            else if (key == "pixelsPerUnit")
                s.pixelsPerUnit = Positive(v, at, s.pixelsPerUnit);
            else if (key == "groups" && allowGroups)
                continue;  // read by the caller, once the group defaults are known
            else
                Fail(at, "is not a setting");
        }
    }

    void Fail(const std::string& where, const std::string& what)
    {
        m_diagnostics.Error(m_fileName, 0, fmt::format("{} {}", where, what));
    }

private:
    // Has to be tested before v[0] and v[1] are read.
    static bool IsPair(const json& v) { return v.is_array() && v.size() == 2; }

    // Whole numbers count as well, so 2 is read as 2.0. On a bad value the caller gets back what
    // it passed as `fallback`, which is the inherited setting.
    double Positive(const json& v, const std::string& at, double fallback)
    {
        if (v.is_number() && v.get<double>() > 0)
            return v.get<double>();
        Fail(at, "must be a number greater than 0");
        return fallback;
    }

    bool Bool(const json& v, const std::string& at, bool fallback)
    {
        // Only JSON true and false pass; 0, 1 and "true" are reported.
        if (v.is_boolean())
            return v.get<bool>();
        Fail(at, "must be true or false");
        return fallback;
    }

    // Both limits are inclusive. A number written as 4.0 is a floating-point value in JSON terms
    // and is refused.
    int Count(const json& v, const std::string& at, int fallback, int lo, int hi)
    {
        if (v.is_number_integer() && v.get<int>() >= lo && v.get<int>() <= hi)
            return v.get<int>();
        Fail(at, fmt::format("must be a whole number from {} to {}", lo, hi));
        return fallback;
    }

    // Held by reference, so the name and the diagnostics must outlive the reader. Parse meets this
    // by keeping the reader local.
    const std::string& m_fileName;
    Diagnostics& m_diagnostics;
};

// Fills in only the rules the file names correctly; the others keep the value `out` came with.
void ReadWardrobe(const json& j, SettingsReader& reader, WardrobeRules& out)
{
    if (!j.is_object()) {
        reader.Fail("wardrobe", "must be an object");
        return;
    }
    for (const auto& [key, v] : j.items()) {
        if (!key.empty() && key[0] == '_')
            continue;
        if (key == "maxDisplayNameLength") {
            if (v.is_number_integer() && v.get<int>() >= 0)
                out.maxDisplayNameLength = v.get<int>();
            else
                reader.Fail("wardrobe." + key, "must be a whole number, 0 or more");
        } else if (key == "minimumItems" && v.is_object()) {
            // Entries are checked one by one, so a bad category name or count does not lose the
            // rest.
            for (const auto& [name, n] : v.items()) {
                if (!name.empty() && name[0] == '_')
                    continue;
                // The rules are stored by category id rather than by name. A category with id 0 is
                // refused just like an unknown name.
                const CategoryTables::Category* category = CategoryTables::FindByName(name);
                if (!category || category->id == 0)
                    reader.Fail("wardrobe.minimumItems." + name, "is not a category name (e.g. \"hat\")");
                else if (!n.is_number_integer() || n.get<int>() < 0)
                    reader.Fail("wardrobe.minimumItems." + name, "must be a whole number, 0 or more");
                else
                    out.minimumItems[category->id] = n.get<int>();
            }
        } else if (key == "minimumItems") {
            // Reached only when minimumItems is not an object, so the message names the wrong kind
            // instead of calling the key unknown.
            reader.Fail("wardrobe.minimumItems", "must be an object keyed by category name");
        } else {
            reader.Fail("wardrobe." + key, "is not a setting");
        }
    }
}

// Reads limits that may be fractions, such as 1.5, and that may be 0.
void ReadPictureBudget(const json& j, SettingsReader& reader, PictureBudget& out)
{
    if (!j.is_object()) {
        reader.Fail("pictureBudget", "must be an object");
        return;
    }
    for (const auto& [key, v] : j.items()) {
        if (!key.empty() && key[0] == '_')
            continue;
        // Picks the field the key stands for, so both keys share one check and one assignment;
        // null marks an unknown key.
        double* field = key == "catalogueMiB" ? &out.catalogueMiB : key == "pageMiB" ? &out.pageMiB : nullptr;
        if (!field)
            reader.Fail("pictureBudget." + key, "is not a setting");
        else if (!v.is_number() || v.get<double>() < 0)
            reader.Fail("pictureBudget." + key, "must be a number of MiB, 0 or more");
        else
            *field = v.get<double>();
    }
}

} // namespace

// The atlas builder hashes this text into its keys. A new setting that affects the picture must be
// added here, or changing it would leave old atlases in place; altering the wording itself remakes
// them all.
std::string RasterSettings::Fingerprint() const
{
    return fmt::format("artboard={}x{}{} origin={},{} ppu={} scale={} trim={} margin={} padding={} thumb={} "
                       "thumbOnly={} position={} page={}",
                       artboardWidth, artboardHeight, squareArtboard ? " square" : "", originX, originY,
                       pixelsPerUnit, scale, trim, margin, padding, thumbnailSize, thumbnailOnly,
                       positionFromArt ? "art" : "none", pageSize);
}

// Holds both settings a single sprite has, for example "scale=0.5 ppu=100".
std::string SingleSpriteSettings::Fingerprint() const
{
    return fmt::format("scale={} ppu={}", scale, pixelsPerUnit);
}

bool PipelineSettings::Load(const std::filesystem::path& path, PipelineSettings& out, Diagnostics& diagnostics)
{
    out = PipelineSettings{};
    std::error_code ec;
    // A missing file is not an error: the built-in values stand and the result is true. The
    // error_code form does not throw, and a failed check counts as missing too.
    if (!std::filesystem::exists(path, ec))
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diagnostics.Error(path.string(), 0, "cannot be read");
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path.string(), out, diagnostics);
}

bool PipelineSettings::Parse(const std::string& text, const std::string& fileName, PipelineSettings& out,
                             Diagnostics& diagnostics)
{
    // Reset here as well, since Parse can be called without Load and must not mix in values from
    // an earlier use of `out`.
    out = PipelineSettings{};
    const int errorsBefore = diagnostics.ErrorCount();
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // caught on the next line.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        diagnostics.Error(fileName, 0, "is not a JSON object");
        return false;
    }

    SettingsReader reader(fileName, diagnostics);
    // This pass takes maxAtlasSize and reports unknown keys, and leaves the sections for later.
    // The JSON library iterates keys in sorted order, so "categories" would otherwise be read
    // before "defaults".
    for (const auto& [key, v] : root.items()) {
        if (!key.empty() && key[0] == '_')
            continue;
        if (key == "maxAtlasSize") {
            if (v.is_number_integer() && v.get<int>() >= 64 && v.get<int>() <= 16384)
                out.maxAtlasSize = v.get<int>();
            else
                reader.Fail(key, "must be a whole number from 64 to 16384");
        } else if (key != "defaults" && key != "categories" && key != "singles" && key != "wardrobe" &&
                   key != "pictureBudget") {
            reader.Fail(key, "is not a setting");
        }
    }

    // Must come before the categories, which copy `out.defaults` as it stands at that moment.
    if (root.contains("defaults"))
        reader.Raster(root["defaults"], "defaults", out.defaults);

    if (root.contains("categories")) {
        const json& cats = root["categories"];
        if (!cats.is_object()) {
            reader.Fail("categories", "must be an object keyed by category name");
        } else {
            for (const auto& [name, v] : cats.items()) {
                if (!name.empty() && name[0] == '_')
                    continue;
                const CategoryTables::Category* category = CategoryTables::FindByName(name);
                if (!category || category->id == 0) {
                    reader.Fail("categories." + name, "is not a category name (e.g. \"background\")");
                    continue;
                }
                RasterSettings s = out.defaults;  // a category changes only what it names
                // With defaults of scale 0.5 and margin 2, a category that gives only margin 4
                // ends up with scale 0.5 and margin 4.
                reader.Raster(v, "categories." + name, s);
                out.categories[category->id] = s;
            }
        }
    }

    if (root.contains("singles")) {
        const json& singles = root["singles"];
        // Fills the shared values before any group copies them, and passes over "groups", which is
        // read next.
        reader.Single(singles, "singles", out.singles, true);
        // Single has already reported a value that is not an object, so here it is only kept away
        // from the lookup.
        if (singles.is_object() && singles.contains("groups")) {
            const json& groups = singles["groups"];
            if (!groups.is_object()) {
                reader.Fail("singles.groups", "must be an object keyed by resource folder");
            } else {
                for (const auto& [name, v] : groups.items()) {
                    if (!name.empty() && name[0] == '_')
                        continue;
                    SingleSpriteSettings s = out.singles;
                    reader.Single(v, "singles.groups." + name, s, false);
                    // Group names are not checked against a list; one that is never asked for
                    // through ForGroup simply has no effect.
                    out.singleGroups[name] = s;
                }
            }
        }
    }

    if (root.contains("wardrobe"))
        ReadWardrobe(root["wardrobe"], reader, out.wardrobe);
    if (root.contains("pictureBudget"))
        ReadPictureBudget(root["pictureBudget"], reader, out.pictureBudget);

    // Compared with the count on entry, so earlier errors from the caller do not matter. On false,
    // `out` still holds the values that could be read.
    return diagnostics.ErrorCount() == errorsBefore;
}

// The reference points into this object, so the settings must outlive its use; the atlas builder
// holds it for a whole build.
const RasterSettings& PipelineSettings::For(int32_t category) const
{
    const auto it = categories.find(category);
    return it != categories.end() ? it->second : defaults;
}

const SingleSpriteSettings& PipelineSettings::ForGroup(const std::string& group) const
{
    // A group without an entry gets the shared values, which include whatever the "singles"
    // section changed.
    const auto it = singleGroups.find(group);
    return it != singleGroups.end() ? it->second : singles;
}

} // namespace tools
