#include "engine/render/FontFallback.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

std::vector<FontFallback::Entry> FontFallback::DebianFaces()
{
    const std::filesystem::path noto = "/usr/share/fonts/truetype/noto";
    return {
        // fonts-noto-core: Latin with every accent, Greek, Cyrillic; also U+FFFD for what nothing draws.
        {"Noto Sans",
         {noto / "NotoSans-Regular.ttf"},
         {{0x0000, 0x058F}, {0x1C80, 0x1FFF}, {0x2000, 0x2BFF}, {0xA640, 0xA7FF}, {0xFFFD, 0xFFFD}}},
        {"Noto Sans Hebrew", {noto / "NotoSansHebrew-Regular.ttf"}, {{0x0590, 0x05FF}, {0xFB1D, 0xFB4F}}},
        {"Noto Sans Arabic",
         {noto / "NotoSansArabic-Regular.ttf", noto / "NotoNaskhArabic-Regular.ttf"},
         {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0x08A0, 0x08FF}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}}},
        // fonts-droid-fallback: 4 MB for the common Chinese, Japanese and Korean characters, where Noto's
        // CJK package is 90 MB.
        {"Droid Sans Fallback",
         {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
         {{0x1100, 0x11FF}, {0x2E80, 0x9FFF}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF},
          {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF}}},
        // fonts-symbola: outline emoji and symbols. Noto Color Emoji is a bitmap font of one 109-pixel
        // strike that SDL_ttf does not scale, and its colours would be tinted by the label's colour.
        {"Symbola", {"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
                     "/usr/share/fonts/truetype/ancient-scripts/Symbola.ttf"}, {}},
    };
}

FontFallback::FontFallback(std::vector<Entry> entries)
{
    m_slots.reserve(entries.size());
    for (Entry& e : entries) m_slots.push_back({std::move(e), nullptr, false});
}

FontFallback* FontFallback::Find()
{
    App* app = App::TryCurrent();
    return app ? &app->Slot<FontFallback>() : nullptr;
}

const Font* FontFallback::Open(Slot& slot)
{
    if (slot.tried) return slot.font.get();
    slot.tried = true;
    for (const std::filesystem::path& file : slot.entry.files) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        slot.font = Font::StreamFile(file);
        if (slot.font) return slot.font.get();
    }
    Log::Warning("Fallback font {0} is not installed: its characters cannot be shown", slot.entry.name);
    return nullptr;
}

const Font* FontFallback::FontFor(const Font& primary, char32_t c)
{
    if (primary.Provides(c)) return &primary;
    auto known = m_chainFace.find(c);
    if (known == m_chainFace.end()) {
        int found = -1;
        for (size_t i = 0; i < m_slots.size() && found < 0; ++i) {
            const auto& ranges = m_slots[i].entry.ranges;
            const bool meant = ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [c](const auto& r) {
                                   return c >= r.first && c <= r.second;
                               });
            if (!meant) continue;
            if (const Font* f = Open(m_slots[i]); f && f->Provides(c)) found = static_cast<int>(i);
        }
        known = m_chainFace.emplace(c, found).first;
    }
    return known->second < 0 ? nullptr : m_slots[static_cast<size_t>(known->second)].font.get();
}

bool FontFallback::IsFormatCharacter(char32_t c)
{
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0100 && c <= 0xE01EF);
}

FontFallback::Bidi FontFallback::ClassOf(char32_t c)
{
    if (c >= '0' && c <= '9') return Bidi::Number;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF)) {
        // Arabic-Indic digits read in their own order like other digits.
        if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Bidi::Number;
        // Marks and punctuation inside those blocks do not set a direction of their own.
        if ((c >= 0x0591 && c <= 0x05C7) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x060C ||
            c == 0x061B || c == 0x061F)
            return Bidi::Neutral;
        return Bidi::Right;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Bidi::Left;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return Bidi::Neutral;
    if (c >= 0x0300 && c <= 0x036F) return Bidi::Neutral;   // combining accents
    if (c >= 0x2000 && c <= 0x2BFF) return Bidi::Neutral;   // punctuation, arrows, symbols
    if (c >= 0x3000 && c <= 0x303F) return Bidi::Neutral;   // CJK punctuation
    if (c >= 0x1F000 && c <= 0x1FAFF) return Bidi::Neutral; // emoji
    if (IsFormatCharacter(c) || c == 0xFFFD) return Bidi::Neutral;
    return Bidi::Left;   // the letters of every other script
}

bool FontFallback::RightToLeftParagraph(std::string_view text)
{
    for (size_t i = 0; i < text.size(); i = utf8::Next(text, i)) {
        const Bidi b = ClassOf(utf8::Decode(text, i));
        if (b == Bidi::Left) return false;
        if (b == Bidi::Right) return true;
    }
    return false;
}

