#pragma once
// What the picture-recipe fuzz target checks, shared with its corpus replay test
// (tests/game/savedata/PictureRecipeCorpusTest.cpp).
#include "engine/render/PngText.h"
#include "game/catalogue/Const.h"
#include "game/savedata/PictureRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::fuzz {

/// What FromJson promises of a recipe it accepts; a description of the first broken promise, or nothing.
inline std::optional<std::string> CheckAcceptedRecipe(const PictureRecipe& recipe)
{
    if (recipe.dolls.size() > PictureRecipe::MAX_DOLLS) return std::string("more dolls than allowed");
    if (recipe.kind == PictureRecipe::Kind::Doll && recipe.dolls.size() != 1) return std::string("a doll picture of many dolls");
    const auto& categories = Const::AvailableCategoriesInGame;
    for (const PictureRecipe::Doll& doll : recipe.dolls) {
        if (!(doll.scale >= PictureRecipe::MIN_SCALE && doll.scale <= PictureRecipe::MAX_SCALE)) return std::string("a scale out of range");
        if (!(std::abs(doll.x) <= PictureRecipe::MAX_POSITION && std::abs(doll.y) <= PictureRecipe::MAX_POSITION))
            return std::string("a position out of range");
        if (!std::isfinite(doll.rotation)) return std::string("a rotation that is not finite");
        for (const auto& [key, slot] : doll.slots) {
            if (key != std::to_string(slot.id)) return "slot " + key + " keyed by another category";
            if (std::find(categories.begin(), categories.end(), Const::IntToCategory(slot.id)) == categories.end())
                return "slot " + key + " is no doll slot";
            if (slot.item_id <= 0) return "slot " + key + " wears nothing";
            if (slot.layer_nudge && *slot.layer_nudge != -1 && *slot.layer_nudge != 1) return "slot " + key + " has a nudge out of range";
            for (const float c : {slot.color_hue, slot.color_sat, slot.color_val})
                if (!(c >= 0.0f && c <= 255.0f)) return "slot " + key + " has a colour out of range";
        }
    }
    // What is accepted writes back to a text that reads again to the same recipe.
    const std::string text = recipe.ToJson();
    const std::optional<PictureRecipe> again = PictureRecipe::FromJson(text);
    if (!again) return "a written recipe is refused: " + text;
    if (!(*again == recipe)) return "a written recipe reads back differently: " + text;
    return std::nullopt;
}

/// Reads any bytes as a PNG file's text entries and as a recipe's JSON: no crash, no hang, and what is
/// accepted keeps its promises; texts read from a file insert into a file that reads them back.
inline std::optional<std::string> CheckPictureRecipe(const uint8_t* bytes, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(bytes), size);
    if (const auto texts = engine::PngText::Read(input)) {
        // (Bytes after IEND are no part of the file: such a file takes no insertions.)
        const std::string rewritten = engine::PngText::Insert(input, *texts);
        if (!rewritten.empty()) {
            const auto again = engine::PngText::Read(rewritten);
            if (!again || again->size() != texts->size() * 2) return std::string("inserted texts do not read back");
        }
        for (const engine::PictureText& entry : *texts)
            if (entry.keyword == PictureRecipe::KEYWORD)
                if (const auto recipe = PictureRecipe::FromJson(entry.text))
                    if (auto broken = CheckAcceptedRecipe(*recipe)) return broken;
    }
    if (const auto recipe = PictureRecipe::FromJson(input))
        if (auto broken = CheckAcceptedRecipe(*recipe)) return broken;
    return std::nullopt;
}

} // namespace game::fuzz
