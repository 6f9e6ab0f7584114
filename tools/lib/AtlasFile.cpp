/*
 * Converts a sprite atlas index between memory and JSON text, and validates it on the way in.
 * Parse turns the failures it detects, including exceptions thrown by the JSON library, into
 * nullopt plus a reason, so callers have one kind of failure to handle; Load only puts reading the
 * file in front of it. ToJson validates nothing, so its output can be parsed again only if the
 * pages and sprites already satisfy the checks in Parse.
 */
#include "tools/lib/AtlasFile.h"

#include "tools/lib/ContentFiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tools {

using nlohmann::ordered_json;

std::string AtlasFile::ToJson() const
{
    // Without pages a default Page stands in, so the head gets an empty image name and a size of 0
    // x 0 and pages[0] is not touched.
    const Page first = pages.empty() ? Page{} : pages[0];
    const bool paged = pages.size() > 1;

    ordered_json head;
    head["image"] = first.image;
    head["width"] = first.width;
    head["height"] = first.height;
    // A whole value survives the trip through int and is written without a fraction: 100.0 becomes
    // 100. A value such as 12.5 truncates to 12, compares unequal and stays 12.5.
    if (pixelsPerUnit == static_cast<double>(static_cast<int>(pixelsPerUnit)))
        head["pixelsPerUnit"] = static_cast<int>(pixelsPerUnit);  // "100", as people write it
    else
        head["pixelsPerUnit"] = pixelsPerUnit;
    if (paged) {
        ordered_json list = ordered_json::array();
        for (const Page& p : pages)
            list.push_back({{"image", p.image}, {"width", p.width}, {"height", p.height}});
        head["pages"] = list;
    }

    // Written by hand around nlohmann's pieces so every sprite stays on one line.
    std::string text = head.dump();
    // Leaves the object open so that the sprites array can follow as its last key; the text added
    // after the loop closes both.
    text.pop_back();  // the closing brace
    text += ",\"sprites\":[";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        ordered_json j;
        j["name"] = s.name;
        j["x"] = s.x;
        j["y"] = s.y;
        j["w"] = s.w;
        j["h"] = s.h;
        j["pivotX"] = s.pivotX;
        j["pivotY"] = s.pivotY;
        j["border"] = s.border;
        // Left out for a single page, because Parse reads a missing "page" as 0.
        if (paged)
            j["page"] = s.page;
        text += (i == 0 ? "\n  " : ",\n  ") + j.dump();
    }
    text += sprites.empty() ? "]}\n" : "\n]}\n";
    return text;
}

std::optional<AtlasFile> AtlasFile::Parse(const std::string& text, std::string* error)
{
    auto fail = [&](const std::string& why) -> std::optional<AtlasFile> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // The last argument turns off exceptions for syntax errors, so broken text comes back as a
    // discarded value. Missing keys and wrong types further down still throw and end in the catch
    // block.
    const ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return fail("not a JSON object");
    try {
        AtlasFile atlas;
        atlas.pixelsPerUnit = j.value("pixelsPerUnit", 100.0);
        if (!(atlas.pixelsPerUnit > 0))
            return fail("pixelsPerUnit must be greater than 0");
        // When "pages" is present it is the only source of page data; the top-level image, width
        // and height are then not read.
        if (j.contains("pages")) {
            for (const auto& p : j.at("pages"))
                atlas.pages.push_back({p.at("image").get<std::string>(), p.at("width").get<int>(),
                                       p.at("height").get<int>()});
        } else {
            atlas.pages.push_back({j.at("image").get<std::string>(), j.at("width").get<int>(),
                                   j.at("height").get<int>()});
        }
        if (atlas.pages.empty())
            return fail("no pages");
        for (const auto& s : j.at("sprites")) {
            Sprite sprite;
            sprite.name = s.at("name").get<std::string>();
            sprite.x = s.at("x").get<int>();
            sprite.y = s.at("y").get<int>();
            sprite.w = s.at("w").get<int>();
            sprite.h = s.at("h").get<int>();
            sprite.pivotX = s.value("pivotX", 0.5);
            sprite.pivotY = s.value("pivotY", 0.5);
            if (s.contains("border"))
                sprite.border = s.at("border").get<std::array<int, 4>>();
            sprite.page = s.value("page", 0);
            // Has to come before the page lookup below, which indexes the vector unchecked. With
            // two pages, only 0 and 1 pass.
            if (sprite.page < 0 || sprite.page >= static_cast<int>(atlas.pages.size()))
                return fail(fmt::format("sprite '{}' is on page {}, which does not exist", sprite.name, sprite.page));
            const Page& page = atlas.pages[sprite.page];
            // Right and bottom edges are exclusive: on a page 120 wide, a sprite with x 20 and w
            // 100 ends at 120 and passes, while x 21 ends at 121 and fails.
            if (sprite.w <= 0 || sprite.h <= 0 || sprite.x < 0 || sprite.y < 0 || sprite.x + sprite.w > page.width ||
                sprite.y + sprite.h > page.height)
                return fail(fmt::format("sprite '{}' lies outside its page", sprite.name));
            atlas.sprites.push_back(std::move(sprite));
        }
        return atlas;
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }
}

std::optional<AtlasFile> AtlasFile::Load(const std::filesystem::path& path, std::string* error)
{
    const auto text = ContentFiles::Read(path);
    if (!text) {
        if (error)
            *error = "cannot be read";
        return std::nullopt;
    }
    return Parse(*text, error);
}

const AtlasFile::Sprite* AtlasFile::Find(const std::string& name) const
{
    // A linear scan in which the first match wins if a name occurs twice. The result points into
    // `sprites`, so changing that vector can invalidate it.
    for (const Sprite& s : sprites)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::string AtlasFile::PageFileName(const std::string& baseName, int index)
{
    return index == 0 ? baseName + ".png" : fmt::format("{}.page{}.png", baseName, index);
}

} // namespace tools
