/*
 * Puts a recipe into a picture's text entries and turns such a picture back into saved dolls.
 * Attach stores a digest of the pixels in the recipe; ReadBytes works it out again from the
 * decoded file and gives the recipe back only when both agree. Make then creates the characters,
 * dresses them in what the player owns, records the rest in Made and saves once at the end.
 * Describe builds the player's message from Made alone, so whatever Make leaves off has to be
 * counted there.
 */
#include "game/screens/gallery/PictureRecipes.h"

#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/render/PngText.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/ShowroomCharacterData.h"
#include "game/savedata/User.h"
#include "game/screens/dressroom/DressRoomDoll.h"

#include <SDL_image.h>
#include <SDL_surface.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace game {

namespace {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file)
{
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is tested before reading, so a file over the limit is never loaded; one of exactly
    // the limit passes. An empty file comes back as an empty string and is turned down later for
    // want of a recipe.
    if (ec || size > PictureRecipes::MAX_FILE_BYTES) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

/// The digest of the pixels the PNG bytes decode to; nothing when they do not decode.
std::optional<std::string> DecodedDigest(std::string_view png)
{
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!stream) return std::nullopt;
    // The type is given, so bytes in another image format are not decoded. The 1 closes the stream
    // in either case, and the unique_ptrs free the surfaces on every return.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> decoded(IMG_LoadTyped_RW(stream, 1, "PNG"), SDL_FreeSurface);
    if (!decoded) return std::nullopt;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                              SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    SDL_LockSurface(rgba.get());
    // Four bytes per pixel here, three in Attach: the comparison in ReadBytes relies on
    // PicturePixels giving the same digest for both layouts.
    std::string digest = PictureRecipe::PicturePixels(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                                                      rgba->pitch, 4);
    SDL_UnlockSurface(rgba.get());
    return digest;
}

/// The catalogue row of a recipe slot when the player owns it. An item not unlocked yet goes to `tryOn`
/// (a doll's slot) or is counted as left off (null: the stage's background and effect); an item the
/// catalogue lacks is counted as missing.
std::optional<CosmeticItemData> Usable(const EquipSlotSaveData& slot, PictureRecipes::Made& made,
                                       std::vector<int32_t>* tryOn)
{
    std::optional<CosmeticItemData> row = SQLDatabaseWrapper::GetCosmeticItemData(slot.item_id);
    // The item must also belong to the slot that names it. With slot.id 3 and an item of category
    // 5 it counts as missing, so nothing is worn in the wrong place.
    if (!row || Const::CategoryToInt(row->GetItemCategory()) != slot.id) {
        ++made.missing;
        return std::nullopt;
    }
    if (!User::HasItem(*row)) {
        // Goes to one place or the other, so Describe does not report the same item twice.
        if (tryOn) tryOn->push_back(row->id);
        else ++made.locked;
        return std::nullopt;
    }
    return row;
}

void Wear(EquipSlotSaveData& slot, const CosmeticItemData& row, const EquipSlotSaveData& from)
{
    // The item goes in first and the recipe's colours and nudge after it, so the recipe's values
    // are the ones that stay.
    slot.SetEquipItem(row);
    slot.color_hue = from.color_hue;
    slot.color_sat = from.color_sat;
    slot.color_val = from.color_val;
    slot.layer_nudge = from.layer_nudge;
}

} // namespace

void PictureRecipes::Attach(engine::Picture& picture, PictureRecipe recipe)
{
    // Call this once the picture is finished: if a pixel changes afterwards, the digest no longer
    // fits and ReadBytes answers with EDITED_TEXT.
    recipe.pixels = PictureRecipe::PicturePixels(picture.data(), picture.width(), picture.height(), picture.pitch(), 3);
    // A picture may already carry a recipe; with the old entry gone, Find can only meet the new
    // one.
    std::erase_if(picture.texts, [](const engine::PictureText& t) { return t.keyword == PictureRecipe::KEYWORD; });
    picture.texts.push_back({std::string(PictureRecipe::KEYWORD), recipe.ToJson()});
}

PictureRecipes::Opened PictureRecipes::Read(const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = ReadFileBytes(file);
    // A missing file, a failed read and one over the size limit all end here with the same text.
    if (!bytes) {
        engine::Log::Warning("Picture {0} could not be read", file.string());
        return {std::nullopt, engine::Tr(UNREADABLE_TEXT)};
    }
    Opened opened = ReadBytes(*bytes);
    if (!opened.recipe) engine::Log::Info("Picture {0} gives no dolls: {1}", file.string(), opened.problem);
    return opened;
}

