/*
 * Turns a JSON index and its pictures into a set of named sprites. LoadFile reads the index text,
 * works out which picture files it needs, checks that they resolve to the index's own folder, and
 * makes one texture per page, either read at once or deferred. It then hands the same text to
 * FromIndex, which parses it again and runs ParseIndex over the document and the pages. An atlas
 * object is created only after the whole index has passed, so a rejected index yields null and not
 * a partly filled atlas. Lookups afterwards only read the finished map.
 */
#include "engine/resources/SpriteAtlas.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

// Returns false in all cases, so a check can store its message and leave in one statement: `return
// Fail(...)`. A null `error` just drops the message.
bool Fail(std::string* error, std::string message)
{
    if (error) *error = std::move(message);
    return false;
}

// Returns false, with `out` untouched, when the field is absent, not an integer, or outside the
// range of int. A number written as 1.0 is parsed as floating point and is therefore refused.
bool ReadInt(const json& obj, const char* field, int& out)
{
    auto it = obj.find(field);
    if (it == obj.end()) return false;
    // The unsigned case comes first because the library's is_number_integer() is true for unsigned
    // values too, and one above the int64 range would change value in the signed read. For
    // example, 4294967297 is refused here, where a bare cast to a 32-bit int would give 1.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

// Optional finite number; false only when present with the wrong type or not finite.
bool ReadOptionalFloat(const json& obj, const char* field, float& out)
{
    auto it = obj.find(field);
    // An absent field counts as success and leaves `out` alone, so whatever the caller put there
    // beforehand serves as the default.
    if (it == obj.end()) return true;
    if (!it->is_number()) return false;
    const double v = it->get<double>();
    // The magnitude limit also keeps the narrowing to float below within range.
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return false;
    out = static_cast<float>(v);
    return true;
}

// Collects sprites while ParseIndex runs. After a failure it may hold the entries that came before
// the bad one, so its contents count only when ParseIndex returned true.
struct ParsedAtlas {
    SpriteAtlas::SpriteMap sprites;
};

// The whole validation of an index, as a pure function of its inputs (the fuzz target calls it through
// FromIndex). Every field is type-checked before it is read, so nothing here throws.
bool ParseIndex(const json& doc, const std::vector<std::shared_ptr<Texture>>& pages, ParsedAtlas& out, std::string* error)
{
    // Must come first: the size checks and the sprite loop below dereference the page pointers
    // without testing them again.
    if (pages.empty() || std::any_of(pages.begin(), pages.end(), [](const auto& p) { return !p; }))
        return Fail(error, "no picture");
    if (!doc.is_object()) return Fail(error, "the index is not a JSON object");

    // Each listed page's declared size must be its picture's; "width" and "height" describe page 0.
    const auto checkSize = [&](const json& obj, const Texture& picture, const std::string& what) {
        int declared = 0;
        // Both fields are optional, and one that is present must match exactly. `declared` is
        // reused for the two rounds, which works because it is compared only after a successful
        // read.
        for (const auto& [field, actual] : {std::pair{"width", picture.width()}, std::pair{"height", picture.height()}}) {
            if (!obj.contains(field)) continue;
            if (!ReadInt(obj, field, declared)) return Fail(error, fmt::format("{0}\"{1}\" is not an integer", what, field));
            if (declared != actual)
                return Fail(error, fmt::format("{0}\"{1}\" {2} does not match the picture's {3}", what, field, declared, actual));
        }
        return true;
    };
    // The top-level size is held against page 0 even when a "pages" list follows, so an index
    // giving both has to agree with itself.
    if (!checkSize(doc, *pages[0], "")) return false;
    if (auto listed = doc.find("pages"); listed != doc.end()) {
        if (!listed->is_array() || listed->empty()) return Fail(error, "\"pages\" is not a list of pages");
        // Equal counts are what allow the loop below to use one index for both the JSON list and
        // the textures.
        if (listed->size() != pages.size())
            return Fail(error, fmt::format("the index lists {0} pages, {1} given", listed->size(), pages.size()));
        for (size_t p = 0; p < pages.size(); ++p) {
            const json& page = (*listed)[p];
            const std::string what = fmt::format("page {0} ", p);
            if (!page.is_object()) return Fail(error, what + "is not an object");
            if (!checkSize(page, *pages[p], what)) return false;
        }
    } else if (pages.size() != 1) {
        return Fail(error, fmt::format("the index lists 1 page, {0} given", pages.size()));
    }
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    // An absent field keeps the default of 100 and passes. The value applies to the whole atlas
    // and is copied into each sprite further down.
    if (!ReadOptionalFloat(doc, "pixelsPerUnit", pixelsPerUnit) || pixelsPerUnit <= 0)
        return Fail(error, "\"pixelsPerUnit\" must be a positive number");

    auto list = doc.find("sprites");
    if (list == doc.end() || !list->is_array()) return Fail(error, "\"sprites\" is missing or not a list");

    size_t index = 0;
    for (const json& entry : *list) {
        // The position is used in messages until the name is known to be usable; counting starts
        // at 0, so the first entry is "sprite 0".
        const std::string where = fmt::format("sprite {0}", index++);
        if (!entry.is_object()) return Fail(error, where + " is not an object");
        auto name = entry.find("name");
        if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return Fail(error, where + " has no name");
        const std::string& spriteName = name->get_ref<const std::string&>();
        const std::string what = fmt::format("sprite \"{0}\"", spriteName);

        int page = 0;
        // A sprite without "page" stays on page 0. The message prints the raw JSON value instead
        // of `page`, because after a failed read `page` would still hold 0 and mislead the reader.
        if (entry.contains("page") && (!ReadInt(entry, "page", page) || page < 0 || static_cast<size_t>(page) >= pages.size()))
            return Fail(error, fmt::format("{0} names page {1}, which the index does not list", what, entry.at("page").dump()));
        // The index was range-checked just above. Each sprite stores its own shared pointer to
        // this texture, which is how a page can outlive the atlas.
        const std::shared_ptr<Texture>& texture = pages[static_cast<size_t>(page)];
        const int texWidth = texture->width();
        const int texHeight = texture->height();

        RectInt r;
        if (!ReadInt(entry, "x", r.x) || !ReadInt(entry, "y", r.y) || !ReadInt(entry, "w", r.width) ||
            !ReadInt(entry, "h", r.height))
            return Fail(error, what + " needs integer x, y, w and h");
        // Zero and negative sizes are refused before the bounds test, which on its own would let a
        // negative width through.
        if (r.width <= 0 || r.height <= 0) return Fail(error, what + " has an empty rectangle");
        // 64-bit sums: x + w cannot overflow.
        if (r.x < 0 || r.y < 0 || int64_t{r.x} + r.width > texWidth || int64_t{r.y} + r.height > texHeight)
            return Fail(error, fmt::format("{0} ({1},{2} {3}x{4}) lies outside the {5}x{6} picture", what, r.x, r.y,
                                           r.width, r.height, texWidth, texHeight));

        auto sprite = std::make_shared<Sprite>();
        sprite->name = spriteName;
        sprite->texture = texture;
        sprite->rect = r;
        sprite->pixelsPerUnit = pixelsPerUnit;
        // When a pivot field is absent, the value a new Sprite starts with is kept, separately for
        // x and y.
        if (!ReadOptionalFloat(entry, "pivotX", sprite->pivot.x) || !ReadOptionalFloat(entry, "pivotY", sprite->pivot.y))
            return Fail(error, what + " has a pivot that is not a number");

        if (auto border = entry.find("border"); border != entry.end()) {
            if (!border->is_array() || border->size() != 4)
                return Fail(error, what + " has a \"border\" that is not four numbers");
            float b[4];
            for (size_t i = 0; i < 4; ++i) {
                const json& v = (*border)[i];
                if (!v.is_number()) return Fail(error, what + " has a \"border\" that is not four numbers");
                const double d = v.get<double>();
                // Catches infinities as well as negative numbers. Zero is allowed and means no
                // border on that side.
                if (!std::isfinite(d) || d < 0) return Fail(error, what + " has a negative \"border\"");
                b[i] = static_cast<float>(d);
            }
            // The order is left, bottom, right, top, so entries 0 and 2 share the width and 1 and
            // 3 the height. Borders may use up the whole sprite: with a width of 32, left 20 and
            // right 12 pass, while left 20 and right 13 are refused.
            if (b[0] + b[2] > r.width || b[1] + b[3] > r.height)
                return Fail(error, what + " has borders wider than the sprite");
            sprite->borderLeft = b[0];
            sprite->borderBottom = b[1];
            sprite->borderRight = b[2];
            sprite->borderTop = b[3];
        }
        // emplace does not replace an existing key; it reports false in `second`. A repeated name
        // thus rejects the whole index instead of letting one entry silently win.
        if (!out.sprites.emplace(spriteName, std::move(sprite)).second)
            return Fail(error, what + " is listed twice");
    }
    return true;
}

// "image" may only name a file beside the index: the index cannot point the loader anywhere else.
bool IsPlainFileName(const std::string& name)
{
    // Both slash kinds are refused on all platforms, and so is an embedded null character, at
    // which a C-style path would end early. Only the exact names "." and ".." are barred, so
    // "a..b.png" is accepted.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

// Wraps the texture in a one-element list. A null texture is passed on as a null page, which
// ParseIndex refuses with "no picture".
std::shared_ptr<SpriteAtlas> SpriteAtlas::FromIndex(std::string_view indexJson, std::shared_ptr<Texture> texture,
                                                    std::string* error)
{
    std::vector<std::shared_ptr<Texture>> pages;
    pages.push_back(std::move(texture));
    return FromIndex(indexJson, std::move(pages), error);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromIndex(std::string_view indexJson, std::vector<std::shared_ptr<Texture>> pages,
                                                    std::string* error)
{
    try {
        json doc = json::parse(indexJson.begin(), indexJson.end(), nullptr, /*allow_exceptions=*/false);
        // With exceptions turned off, a syntax error comes back as a discarded value, which has to
        // be tested before the document is used.
        if (doc.is_discarded()) {
            Fail(error, "the index is not valid JSON");
            return nullptr;
        }
        ParsedAtlas parsed;
        if (!ParseIndex(doc, pages, parsed, error)) return nullptr;
        auto atlas = std::make_shared<SpriteAtlas>();
        // `pages` may be moved only now: ParseIndex took it by reference, and the sprites already
        // hold their own pointers to the textures.
        atlas->m_pages = std::move(pages);
        atlas->m_sprites = std::move(parsed.sprites);
        return atlas;
    } catch (const std::exception& e) {   // defensive: the checks above are meant to make this unreachable
        Fail(error, std::string("the index could not be read: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFile(const fs::path& indexFile, bool readOnUse)
{
    auto text = ReadFileToString(indexFile);
    if (!text) {
        Log::Error("Sprite atlas {0} could not be read", indexFile.string());
        return nullptr;
    }
    // Only picture names and sizes are taken from this first parse. Invalid JSON is not reported
    // here: a discarded value is not an object, so the code falls back to the default picture
    // name, and FromIndex reports the syntax error if that picture can be loaded.
    json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    // The pictures: each listed page's "image", else "image" when given, else "P.png" for "P.atlas.json".
    struct PageFile {
        std::string image;
        // A width of 0 means "read the picture now"; the loop over `files` below relies on it.
        int width = 0, height = 0;
    };
    std::vector<PageFile> files;
    const auto refuseName = [&](const char* what) {
        Log::Error("Sprite atlas {0} rejected: {1} must be a file name beside the index", indexFile.string(), what);
        return nullptr;
    };
    if (doc.is_object()) {
        if (auto listed = doc.find("pages"); listed != doc.end() && listed->is_array() && listed->size() > 1) {
            for (const json& page : *listed) {
                PageFile file;
                // end() stands both for a page that is not an object and for one without "image",
                // so a single comparison refuses the two cases.
                auto it = page.is_object() ? page.find("image") : page.end();
                if (it == page.end() || !it->is_string() || !IsPlainFileName(it->get_ref<const std::string&>()))
                    return refuseName("each page's \"image\"");
                // The size is needed before the picture is read; FromIndex reports a bad one.
                if (!ReadInt(page, "width", file.width) || !ReadInt(page, "height", file.height) || file.width <= 0 ||
                    file.height <= 0) {
                    Log::Error("Sprite atlas {0} rejected: page {1} needs a positive integer width and height",
                               indexFile.string(), files.size());
                    return nullptr;
                }
                file.image = it->get<std::string>();
                files.push_back(std::move(file));
            }
        } else if (auto it = doc.find("image"); it != doc.end()) {
            if (!it->is_string() || !IsPlainFileName(it->get_ref<const std::string&>())) return refuseName("\"image\"");
            PageFile file{it->get<std::string>()};
            // Read on use only with a declared size; without one the picture is read now, as always.
            if (readOnUse && ReadInt(doc, "width", file.width) && ReadInt(doc, "height", file.height) && file.width > 0 &&
                file.height > 0)
                files.push_back(std::move(file));
            else
                files.push_back({file.image});
        }
    }
    if (files.empty()) {
        std::string base = indexFile.filename().string();
        const std::string suffix = ".atlas.json";
        // "ui.atlas.json" gives "ui.png". A name without the suffix is kept whole, so "ui.json"
        // gives "ui.json.png".
        if (base.size() > suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0)
            base.resize(base.size() - suffix.size());
        files.push_back({base + ".png"});
    }

    std::error_code ec;
    // Links are resolved for the folder as well as for the pictures, so that an atlas reached
    // through a linked folder still compares equal. An index given as a bare file name has an
    // empty parent, hence ".". If this call fails the path is empty, and the loop tests for that
    // because `ec` is overwritten by then.
    const fs::path realFolder = fs::canonical(indexFile.parent_path().empty() ? "." : indexFile.parent_path(), ec);
    std::vector<std::shared_ptr<Texture>> pages;
    for (const PageFile& file : files) {
        // A link that takes a picture out of the index's folder is refused like any path out of the package.
        const fs::path realImage = fs::canonical(indexFile.parent_path() / file.image, ec);
        if (ec) {
            Log::Error("Sprite atlas {0} rejected: its picture {1} is missing", indexFile.string(), file.image);
            return nullptr;
        }
        if (realFolder.empty() || realImage.parent_path() != realFolder) {
            Log::Error("Sprite atlas {0} rejected: its picture {1} lies outside its folder", indexFile.string(), file.image);
            return nullptr;
        }
        // Pages of a paged atlas have passed the positive-size check, so width 0 occurs only for a
        // single picture without a usable declared size or with `readOnUse` off.
        if (files.size() == 1 && file.width == 0) {
            pages.push_back(Texture::LoadFile(realImage));
            if (!pages.back()) return nullptr;   // logged
        } else {
            // The texture takes its size from the index, so the size check in ParseIndex cannot
            // notice a differing file here. That shows up when the pixels are first read, in
            // Texture::Reload.
            pages.push_back(Texture::LoadFileOnFirstUse(realImage, file.width, file.height));
        }
    }
    std::string error;
    auto atlas = FromIndex(*text, std::move(pages), &error);
    // The flag is needed only for a single deferred picture; readsPagesOnUse() recognises a paged
    // atlas by its page count.
    if (!atlas) Log::Error("Sprite atlas {0} rejected: {1}", indexFile.string(), error);
    else atlas->m_readsOnUse = files.size() == 1 && files.front().width > 0;
    return atlas;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const
{
    // The view can be passed straight to find because both the map's hash and its equality are
    // transparent; losing either would force a temporary string.
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const
{
    std::vector<std::string> names;
    names.reserve(m_sprites.size());
    for (const auto& [name, sprite] : m_sprites) names.push_back(name);
    // The map's iteration order is unspecified, so sorting gives callers a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
