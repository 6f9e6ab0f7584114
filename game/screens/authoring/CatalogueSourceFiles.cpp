/*
 * Edits small CSV files for the authoring screens. Both writers take the same path: check the
 * folder, read the whole file into lines, seed the header when there are none, change the lines in
 * memory, then write everything out through a temporary file. Rows that are not being changed go
 * back with the text they were read with, so hand edits to other rows survive. The folder is kept
 * in a slot of the running App, but the file methods take it as an argument.
 */
#include "game/screens/authoring/CatalogueSourceFiles.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/catalogue/CosmeticItemData.h"

#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace game {

namespace {

namespace fs = std::filesystem;

/// The folder named on the command line, per run.
struct SourceFolderSlot {
    fs::path folder;
};

std::string Number(float value)
{
    // Four decimals hold every nudge step; trailing zeros are dropped so the file stays readable.
    std::string s = fmt::format("{:.4f}", value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The loop above stops at the point, so whole numbers lose no digits: 100 gives "100.0000",
    // then "100.", then "100", while 1.5 ends as "1.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 is rounded to "-0.0000" and stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

bool ReadLines(const fs::path& file, std::vector<std::string>& lines)
{
    std::error_code ec;
    // A missing file is not a failure: the caller gets no lines, and a writer then starts the file
    // with its header.
    if (!fs::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of Windows line ends; the writers join with a bare
        // line feed.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return true;
}

bool WriteAtomically(const fs::path& file, const std::string& text)
{
    const fs::path temp = file.string() + ".tmp";
    {
        // This block closes the stream before the rename, as some systems refuse to rename a file
        // that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Buffered text goes out here, so a full disk shows in the stream's state before the old
        // file is replaced.
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool FolderUsable(const fs::path& folder)
{
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) {
        engine::Log::Error("The catalogue source folder {0} does not exist", folder.string());
        return false;
    }
    return true;
}

// The whole first field must be a number: "12,0.5,1" gives 12, while "12x,1", an empty line and a
// header give nothing.
std::optional<int32_t> LeadingId(std::string_view line)
{
    const size_t comma = line.find(',');
    const std::string_view field = line.substr(0, comma);
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), id);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return id;
}

} // namespace

fs::path CatalogueSourceFiles::Folder()
{
    // Without an App the answer is an empty path, the same as when no folder was named.
    engine::App* app = engine::App::TryCurrent();
    return app ? app->Slot<SourceFolderSlot>().folder : fs::path{};
}

void CatalogueSourceFiles::SetFolder(const fs::path& folder)
{
    engine::App::Current().Slot<SourceFolderSlot>().folder = folder;
}

bool CatalogueSourceFiles::WritePositionOverride(const fs::path& folder, int32_t id, float x, float y)
{
    if (!FolderUsable(folder)) return false;
    const fs::path file = folder / POSITION_OVERRIDES_FILE;
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) {
        engine::Log::Error("{0} cannot be read; the position of item {1} is not written", file.string(), id);
        return false;
    }
    if (lines.empty()) lines.emplace_back(POSITION_OVERRIDES_HEADER);
    const std::string row = fmt::format("{},{},{}", id, Number(x), Number(y));
    bool replaced = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (LeadingId(lines[i]) == id) {
            lines[i] = row;
            replaced = true;
            break;
        }
    }
    if (!replaced) lines.push_back(row);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (!WriteAtomically(file, text)) {
        engine::Log::Error("{0} cannot be written; the position of item {1} is not kept", file.string(), id);
        return false;
    }
    return true;
}

bool CatalogueSourceFiles::AppendAuthoredItem(const fs::path& folder, const CosmeticItemData& item)
{
    if (!FolderUsable(folder)) return false;
    const fs::path file = folder / AUTHORED_ITEMS_FILE;
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) {
        engine::Log::Error("{0} cannot be read; item {1} is not added", file.string(), item.filename);
        return false;
    }
    if (lines.empty()) lines.emplace_back(ITEMS_HEADER);
    lines.push_back(ItemRow(item));
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (!WriteAtomically(file, text)) {
        engine::Log::Error("{0} cannot be written; item {1} is not added", file.string(), item.filename);
        return false;
    }
    return true;
}

std::vector<int32_t> CatalogueSourceFiles::AuthoredItemIds(const fs::path& folder)
{
    std::vector<std::string> lines;
    std::vector<int32_t> ids;
    if (folder.empty() || !ReadLines(folder / AUTHORED_ITEMS_FILE, lines)) return ids;
    for (size_t i = 1; i < lines.size(); ++i)
        if (auto id = LeadingId(lines[i])) ids.push_back(*id);
    return ids;
}

std::string CatalogueSourceFiles::QuoteField(std::string_view field)
{
    const bool needsQuotes = field.find_first_of(",\"\r\n") != std::string_view::npos ||
                             (!field.empty() && (field.front() == ' ' || field.back() == ' ' || field.front() == '#'));
    if (!needsQuotes) return std::string(field);
    std::string out = "\"";
    // Inner quotes double, so say "hi" becomes "say ""hi""".
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// The values must follow the column order of ITEMS_HEADER, 14 in all; the three commas in a row
// after show_priority hold the two empty position columns.
std::string CatalogueSourceFiles::ItemRow(const CosmeticItemData& item)
{
    // The place on the doll stays empty: the pipeline computes it from the art until the item maker saves one.
    return fmt::format("{},{},{},{},{},{},,,{},{},{},{},{},{}", item.id, QuoteField(item.filename), item.category_id,
                       QuoteField(item.display_name), item.collection_id, Number(item.show_priority),
                       Number(item.angle), item.order_in_layer,
                       item.is_colorable ? 1 : 0, Number(item.color_hue), Number(item.color_sat), Number(item.color_val));
}

} // namespace game