PictureRecipes::Opened PictureRecipes::ReadBytes(std::string_view png)
{
    // The entry is looked for before the pixels are decoded, so an ordinary picture is turned away
    // without that work.
    const std::optional<std::string> text = engine::PngText::Find(png, PictureRecipe::KEYWORD);
    if (!text) return {std::nullopt, engine::Tr(NO_RECIPE_TEXT)};
    std::string why;
    std::optional<PictureRecipe> recipe = PictureRecipe::FromJson(*text, &why);
    if (!recipe) {
        // The player gets the same text as for a picture without a recipe; the reason goes to the
        // log only.
        engine::Log::Warning("A picture's recipe was refused: {0}", why);
        return {std::nullopt, engine::Tr(NO_RECIPE_TEXT)};
    }
    const std::optional<std::string> digest = DecodedDigest(png);
    if (!digest) return {std::nullopt, engine::Tr(UNREADABLE_TEXT)};
    // Compares decoded pixels, not file bytes, so a lossless re-save that keeps the entry still
    // passes, while a cropped or repainted picture does not.
    if (*digest != recipe->pixels) return {std::nullopt, engine::Tr(EDITED_TEXT)};
    return {std::move(recipe), {}};
}

PictureRecipes::Made PictureRecipes::Make(const PictureRecipe& recipe)
{
    Made made;
    made.stage = recipe.kind == PictureRecipe::Kind::Stage;
    // Kept in the order of recipe.dolls, because the stage part below pairs the two by index.
    std::vector<std::shared_ptr<CharacterData>> dolls;
    for (const PictureRecipe::Doll& d : recipe.dolls) {
        // Each doll becomes a new character, so opening the same picture twice gives two sets.
        std::shared_ptr<CharacterData> doll = User::CreateCharacter();
        doll->displayName = d.name;
        // A list for each doll, since HoldTryOns needs the items of that one doll; they are joined
        // into made.triedOn afterwards.
        std::vector<int32_t> tryOn;
        for (const auto& [key, slot] : d.slots)
            if (auto row = Usable(slot, made, &tryOn)) Wear(doll->GetEquipSlot(row->GetItemCategory()), *row, slot);
        // A stage doll is saved with what the player owns and stands on the stage as saved; what is not
        // unlocked yet waits for it to be opened in the dress room, where the try-on rules hold.
        if (made.stage) DressRoomDoll::HoldTryOns(doll->id, tryOn);
        made.triedOn.insert(made.triedOn.end(), tryOn.begin(), tryOn.end());
        made.dolls.push_back(doll->id);
        dolls.push_back(std::move(doll));
    }
    if (made.stage) {
        // Clears the stage before the placements are added, so only the picture's dolls stand on
        // it. A background or effect that turns out not to be usable stays as this reset leaves
        // it.
        User::ResetShowroomData();
        for (size_t i = 0; i < dolls.size(); ++i) {
            const PictureRecipe::Doll& d = recipe.dolls[i];
            std::shared_ptr<ShowroomCharacterData> placement = User::AddShowroomCharacter(dolls[i]->id);
            placement->position_x = d.x;
            placement->position_y = d.y;
            placement->rotation = d.rotation;
            placement->scale = d.scale;
        }
        ShowroomState& stage = User::data().showroomState;
        for (const auto& slot : {recipe.background, recipe.effect})
            if (slot)
                if (auto row = Usable(*slot, made, nullptr)) Wear(stage.GetEquipSlot(row->GetItemCategory()), *row, *slot);
    }
    // One save after all changes. When it fails the dolls still exist in memory, so the result is
    // returned as usual and the failure is only logged.
    if (!User::Save()) engine::Log::Error("The dolls made from a picture could not be saved yet");
    return made;
}

std::string PictureRecipes::Describe(const Made& made)
{
    using engine::Log;
    using engine::TrPlural;
    // Every further sentence brings its own leading space, so any mix joins up. One doll with two
    // try-ons and one missing item reads: "Made a doll from the picture. It tries on 2 items you
    // have not unlocked yet. 1 item this game does not have was left off."
    std::string text = Log::Format(TrPlural("Made a doll from the picture.", "Made {0} dolls from the picture.",
                                            made.dolls.size()),
                                   made.dolls.size());
    // At most one of the two try-on sentences appears: a doll picture's items are worn on trial at
    // once, a stage picture's are held for the dress room.
    if (!made.triedOn.empty() && !made.stage)
        text += Log::Format(TrPlural(" It tries on 1 item you have not unlocked yet.",
                                     " It tries on {0} items you have not unlocked yet.", made.triedOn.size()),
                            made.triedOn.size());
    if (!made.triedOn.empty() && made.stage)
        text += Log::Format(TrPlural(" 1 item you have not unlocked yet waits to be tried on in the dress room.",
                                     " {0} items you have not unlocked yet wait to be tried on in the dress room.",
                                     made.triedOn.size()),
                            made.triedOn.size());
    if (made.locked > 0)
        text += Log::Format(TrPlural(" 1 item you have not unlocked yet was left off.",
                                     " {0} items you have not unlocked yet were left off.", made.locked),
                            made.locked);
    if (made.missing > 0)
        text += Log::Format(TrPlural(" 1 item this game does not have was left off.",
                                     " {0} items this game does not have were left off.", made.missing),
                            made.missing);
    return text;
}

} // namespace game