namespace {
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";   // U+FFFD

const char* ScriptOf(char32_t c)
{
    if (c >= 0x0590 && c <= 0x05FF) return "Hebr";
    if (c >= 0xFB1D && c <= 0xFB4F) return "Hebr";
    if ((c >= 0x0600 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return "Arab";
    return nullptr;
}
} // namespace

std::vector<FontFallback::Run> FontFallback::Split(const Font& primary, std::string_view line)
{
    std::vector<Run> runs;
    for (size_t i = 0; i < line.size();) {
        const size_t next = utf8::Next(line, i);
        const char32_t c = utf8::Decode(line, i);
        Bidi bidi = ClassOf(c);
        std::string_view piece = line.substr(i, next - i);
        Run* current = runs.empty() ? nullptr : &runs.back();
        const Font* font = nullptr;
        if (IsFormatCharacter(c) || c < 0x20) {   // controls (a line's tab) draw nothing either
            font = current ? current->font : &primary;
        } else if (bidi == Bidi::Neutral && current && current->font->Provides(c)) {
            font = current->font;
        } else {
            font = FontFor(primary, c);
        }
        if (!font) {
            // What stands for a character nothing draws: U+FFFD from whichever face has it, else "?".
            const Font* replacementFont = FontFor(primary, 0xFFFD);
            font = replacementFont ? replacementFont : &primary;
            piece = replacementFont ? REPLACEMENT : std::string_view("?");
            bidi = Bidi::Neutral;
        }
        // A neutral joins the run before it; a letter or digit starts a new run when the font or the
        // direction changes (a neutral-only run takes the class of the first strong character after it).
        const bool joins = current && current->font == font &&
                           (bidi == Bidi::Neutral || current->bidi == bidi || current->bidi == Bidi::Neutral);
        if (!joins) {
            runs.push_back({});
            current = &runs.back();
            current->font = font;
            current->begin = i;
        }
        if (bidi != Bidi::Neutral && current->bidi == Bidi::Neutral) current->bidi = bidi;
        if (const char* script = ScriptOf(c); script && bidi == Bidi::Right) current->script = script;
        current->text.append(piece);
        current->end = next;
        i = next;
    }
    return runs;
}

std::vector<size_t> FontFallback::VisualOrder(const std::vector<Bidi>& classes, bool rtl)
{
    const size_t n = classes.size();
    std::vector<Bidi> resolved = classes;
    // Digits after a left-to-right letter (or at the start of a left-to-right paragraph) are plain
    // left-to-right text; after a right-to-left letter they keep their order inside its run.
    Bidi lastStrong = rtl ? Bidi::Right : Bidi::Left;
    for (Bidi& b : resolved) {
        if (b == Bidi::Left || b == Bidi::Right) lastStrong = b;
        else if (b == Bidi::Number && lastStrong == Bidi::Left) b = Bidi::Left;
    }
    // Neutrals between two letters of one direction (digits count as right-to-left here) take it; others
    // take the paragraph's.
    auto strong = [](Bidi b) { return b == Bidi::Number ? Bidi::Right : b; };
    const Bidi paragraph = rtl ? Bidi::Right : Bidi::Left;
    for (size_t i = 0; i < n;) {
        if (resolved[i] != Bidi::Neutral) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && resolved[j] == Bidi::Neutral) ++j;
        const Bidi before = i == 0 ? paragraph : strong(resolved[i - 1]);
        const Bidi after = j == n ? paragraph : strong(resolved[j]);
        const Bidi to = before == after ? before : paragraph;
        for (size_t k = i; k < j; ++k) resolved[k] = to;
        i = j;
    }
    std::vector<int> level(n);
    const int base = rtl ? 1 : 0;
    for (size_t i = 0; i < n; ++i) {
        const Bidi b = resolved[i];
        if (base == 0) level[i] = b == Bidi::Right ? 1 : b == Bidi::Number ? 2 : 0;
        else level[i] = b == Bidi::Right ? 1 : 2;
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    const int highest = n ? *std::max_element(level.begin(), level.end()) : 0;
    // Rule L2: from the highest level down to the lowest odd one, reverse every stretch at that level or above.
    for (int at = highest; at >= 1; --at) {
        for (size_t i = 0; i < n;) {
            if (level[order[i]] < at) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < n && level[order[j]] >= at) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

namespace {
void Prepare(TTF_Font* face, const FontFallback::Run& run)
{
    TTF_SetFontDirection(face, run.rightToLeft() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(face, run.script);
}
} // namespace

int FontFallback::Width(TTF_Font* face, const Run& run)
{
    if (!face || run.text.empty()) return 0;
    Prepare(face, run);
    int w = 0, h = 0;
    return TTF_SizeUTF8(face, run.text.c_str(), &w, &h) == 0 ? w : 0;
}

SDL_Surface* FontFallback::Render(TTF_Font* face, const Run& run, const SDL_Color& color)
{
    if (!face || run.text.empty()) return nullptr;
    Prepare(face, run);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, run.text.c_str(), color);
    if (!surface) Log::Warning("Text \"{0}\" could not be drawn: {1}", run.text, TTF_GetError());
    return surface;
}

int FontFallback::LineWidth(FontFallback* chain, const Font& primary, std::string_view line, int size, bool bold,
                            bool italic)
{
    if (line.empty()) return 0;
    if (!chain) {
        Run whole{std::string(line), &primary};
        return Width(primary.Face(size, bold, italic), whole);
    }
    int width = 0;
    for (const Run& run : chain->Split(primary, line)) width += Width(run.font->Face(size, bold, italic), run);
    return width;
}

std::vector<std::string> FontFallback::OpenedFaces() const
{
    std::vector<std::string> names;
    for (const Slot& s : m_slots)
        if (s.font) names.push_back(s.entry.name);
    return names;
}

void FontFallback::TrimFaces(size_t keep)
{
    for (Slot& s : m_slots)
        if (s.font) s.font->TrimFaces(keep);
}

} // namespace engine
