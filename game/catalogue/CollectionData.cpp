/*
 * Turns the comma-separated included_items text into a list of ids on first request and keeps it
 * in the row. The loop cuts the text at commas, and ParseDecimalInt accepts or refuses each piece
 * as a whole. The returned reference points into the row, so it must not outlive it. The const
 * method writes the cache without a lock, so threads must not share a row's first call.
 */
#include "game/catalogue/CollectionData.h"

#include "engine/core/Log.h"

#include <charconv>
#include <string_view>

namespace game {

namespace {

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

/// A signed decimal 32-bit integer with an optional sign, blanks around it allowed; nothing else.
std::optional<int32_t> ParseDecimalInt(std::string_view piece)
{
    piece = TrimBlanks(piece);
    // from_chars accepts a minus but not a plus, so "+12" must lose its sign to parse as 12.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value, 10);
    // The error code covers missing digits and overflow, such as 2147483648; the pointer test
    // refuses "12a", which from_chars alone would read as 12.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

const std::vector<int32_t>& CollectionData::GetIncludedItemsID() const
{
    if (_includedItems) return *_includedItems;
    // The cache is filled before parsing, so an empty result also counts as parsed and bad pieces
    // are logged once per object.
    std::vector<int32_t>& list = _includedItems.emplace();
    if (included_items.empty()) return list;

    std::string_view rest = included_items;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (std::optional<int32_t> value = ParseDecimalInt(piece)) {
            list.push_back(*value);
        } else {
            engine::Log::Error("Collection {0} has a malformed included_items entry \"{1}\" in \"{2}\"; skipped it",
                               id, piece, included_items);
        }
        // Tested after the piece is handled, so the last one counts: "140,,142" gives "140", ""
        // and "142", and the list {140, 142}.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

} // namespace game
