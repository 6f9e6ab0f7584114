/*
 * Turns a doll or a whole showroom into a self-contained description of a picture, and turns that
 * description into JSON and back. ForDoll and ForStage copy what is worn and placed out of the
 * save data, so the recipe no longer depends on it. ToJson writes the recipe, and FromJson reads
 * it as untrusted text: a wrong overall structure refuses the whole, while an unusable slot is
 * dropped and numbers are forced into range. PicturePixels computes a digest in the very form
 * FromJson demands for the pixels member.
 */
#include "game/savedata/PictureRecipe.h"

#include "game/catalogue/Const.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/ShowroomCharacterData.h"
#include "game/savedata/UserData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

using nlohmann::json;
using C = CosmeticCategories;

constexpr std::string_view KIND_DOLL = "doll";
constexpr std::string_view KIND_STAGE = "stage";

// Tells doll slots from the stage's own, such as background and effect. Used both when copying
// from a save and when reading JSON, so the two sides agree on which slots a doll may have.
bool IsDollCategory(int32_t value)
{
    const auto& list = Const::AvailableCategoriesInGame;
    return std::find(list.begin(), list.end(), Const::IntToCategory(value)) != list.end();
}

// Optional members are left out when they say nothing, and ReadSlot restores the same defaults for
// them. The three colour numbers go together: if one is above 0, all are written.
json SlotJson(const EquipSlotSaveData& slot)
{
    json out = json::object();
    out["item"] = slot.item_id;
    if (slot.item_filename && !slot.item_filename->empty()) out["file"] = *slot.item_filename;
    if (slot.HasCustomColor()) {
        out["hue"] = slot.color_hue;
        out["sat"] = slot.color_sat;
        out["val"] = slot.color_val;
    }
    if (slot.layer_nudge) out["layer"] = *slot.layer_nudge;
    return out;
}

/// A finite number member, else `fallback`.
float Number(const json& object, const char* name, float fallback)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return fallback;
    const double value = it->get<double>();
    if (!std::isfinite(value)) return fallback;
    // Clamped while still a double, because converting a value beyond float's range is undefined
    // behaviour.
    return static_cast<float>(std::clamp(value, -1e9, 1e9));
}

/// A slot of category `category` read from `value`; nothing for anything that names no item.
std::optional<EquipSlotSaveData> ReadSlot(const json& value, int32_t category)
{
    if (!value.is_object()) return std::nullopt;
    const auto item = value.find("item");
    if (item == value.end() || !item->is_number_integer()) return std::nullopt;
    const int64_t id = item->get<int64_t>();
    // Checked in 64 bits before narrowing, so an id such as 4294967297 is refused rather than
    // turned into item 1.
    if (id <= 0 || id > std::numeric_limits<int32_t>::max()) return std::nullopt;
    EquipSlotSaveData slot(category);
    slot.item_id = static_cast<int32_t>(id);
    if (const auto file = value.find("file"); file != value.end() && file->is_string() && !file->get_ref<const std::string&>().empty())
        slot.item_filename = file->get<std::string>();
    slot.color_hue = std::clamp(Number(value, "hue", 0.0f), 0.0f, 255.0f);
    slot.color_sat = std::clamp(Number(value, "sat", 0.0f), 0.0f, 255.0f);
    slot.color_val = std::clamp(Number(value, "val", 0.0f), 0.0f, 255.0f);
    if (const auto layer = value.find("layer"); layer != value.end() && layer->is_number_integer()) {
        const int64_t nudge = layer->get<int64_t>();
        // Another number leaves the nudge absent but keeps the slot.
        if (nudge == -1 || nudge == 1) slot.layer_nudge = static_cast<int32_t>(nudge);
    }
    return slot;
}

// Accepts just what PicturePixels produces: 16 hex digits in lower case. Upper case is refused.
bool IsDigest(const std::string& text)
{
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Lets each failed check in FromJson report and return in one statement; `why` may be null when
// the caller wants no reason.
std::optional<PictureRecipe> Refuse(std::string* why, const char* reason)
{
    if (why) *why = reason;
    return std::nullopt;
}

} // namespace

