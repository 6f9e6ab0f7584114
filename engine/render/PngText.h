#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One text entry of a PNG file: an iTXt chunk (UTF-8 text, not compressed, no language tag).
struct PictureText {
    /// 1 to 79 printable Latin-1 characters, no leading, trailing or double space (the PNG rule).
    std::string keyword;
    std::string text;
    bool operator==(const PictureText&) const = default;
};

/// Text chunks in PNG file bytes: what a picture says about itself beside its pixels (the game's picture
/// recipes). Pure byte work, any thread.
class PngText {
public:
    PngText() = delete;

    /// The largest text Read gives back (bytes); a longer chunk is skipped. Nothing the game writes comes
    /// near it, and it keeps a hostile file from making the reader hold more than this.
    static constexpr size_t MAX_TEXT_BYTES = size_t{1} << 20;

    /// A keyword the PNG rules allow (see PictureText::keyword).
    static bool IsValidKeyword(std::string_view keyword);

    /// `png` (a whole PNG file) with an iTXt chunk for each entry inserted before its IEND chunk. Entries
    /// with an invalid keyword are left out. Empty when `png` does not end in an IEND chunk.
    static std::string Insert(std::string_view png, const std::vector<PictureText>& texts);

    /// Every uncompressed iTXt chunk of a PNG file, in file order (compressed ones and those longer than
    /// MAX_TEXT_BYTES are skipped). Nothing when the bytes are not a PNG file whose chunks run, each with
    /// a correct CRC, from the signature and IHDR to IEND: a torn or patched file is no file.
    static std::optional<std::vector<PictureText>> Read(std::string_view png);
    /// The text of the first entry with that keyword; nothing when there is none or the file is broken.
    static std::optional<std::string> Find(std::string_view png, std::string_view keyword);

    /// The CRC-32 of PNG chunks (ISO 3309, the one zlib computes).
    static uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);
};

} // namespace engine
