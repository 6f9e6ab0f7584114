#pragma once
#include "engine/render/Font.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Color;
struct SDL_Surface;

namespace engine {

/// The faces that draw what the game's own fonts lack: a player's doll may be called "Ζωή", "שרה", "ليلى",
/// "小美" or "Mimi 🌸", and the bundled fonts have Latin letters only. SDL_ttf has no fallback between fonts,
/// so a string is split into runs, each drawn by the first font that has its characters: the label's own
/// font, then the system faces below in order. A character no face has is shown as U+FFFD (or "?"), never
/// as the font's empty box, and the text field refuses to take it (CanDraw).
///
/// The system faces are Debian's font packages at their fixed paths (DebianFaces: the one list of them).
/// A face whose package is missing is skipped: the game runs, and those characters count as undrawable.
/// Faces are opened lazily, the first time a character needs one, and read from their files on demand
/// (FreeType streams the file; nothing is loaded whole): a game that never shows a Chinese name never
/// opens the Chinese face. Each entry may name the Unicode blocks it is for, so a Hebrew letter never
/// opens the Arabic or Chinese face on the way.
///
/// Direction. Right-to-left runs (Hebrew, Arabic) are shaped right to left by HarfBuzz (through SDL_ttf),
/// which also joins Arabic letters. Runs are put in visual order by a small form of the Unicode bidi
/// rules that is enough for names and one-paragraph texts: the paragraph's direction is that of its first
/// strong letter (left to right when there is none); digits after a right-to-left letter keep their own
/// order inside it; spaces and punctuation take the direction of the letters on both sides when they
/// agree, else the paragraph's; then runs of a higher level are reversed (rule L2). No embeddings, no
/// mirrored brackets.
///
/// One per App: App::Slot<FontFallback>() or Find(). Main thread only (SDL_ttf).
class FontFallback {
public:
    /// One system face of the chain.
    struct Entry {
        std::string name;                                   ///< for log lines and tests ("Noto Sans Hebrew")
        std::vector<std::filesystem::path> files;           ///< the first that exists is used
        /// The code point ranges (inclusive) the face is asked about; empty: any character.
        std::vector<std::pair<char32_t, char32_t>> ranges;
    };
    /// Debian's faces, in the order they are asked: Noto Sans (Latin, Greek, Cyrillic, punctuation), Noto Sans Hebrew,
    /// Noto Sans Arabic, Droid Sans Fallback (Chinese, Japanese, Korean), Symbola (emoji and symbols).
    static std::vector<Entry> DebianFaces();

    /// The bidi class of a run, as the ordering rules above use it.
    enum class Bidi : uint8_t { Neutral, Left, Right, Number };

    /// A piece of one line drawn with one font in one direction, in the source's byte range.
    struct Run {
        std::string text;            ///< what is drawn (undrawable characters already replaced)
        const Font* font = nullptr;  ///< the label's font or a chain face; never null
        Bidi bidi = Bidi::Neutral;
        const char* script = "Zzzz"; ///< HarfBuzz script tag: "Hebr", "Arab", or unknown (the default)
        size_t begin = 0, end = 0;   ///< bytes in the source
        bool rightToLeft() const { return bidi == Bidi::Right; }
    };

    FontFallback() : FontFallback(DebianFaces()) {}
    explicit FontFallback(std::vector<Entry> entries);

    /// The running App's chain; null when no App runs (text is then drawn with its own font alone).
    static FontFallback* Find();

    /// The font that draws `c`: `primary` when it has it, else the first chain face that does; null if none.
    const Font* FontFor(const Font& primary, char32_t c);
    /// Some face can draw `c` (spaces and other zero-width characters always can).
    bool CanDraw(const Font& primary, char32_t c) { return IsFormatCharacter(c) || FontFor(primary, c); }

    /// Splits one line (no '\n') into runs in logical order. Spaces and punctuation stay in the run before
    /// them when its font has them; letters go to the first font that has them.
    std::vector<Run> Split(const Font& primary, std::string_view line);
    /// The order to draw `classes` in, left to right, for a paragraph of the given direction.
    static std::vector<size_t> VisualOrder(const std::vector<Bidi>& classes, bool rightToLeftParagraph);
    /// The direction of the first strong letter (false when there is none).
    static bool RightToLeftParagraph(std::string_view text);
    static Bidi ClassOf(char32_t c);
    /// Joiners, variation selectors and direction marks: they draw nothing and belong to the run around them.
    static bool IsFormatCharacter(char32_t c);

    /// Width in pixels of a run drawn with `face` (its direction and script set first).
    static int Width(TTF_Font* face, const Run& run);
    /// Width in pixels of a whole line through the chain (fallback or not): the sum of its runs.
    static int LineWidth(FontFallback* chain, const Font& primary, std::string_view line, int size, bool bold,
                         bool italic);
    /// The run rasterised (white or `color`), shaped in its direction; null on failure (logged).
    static SDL_Surface* Render(TTF_Font* face, const Run& run, const SDL_Color& color);

    /// Names of the chain faces opened so far (tests; a memory figure per face).
    std::vector<std::string> OpenedFaces() const;
    /// Closes each chain face's sizes beyond `keep` (Font::TrimFaces rules).
    void TrimFaces(size_t keep);

private:
    struct Slot {
        Entry entry;
        FontPtr font;          // null until first needed
        bool tried = false;    // opened, or found missing (logged once)
    };
    const Font* Open(Slot& slot);

    std::vector<Slot> m_slots;
    std::unordered_map<char32_t, int> m_chainFace;   // code point -> slot index, -1: none has it
};

} // namespace engine
