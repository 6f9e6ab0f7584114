#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

/// Orders map keys that hold integers in decimal ("2" before "10", "-3" before "0") by their value, so
/// dolls, slots, items and collections iterate in the order a player expects (dolls by id, which is
/// creation order). Keys that are not decimal integers follow all numeric ones, in plain text order. Two
/// different texts of the same number ("7", "007") are ordered by their text, so no two distinct keys are
/// ever equivalent. Transparent: lookups take a string_view without building a string.
struct DecimalKeyLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

/// A map keyed by the decimal text of an integer, as the save data keeps its maps.
template <class V>
using DecimalKeyMap = std::map<std::string, V, DecimalKeyLess>;

/// The key of an integer: its decimal text.
inline std::string DecimalKey(int64_t value) { return std::to_string(value); }

} // namespace game
