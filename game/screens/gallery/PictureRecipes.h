#pragma once
#include "engine/platform/Translation.h"
#include "engine/render/Picture.h"
#include "game/savedata/PictureRecipe.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Pictures that make their dolls again: the recipe put on a picture when it is taken, read back from a
/// PNG file, and turned into new dolls of the save data.
class PictureRecipes {
public:
    PictureRecipes() = delete;

    static constexpr std::string_view NO_RECIPE_TEXT =
        engine::TrLater("This picture has no dolls to make. Only pictures saved by the game can be opened.");
    static constexpr std::string_view EDITED_TEXT =
        engine::TrLater("This picture was changed outside the game, so its dolls cannot be made again.");
    static constexpr std::string_view UNREADABLE_TEXT = engine::TrLater("This picture could not be opened.");
    /// Larger files are not read: a picture of the game is a few MiB at most.
    static constexpr uintmax_t MAX_FILE_BYTES = uintmax_t{64} << 20;

    /// Puts `recipe` on a picture just taken, with the digest of its pixels. O(pixels) on the thread that
    /// calls it: 1.4 ms for a 540 x 960 frame and 5.6 ms for 1080 x 1920 (optimised build, median of 15),
    /// once per capture, in the frame that hands the picture on.
    static void Attach(engine::Picture& picture, PictureRecipe recipe);

    struct Opened {
        std::optional<PictureRecipe> recipe;
        /// Without a recipe: what to tell the player (one of the texts above).
        std::string problem;
    };
    /// Reads a picture file: its recipe, when it has one whose digest matches its pixels. Any thread
    /// (file and pixel work only); the log says why a file gave none.
    static Opened Read(const std::filesystem::path& file);
    /// The same for the bytes of a PNG file.
    static Opened ReadBytes(std::string_view png);

    struct Made {
        /// The new dolls' ids, back to front.
        std::vector<int32_t> dolls;
        /// Items of the dolls the player has not unlocked, doll by doll: a doll picture's doll tries them on
        /// in the dress room it opens; a stage picture's dolls have theirs held (DressRoomDoll::HoldTryOns)
        /// until each is opened there.
        std::vector<int32_t> triedOn;
        /// Items left off because the player has not unlocked them (a stage picture's background or effect)
        /// / because the catalogue lacks them.
        int locked = 0;
        int missing = 0;
        bool stage = false;
    };
    /// Makes the recipe's dolls as new saved dolls, with only items the catalogue has and the player owns;
    /// their items not unlocked yet are listed to try on (a doll picture) or held for each doll until it is
    /// opened in the dress room (a stage picture), never saved as worn.
    /// For a stage picture the stage is set as in the picture: its placements replaced by the new dolls at
    /// their places (the dolls placed before stay saved), and the background and effect when owned. Saves.
    /// Main thread.
    static Made Make(const PictureRecipe& recipe);
    /// What the player is told afterwards: "Made 2 dolls from the picture." and what was left off.
    static std::string Describe(const Made& made);
};

} // namespace game