// Yields exactly one doll, which ForStage relies on. Position, rotation and scale keep their
// defaults, and pixels is not filled in here; FromJson refuses a recipe without a valid digest
// there.
PictureRecipe PictureRecipe::ForDoll(const CharacterData& doll)
{
    PictureRecipe recipe;
    recipe.kind = Kind::Doll;
    Doll d;
    d.name = doll.displayName;
    for (const auto& [key, slot] : doll.equipSlots)
        if (slot.item_id > 0 && IsDollCategory(slot.id)) d.slots.emplace(key, slot);
    recipe.dolls.push_back(std::move(d));
    return recipe;
}

PictureRecipe PictureRecipe::ForStage(const UserData& data)
{
    PictureRecipe recipe;
    recipe.kind = Kind::Stage;
    for (const auto& placement : data.showroomState.charactersInScene) {
        // Empty placements, and those whose doll is no longer among the saves, are skipped. The
        // remaining dolls keep their order in the scene.
        if (!placement) continue;
        const auto it = data.characterSaves.find(DecimalKey(placement->characterDataId));
        if (it == data.characterSaves.end() || !it->second) continue;
        // Reuses the doll filter, then adds the placement that only a stage has.
        Doll d = ForDoll(*it->second).dolls.front();
        d.x = placement->position_x;
        d.y = placement->position_y;
        d.rotation = placement->rotation;
        d.scale = placement->scale;
        recipe.dolls.push_back(std::move(d));
    }
    // Background and effect belong to the showroom, not to a doll. A slot with item 0 or less
    // leaves the member empty, so ToJson omits it.
    const auto& slots = data.showroomState.equipSlots;
    if (auto it = slots.find(DecimalKey(Const::CategoryToInt(C::background))); it != slots.end() && it->second.item_id > 0)
        recipe.background = it->second;
    if (auto it = slots.find(DecimalKey(Const::CategoryToInt(C::effect))); it != slots.end() && it->second.item_id > 0)
        recipe.effect = it->second;
    return recipe;
}

