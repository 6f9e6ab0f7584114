#pragma once
#include "tools/lib/Image.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tools {

/// Draws one-line labels with a TrueType font (stb_truetype), for the preview's contact sheets.
class TextPainter final {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// Loads a .ttf; false when the file is missing or not a font (labels are then left out).
    bool Load(const std::filesystem::path& file);
    bool Loaded() const;

    /// Draws UTF-8 `text` with its baseline at `baselineY`, starting at `x`, `pixelHeight` pixels tall, in
    /// `rgb` (0xRRGGBB); stops at `maxWidth` pixels, ending the text with "..." when it does not fit.
    void Draw(Image& target, int x, int baselineY, std::string_view text, float pixelHeight, uint32_t rgb,
              int maxWidth) const;

    /// Width in pixels `text` would take.
    int Measure(std::string_view text, float pixelHeight) const;

private:
    struct Font;
    std::unique_ptr<Font> m_font;
};

} // namespace tools
