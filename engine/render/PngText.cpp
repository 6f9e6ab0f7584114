/*
 * Adds text chunks to PNG bytes and reads them back without decoding any pixels. Insertion builds
 * each chunk from length, type, data and CRC and splices it in ahead of the closing IEND. Reading
 * walks the chunks from the signature on, checks each CRC and gathers text entries until IEND.
 * Both directions share the checksum and the keyword rule.
 */
#include "engine/render/PngText.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view SIGNATURE("\x89PNG\r\n\x1a\n", 8);
constexpr size_t CHUNK_OVERHEAD = 12;   // length, type, CRC
/// PNG's own limit on a chunk's length.
constexpr uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFFu;

// Entry n is what byte n leaves after eight shifts, low bit first. For n = 128, seven plain shifts
// bring the bit down to 1, and the eighth step gives 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> CRC_TABLE = MakeCrcTable();

// Big-endian: 00 00 01 02 reads as 258. The cast to uint8_t comes first because a signed char of
// 0x80 or more would otherwise spread its sign into the higher bytes. The caller must make sure
// four bytes exist at `at`.
uint32_t ReadU32(std::string_view bytes, size_t at)
{
    return (uint32_t{static_cast<uint8_t>(bytes[at])} << 24) | (uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(bytes[at + 3])};
}

void AppendU32(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

std::string Chunk(std::string_view type, std::string_view data)
{
    std::string out;
    out.reserve(CHUNK_OVERHEAD + data.size());
    AppendU32(out, static_cast<uint32_t>(data.size()));
    out.append(type);
    out.append(data);
    // The CRC covers type and data but not the length, so the first four bytes are skipped.
    AppendU32(out, PngText::Crc32(std::string_view(out).substr(4)));
    return out;
}

/// Keyword, NUL, compression flag 0, method 0, empty language tag, NUL, empty translated keyword, NUL, text.
std::string ITxtData(const PictureText& entry)
{
    std::string data = entry.keyword;
    data.push_back('\0');
    data.push_back('\0');
    data.push_back('\0');
    data.push_back('\0');
    data.push_back('\0');
    data.append(entry.text);
    return data;
}

/// An iTXt chunk's data as an entry; nothing for a malformed or compressed one.
std::optional<PictureText> ParseITxt(std::string_view data)
{
    const size_t keywordEnd = data.find('\0');
    // The NUL, the flag and the method must all fit: with the NUL at 5, indexes 6 and 7 are read,
    // so at least 8 bytes are needed.
    if (keywordEnd == std::string_view::npos || keywordEnd + 3 > data.size()) return std::nullopt;
    const std::string_view keyword = data.substr(0, keywordEnd);
    if (!PngText::IsValidKeyword(keyword)) return std::nullopt;
    const char compressed = data[keywordEnd + 1];
    const char method = data[keywordEnd + 2];
    if (compressed != 0 || method != 0) return std::nullopt;
    // The language tag and translated keyword are stepped over, so a tagged entry is still
    // returned, without its tag.
    const size_t languageEnd = data.find('\0', keywordEnd + 3);
    if (languageEnd == std::string_view::npos) return std::nullopt;
    const size_t translatedEnd = data.find('\0', languageEnd + 1);
    if (translatedEnd == std::string_view::npos) return std::nullopt;
    const std::string_view text = data.substr(translatedEnd + 1);
    if (text.size() > PngText::MAX_TEXT_BYTES) return std::nullopt;
    return PictureText{std::string(keyword), std::string(text)};
}

} // namespace

// The XOR on entry undoes the one on exit, so a checksum can be continued: Crc32(b, Crc32(a))
// equals the CRC of a followed by b.
uint32_t PngText::Crc32(std::string_view bytes, uint32_t crc)
{
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (const char b : bytes) c = CRC_TABLE[(c ^ static_cast<uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool PngText::IsValidKeyword(std::string_view keyword)
{
    if (keyword.empty() || keyword.size() > 79 || keyword.front() == ' ' || keyword.back() == ' ') return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        const auto c = static_cast<uint8_t>(keyword[i]);
        // Bytes 127 to 160 are refused, which takes in the Latin-1 no-break space (160).
        if (!((c >= 32 && c <= 126) || c >= 161)) return false;
        if (c == ' ' && i + 1 < keyword.size() && keyword[i + 1] == ' ') return false;
    }
    return true;
}

std::string PngText::Insert(std::string_view png, const std::vector<PictureText>& texts)
{
    static constexpr std::string_view IEND_TYPE = "IEND";
    if (png.size() < SIGNATURE.size() + CHUNK_OVERHEAD) return {};
    // IEND carries no data, so it must be exactly the last 12 bytes: in a 100-byte file it starts
    // at 88. Bytes trailing after it make the insertion fail.
    const size_t iend = png.size() - CHUNK_OVERHEAD;
    if (ReadU32(png, iend) != 0 || png.substr(iend + 4, 4) != IEND_TYPE) return {};
    std::string out(png.substr(0, iend));
    for (const PictureText& entry : texts) {
        if (!IsValidKeyword(entry.keyword)) continue;
        out += Chunk("iTXt", ITxtData(entry));
    }
    out.append(png.substr(iend));
    return out;
}

std::optional<std::vector<PictureText>> PngText::Read(std::string_view png)
{
    if (png.substr(0, SIGNATURE.size()) != SIGNATURE) return std::nullopt;
    std::vector<PictureText> texts;
    size_t at = SIGNATURE.size();
    bool first = true;
    while (true) {
        // `at` cannot pass the end, because the length check below keeps the whole chunk inside
        // the file; the subtraction therefore never wraps.
        if (png.size() - at < CHUNK_OVERHEAD) return std::nullopt;   // torn: no IEND
        const uint32_t length = ReadU32(png, at);
        // Compared with the space left rather than by adding to `at`, so a huge length cannot
        // overflow. With 50 bytes left, at most 38 may be data.
        if (length > MAX_CHUNK_LENGTH || length > png.size() - at - CHUNK_OVERHEAD) return std::nullopt;
        const std::string_view type = png.substr(at + 4, 4);
        const std::string_view data = png.substr(at + 8, length);
        if (Crc32(png.substr(at + 4, 4 + length)) != ReadU32(png, at + 8 + length)) return std::nullopt;
        if (first && type != "IHDR") return std::nullopt;
        first = false;
        if (type == "iTXt") {
            if (auto entry = ParseITxt(data)) texts.push_back(std::move(*entry));
        } else if (type == "IEND") {
            // The walk stops here, so unlike Insert this accepts bytes after IEND.
            return texts;
        }
        at += CHUNK_OVERHEAD + length;
    }
}

std::optional<std::string> PngText::Find(std::string_view png, std::string_view keyword)
{
    // The whole file is checked first, so damage after a matching entry still means no result.
    auto texts = Read(png);
    if (!texts) return std::nullopt;
    for (PictureText& entry : *texts)
        if (entry.keyword == keyword) return std::move(entry.text);
    return std::nullopt;
}

} // namespace engine
