#pragma once
#include "game/savedata/DecimalKeyLess.h"
#include "game/savedata/EquipSlotSaveData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct CharacterData;
struct UserData;

/// What a picture the game took was made of, so the picture can make its dolls again: the worn items and
/// colours of each doll and, for a picture of the stage, where each stood, the background and the effect.
/// Carried in the picture's PNG as the iTXt entry KEYWORD, a versioned JSON object:
///
///   {"recipe":1,"kind":"doll"|"stage","pixels":"<16 hex digits>",
///    "dolls":[{"name":"Mia","slots":{"20":{"item":71,"file":"top_tee","hue":12.5,"sat":80,"val":250,"layer":1}},
///              "x":0.5,"y":-1,"rotation":0,"scale":1}],
///    "background":{"item":217,"file":"bg_room"},"effect":{"item":230,"file":"fx_snow"}}
///
/// "pixels" is a digest of the picture's pixels as taken (PicturePixels), which tells a picture changed
/// outside the game from the one the recipe describes. Members a reader does not know are skipped, so a
/// later version may add some; slots, colours and poses out of range are dropped or clamped on reading, so
/// a recipe read from any file is safe to build dolls from. Plain data; FromJson and ToJson are pure (any
/// thread).
struct PictureRecipe {
    /// The PNG text keyword of a recipe.
    static constexpr std::string_view KEYWORD = "Poppet recipe";
    static constexpr int32_t VERSION = 1;
    /// More dolls than any stage holds: a recipe with more is refused.
    static constexpr size_t MAX_DOLLS = 64;
    /// A pose's scale is clamped into this range, its position into +-MAX_POSITION world units.
    static constexpr float MIN_SCALE = 0.05f;
    static constexpr float MAX_SCALE = 20.0f;
    static constexpr float MAX_POSITION = 100.0f;

    enum class Kind { Doll, Stage };

    struct Doll {
        std::optional<std::string> name;
        /// The worn slots only (item_id > 0), keyed like a doll's equipSlots; item_filename kept for messages.
        DecimalKeyMap<EquipSlotSaveData> slots;
        /// Where the doll stood on the stage (a stage picture; a doll picture keeps the defaults).
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scale = 1.0f;
        bool operator==(const Doll&) const = default;
    };

    Kind kind = Kind::Doll;
    /// The digest of the picture's pixels, 16 lower-case hex digits.
    std::string pixels;
    /// Back to front for a stage picture; exactly one for a doll picture.
    std::vector<Doll> dolls;
    /// The stage's background and effect (a stage picture that had them).
    std::optional<EquipSlotSaveData> background;
    std::optional<EquipSlotSaveData> effect;

    bool operator==(const PictureRecipe&) const = default;

    /// The recipe of a dress-room picture of `doll`.
    static PictureRecipe ForDoll(const CharacterData& doll);
    /// The recipe of a picture of the showroom's stage as `data` holds it: its placed dolls back to front
    /// (placements of dolls the save data lacks are left out), its background and effect.
    static PictureRecipe ForStage(const UserData& data);

    std::string ToJson() const;
    /// Nothing, with the reason in `why` (for the log), when `text` is not a recipe.
    static std::optional<PictureRecipe> FromJson(std::string_view text, std::string* why = nullptr);

    /// The digest of 24-bit pixels in rows (RGB, or RGBA with `bytesPerPixel` 4, whose alpha is left out):
    /// FNV-1a over the colour bytes, top row first, as 16 hex digits. O(pixels): 2.7 ms a megapixel.
    static std::string PicturePixels(const uint8_t* pixels, int width, int height, int pitch, int bytesPerPixel);
};

} // namespace game