std::string PictureRecipe::ToJson() const
{
    json root = json::object();
    root["recipe"] = VERSION;
    root["kind"] = kind == Kind::Stage ? KIND_STAGE : KIND_DOLL;
    root["pixels"] = pixels;
    json dollList = json::array();
    for (const Doll& d : dolls) {
        json doll = json::object();
        if (d.name) doll["name"] = *d.name;
        json slotList = json::object();
        // The json object sorts its keys as plain text, so "10" comes before "2" here, unlike in a
        // DecimalKeyMap.
        for (const auto& [key, slot] : d.slots) slotList[key] = SlotJson(slot);
        doll["slots"] = std::move(slotList);
        if (kind == Kind::Stage) {
            doll["x"] = d.x;
            doll["y"] = d.y;
            doll["rotation"] = d.rotation;
            doll["scale"] = d.scale;
        }
        dollList.push_back(std::move(doll));
    }
    root["dolls"] = std::move(dollList);
    if (background) root["background"] = SlotJson(*background);
    if (effect) root["effect"] = SlotJson(*effect);
    // Text that is not UTF-8 (a name from an old save) is replaced rather than refused.
    return root.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<PictureRecipe> PictureRecipe::FromJson(std::string_view text, std::string* why)
{
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into a refusal.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Refuse(why, "not a JSON object");
    const auto version = root.find("recipe");
    // The version must be an integer of at least 1; it is not compared with VERSION, so higher
    // numbers are read by the same rules.
    if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() < 1)
        return Refuse(why, "no recipe version");
    PictureRecipe recipe;
    const auto kind = root.find("kind");
    if (kind == root.end() || !kind->is_string()) return Refuse(why, "no kind");
    if (*kind == KIND_STAGE) recipe.kind = Kind::Stage;
    else if (*kind == KIND_DOLL) recipe.kind = Kind::Doll;
    else return Refuse(why, "an unknown kind");
    const auto pixels = root.find("pixels");
    if (pixels == root.end() || !pixels->is_string() || !IsDigest(pixels->get<std::string>()))
        return Refuse(why, "no pixel digest");
    recipe.pixels = pixels->get<std::string>();
    const auto dolls = root.find("dolls");
    if (dolls == root.end() || !dolls->is_array()) return Refuse(why, "no doll list");
    if (dolls->size() > MAX_DOLLS) return Refuse(why, "too many dolls");
    // A stage may have no dolls at all, but a doll picture needs exactly one.
    if (recipe.kind == Kind::Doll && dolls->size() != 1) return Refuse(why, "a doll picture without one doll");
    for (const json& value : *dolls) {
        if (!value.is_object()) return Refuse(why, "a doll that is not an object");
        Doll doll;
        if (const auto name = value.find("name"); name != value.end() && name->is_string()) doll.name = name->get<std::string>();
        if (const auto slots = value.find("slots"); slots != value.end() && slots->is_object()) {
            for (const auto& [key, slotValue] : slots->items()) {
                // Only the canonical decimal key of a doll slot ("20", not "020" or "+20").
                int32_t category = 0;
                // The limit of three digits also keeps stoi within range, so it cannot throw. A
                // key that fails is skipped without refusing the recipe.
                if (key.empty() || key.size() > 3 || key[0] == '0' ||
                    !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    continue;
                category = std::stoi(key);
                if (!IsDollCategory(category)) continue;
                // The slot takes its id from the key, so the two cannot disagree.
                if (auto slot = ReadSlot(slotValue, category)) doll.slots.emplace(key, std::move(*slot));
            }
        }
        if (recipe.kind == Kind::Stage) {
            doll.x = std::clamp(Number(value, "x", 0.0f), -MAX_POSITION, MAX_POSITION);
            doll.y = std::clamp(Number(value, "y", 0.0f), -MAX_POSITION, MAX_POSITION);
            // fmod keeps the sign, so -450 becomes -90 and the result lies strictly between -360
            // and 360.
            doll.rotation = std::fmod(Number(value, "rotation", 0.0f), 360.0f);
            doll.scale = std::clamp(Number(value, "scale", 1.0f), MIN_SCALE, MAX_SCALE);
        }
        recipe.dolls.push_back(std::move(doll));
    }
    // For a doll picture these two members are ignored even when present.
    if (recipe.kind == Kind::Stage) {
        if (const auto bg = root.find("background"); bg != root.end())
            recipe.background = ReadSlot(*bg, Const::CategoryToInt(C::background));
        if (const auto fx = root.find("effect"); fx != root.end())
            recipe.effect = ReadSlot(*fx, Const::CategoryToInt(C::effect));
    }
    return recipe;
}

// Hashes the first three bytes of each pixel, row by row. A fourth byte and any padding at the end
// of a row have no effect, so the same colours give the same digest whatever the pitch. Width and
// height are not hashed themselves. Null pixels, an empty size or fewer than three bytes per pixel
// give the digest of the starting value.
std::string PictureRecipe::PicturePixels(const uint8_t* pixels, int width, int height, int pitch, int bytesPerPixel)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    if (pixels && width > 0 && height > 0 && bytesPerPixel >= 3) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = row + static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel);
                for (int c = 0; c < 3; ++c) {
                    // The xor comes before the multiplication, which wraps modulo 2^64. Changing
                    // the order or either constant would change the digests, and those in existing
                    // recipes would no longer match.
                    hash ^= p[c];
                    hash *= 0x100000001b3ull;
                }
            }
        }
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the last digit backwards, so leading zeros stay and the length is always 16: a
    // hash of 0x2a would give 000000000000002a.
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = HEX[hash & 0xF];
        hash >>= 4;
    }
    return out;
}

} // namespace game
