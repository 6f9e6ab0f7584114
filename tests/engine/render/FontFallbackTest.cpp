// Names in every script: which face draws each character, what a name field takes, right-to-left order and
// shaping, and what is shown for a character no face has.
#include "engine/render/FontFallback.h"

#include "engine/core/App.h"
#include "engine/render/TextCache.h"
#include "engine/resources/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Utf8.h"
#include "support/RecordingSpeech.h"
#include "tests/engine/ui/UiTestScene.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using Bidi = FontFallback::Bidi;

/// The chain's packages are in scripts/setup-deps; a machine without them cannot show these names at all.
bool ChainInstalled()
{
    // An entry lists alternative paths for one face, so a single existing file is enough for it,
    // but every entry must have one. An entry with no paths counts as not installed.
    for (const FontFallback::Entry& e : FontFallback::DebianFaces()) {
        bool any = false;
        for (const auto& f : e.files) any = any || std::filesystem::exists(f);
        if (!any) return false;
    }
    return true;
}

/// A name field, the way the game's cards make theirs.
struct NameScene : UiTestScene {
    InputField* field = nullptr;
    std::vector<std::string> refusals;
    // The tap point. The field is placed at the centre with no offset, so moving it in the
    // constructor means changing this as well.
    static constexpr Vec2 CENTRE{270, 480};

    NameScene()
    {
        field = UiFactory::CreateInputField(root, "Name", UiPlacement::Center({400, 80}, {0, 0}), {.characterLimit = 40});
        // Each report carries the refused text, and the tests count the reports as well as read
        // them. The handler keeps `this`, so the scene has to stay where it is while the field can
        // still report.
        field->onRefused.Subscribe([this](const std::string& r) { refusals.push_back(r); }).Release();
        Frame();
    }
    // The face the field draws with. It is handed to Split as the first choice, and the tests tell
    // its runs from fallback runs by comparing addresses.
    const Font& uiFont() { return *field->textComponent->fontInUse(); }
    /// Taps the field, types `text` over what was there, and ends the edit.
    std::string TypeName(const std::string& text)
    {
        // The tap starts the edit, then selecting all and deleting clears what an earlier case
        // left, so one scene can serve many names.
        Tap(CENTRE);
        Key(engine::Key::A, engine::Key::LeftCtrl);
        Key(engine::Key::Backspace);
        Type(text);
        // Taken before Return, so it is what the typing itself left in the field and not something
        // changed when the edit ends.
        std::string typed = field->text();
        Key(engine::Key::Return);
        return typed;
    }
};

constexpr const char* PRIVATE_USE = "\xEE\x80\x80";   // U+E000: no face of the chain has it
constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";   // U+FFFD

TEST(FontFallback, EveryScriptOfANameIsDrawnByAFaceThatHasItAndTheRestIsRefusedAtTyping)
{
    if (!ChainInstalled()) GTEST_SKIP() << "the fallback fonts are not installed (scripts/setup-deps)";
    NameScene s;
    struct Case {
        const char* why;
        std::string name;
        std::set<std::string> faces;   // "" stands for the UI font
        std::string typed;             // what the field keeps
    };
    const Case cases[] = {
        {"Latin with accents stays in the UI font", "Zoë Maëlle Ånya", {""}, "Zoë Maëlle Ånya"},
        {"Greek comes from Noto Sans", "Ζωή", {"NotoSans-Regular.ttf"}, "Ζωή"},
        {"Cyrillic comes from Noto Sans", "Маша", {"NotoSans-Regular.ttf"}, "Маша"},
        {"Hebrew, its space included, from Noto Sans Hebrew", "שרה כהן", {"NotoSansHebrew-Regular.ttf"}, "שרה כהן"},
        {"Arabic from Noto Sans Arabic", "ليلى", {"NotoSansArabic-Regular.ttf"}, "ليلى"},
        {"Chinese from Droid Sans Fallback", "小美", {"DroidSansFallbackFull.ttf"}, "小美"},
        {"an emoji after Latin from Symbola", "Mimi 🌸", {"", "Symbola_hint.ttf"}, "Mimi 🌸"},
        {"a character no face has is refused, the rest kept", std::string("Ann") + PRIVATE_USE, {""}, "Ann"},
    };
    FontFallback& chain = s.app->Slot<FontFallback>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::set<std::string> faces;
        // Splits the text the field keeps, not the one typed: a refused character would otherwise
        // bring in a replacement mark and, with it, perhaps another face.
        for (const FontFallback::Run& run : chain.Split(s.uiFont(), c.typed)) {
            faces.insert(run.font == &s.uiFont() ? "" : run.font->name());
            // Every character drawn has a glyph in its run's face: no .notdef box anywhere.
            for (size_t i = 0; i < run.text.size(); i = utf8::Next(run.text, i)) {
                const char32_t cp = utf8::Decode(run.text, i);
                // Format characters are exempt because they have no picture of their own, so a
                // face without them still draws the run properly.
                EXPECT_TRUE(run.font->Provides(cp) || FontFallback::IsFormatCharacter(cp))
                    << "U+" << std::hex << static_cast<uint32_t>(cp) << " in " << run.font->name();
            }
        }
        // The sets must match exactly. The two Hebrew words expect a single face, so a space drawn
        // by the UI font between them would fail, while the name with an emoji needs both of its
        // faces.
        EXPECT_EQ(faces, c.faces);
        s.refusals.clear();
        EXPECT_EQ(s.TypeName(c.name), c.typed);
        // A refusal is reported once for a whole typing, however many characters it covers, and
        // not at all when everything is kept.
        EXPECT_EQ(s.refusals.size(), c.typed == c.name ? 0u : 1u);
    }
}

TEST(FontFallback, FacesOpenOnlyWhenACharacterNeedsThem)
{
    if (!ChainInstalled()) GTEST_SKIP() << "the fallback fonts are not installed (scripts/setup-deps)";
    NameScene s;
    // A new chain, so that the list of opened faces holds just what the Split calls below cause.
    FontFallback& chain = s.app->EmplaceSlot<FontFallback>();
    chain.Split(s.uiFont(), "Zoë Maëlle");
    EXPECT_TRUE(chain.OpenedFaces().empty()) << "the UI font has every letter";
    chain.Split(s.uiFont(), "שרה");
    EXPECT_EQ(chain.OpenedFaces(), std::vector<std::string>{"Noto Sans Hebrew"});
    chain.Split(s.uiFont(), "小美");
    // The Hebrew face stays open and listed. The faces used for Greek and Arabic are absent:
    // finding one for a Chinese character must not open others on the way.
    EXPECT_EQ(chain.OpenedFaces(), (std::vector<std::string>{"Noto Sans Hebrew", "Droid Sans Fallback"}));
}

TEST(FontFallback, RunsAreOrderedByTheDirectionOfTheirLetters)
{
    struct Case {
        const char* why;
        std::vector<Bidi> classes;
        bool rtl;
        std::vector<size_t> order;
    };
    const Bidi L = Bidi::Left, R = Bidi::Right, N = Bidi::Neutral, D = Bidi::Number;
    // The input is in typed order, and the result lists its indexes from left to right. In {L, N,
    // R, N, R} the first neutral lies between two directions and stays with the paragraph, the
    // second lies between two Hebrew words and joins them, so items 2 to 4 are reversed as a
    // block: 0, 1, 4, 3, 2. Digits keep their own order within a reversed block, which is why they
    // appear as a class apart from letters.
    const Case cases[] = {
        {"left to right only: as typed", {L, N, L}, false, {0, 1, 2}},
        {"two Hebrew words after a Latin one: the Hebrew pair and the space between them reversed",
         {L, N, R, N, R}, false, {0, 1, 4, 3, 2}},
        {"a right-to-left paragraph ending in Latin: all reversed", {R, N, L}, true, {2, 1, 0}},
        {"digits after Hebrew stand to its left in a right-to-left paragraph", {R, N, D}, true, {2, 1, 0}},
        {"digits after Latin stay where they are", {L, N, D}, false, {0, 1, 2}},
        {"digits after Hebrew in a left-to-right paragraph go with the Hebrew", {L, N, R, N, D}, false, {0, 1, 4, 3, 2}},
        {"neutrals between different directions take the paragraph's", {R, N, L}, false, {0, 1, 2}},
        {"an empty line", {}, false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FontFallback::VisualOrder(c.classes, c.rtl), c.order) << c.why;

    // The first letter with a direction decides. Spaces, digits and emoji are passed over, and a
    // text with no such letter, like the third one, counts as left to right.
    EXPECT_TRUE(FontFallback::RightToLeftParagraph("  שרה Ann"));
    EXPECT_FALSE(FontFallback::RightToLeftParagraph("12 Ann שרה"));
    EXPECT_FALSE(FontFallback::RightToLeftParagraph("🌸 12"));
}

/// The alpha channel of `surface` (any format).
std::vector<uint8_t> Alpha(SDL_Surface* surface)
{
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so alpha is at offset 3
    // whatever the source format. The conversion makes a copy, freed below; the caller keeps its
    // surface.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The result is packed at w values a row, while the surface is read by its pitch, since its
    // rows may be padded.
    std::vector<uint8_t> a(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            a[static_cast<size_t>(y * rgba->w + x)] = static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    SDL_FreeSurface(rgba);
    return a;
}

/// How many pixels of `glyphs` (drawn at `ox`, `oy` in the block) differ from the block by more than a rounding.
int Mismatches(const TextBlock& block, SDL_Surface* glyphs, int ox, int oy)
{
    // Only the rectangle that `glyphs` covers is compared, so anything the block draws outside it
    // goes unnoticed.
    const std::vector<uint8_t> want = Alpha(glyphs);
    Texture& tex = *block.texture;
    const uint8_t* px = tex.pixels();
    int bad = 0;
    for (int y = 0; y < glyphs->h; ++y)
        for (int x = 0; x < glyphs->w; ++x) {
            const int bx = ox + x, by = oy + y;
            // Positions outside the texture read as fully transparent, so a glyph hanging over the
            // edge counts as wrong only where it has ink. `got` is an int so that the subtraction
            // below can go negative: 120 against 128 passes, 119 does not.
            const int got = bx >= 0 && by >= 0 && bx < tex.width() && by < tex.height() ? px[by * tex.pitch() + bx * 4 + 3] : 0;
            if (std::abs(got - want[static_cast<size_t>(y * glyphs->w + x)]) > 8) ++bad;
        }
    return bad;
}

TEST(FontFallback, HebrewIsDrawnRightToLeftAndArabicIsJoined)
{
    if (!ChainInstalled()) GTEST_SKIP() << "the fallback fonts are not installed (scripts/setup-deps)";
    NameScene s;
    const FontPtr ui = s.field->textComponent->fontInUse();
    TextStyle style;
    // Has to equal the size at which the Hebrew face is opened below, or the shapes could not
    // match.
    style.size = 40;
    const TextBlockPtr block = TextCache::Current().Get(ui, "שרה", style);
    ASSERT_TRUE(block && block->texture);

    // Shin, the first letter typed, stands at the right end, where the block matches it drawn alone.
    TTF_Font* hebrew = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf", 40);
    ASSERT_NE(hebrew, nullptr);
    TTF_SetFontHinting(hebrew, TTF_HINTING_LIGHT);   // as Font opens its faces
    SDL_Surface* shin = TTF_RenderUTF8_Blended(hebrew, "ש", SDL_Color{255, 255, 255, 255});
    ASSERT_NE(shin, nullptr);
    // Lines up the baselines. If the block's ascent is 45 and the Hebrew face's is 42, the letter
    // drawn alone has to start 3 rows down.
    const int oy = block->ascent - TTF_FontAscent(hebrew);
    // The same picture is tried at both ends. Up to 4 stray pixels are allowed at the right and
    // more than 100 are demanded at the left, so small differences in rendering cannot blur the
    // answer.
    const int atRight = Mismatches(*block, shin, block->width - shin->w, oy);
    const int atLeft = Mismatches(*block, shin, 0, oy);
    EXPECT_LE(atRight, 4) << "shin at the right";
    EXPECT_GT(atLeft, 100) << "and not at the left, where a left-to-right layout would put it";
    SDL_FreeSurface(shin);
    TTF_CloseFont(hebrew);

    // Joined Arabic letters take less room than the same letters standing alone.
    FontFallback& chain = s.app->Slot<FontFallback>();
    const std::string name = "ليلى";
    int alone = 0;
    // Walks the name by code point, not by byte, since each of these letters takes two bytes.
    // Measured singly, a letter has no neighbour to join and takes its standalone form.
    for (size_t i = 0; i < name.size(); i = utf8::Next(name, i))
        alone += FontFallback::LineWidth(&chain, *ui, name.substr(i, utf8::Next(name, i) - i), 40, false, false);
    EXPECT_LT(FontFallback::LineWidth(&chain, *ui, name, 40, false, false), alone);
}

TEST(FontFallback, TheCaretOfARightToLeftNameMovesLeftAsItAdvancesAndATapFindsIt)
{
    if (!ChainInstalled()) GTEST_SKIP() << "the fallback fonts are not installed (scripts/setup-deps)";
    NameScene s;
    const Text& label = *s.field->textComponent;
    struct Case {
        const char* why;
        std::string text;
        bool rtl;
    };
    const Case cases[] = {{"Latin: from the left", "Ann", false}, {"Hebrew: from the right", "שרה", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The prefix is the whole text, so this is the full width and the caret's far end. CaretX
        // gets the text as an argument, so the field need not hold it.
        const float width = label.MeasurePrefix(c.text, c.text.size());
        ASSERT_GT(width, 0.0f);
        EXPECT_FLOAT_EQ(label.CaretX(c.text, 0), c.rtl ? width : 0.0f) << "before the first letter";
        EXPECT_FLOAT_EQ(label.CaretX(c.text, c.text.size()), c.rtl ? 0.0f : width) << "after the last";
    }
    // A tap at the left end of a Hebrew name puts the caret after its last letter.
    s.field->SetText("שרה");
    s.Tap(NameScene::CENTRE);   // the first tap starts the edit
    s.Frame();
    const Rect box = s.field->textComponent->rectTransform().ComputeScreenRect();
    const float width = label.MeasurePrefix("שרה", std::string("שרה").size());
    // The left edge of the letters, not of the box: the alignment shares out the spare room. With
    // a box 400 wide, text 60 wide and a fraction of 0.5, the text starts 170 in.
    const float left = box.x + (box.width - width) * AnchorFractions(label.alignment).x;
    s.Tap({left + 1.0f, box.y + box.height * 0.5f});
    // The caret counts characters, not bytes: the three letters take six bytes.
    EXPECT_EQ(s.field->caretPosition(), 3);
}

TEST(FontFallback, ACharacterNoFaceHasIsShownAsTheReplacementMarkAndKeptInTheText)
{
    if (!ChainInstalled()) GTEST_SKIP() << "the fallback fonts are not installed (scripts/setup-deps)";
    NameScene s;
    const FontPtr ui = s.field->textComponent->fontInUse();
    TextStyle style;
    style.size = 40;
    const std::string saved = std::string("Ann") + PRIVATE_USE;
    const TextBlockPtr shown = TextCache::Current().Get(ui, saved, style);
    const TextBlockPtr marked = TextCache::Current().Get(ui, std::string("Ann") + REPLACEMENT, style);
    ASSERT_TRUE(shown && shown->texture && marked && marked->texture);
    // Must hold before the pixels are compared, because Mismatches looks no further than the
    // expected picture and would miss extra ink to its right.
    ASSERT_EQ(shown->width, marked->width);
    SDL_Surface* expected = marked->texture->surface();
    EXPECT_EQ(Mismatches(*shown, expected, 0, 0), 0) << "drawn as U+FFFD, not as the UI font's empty box";

    // A name from a save keeps the character: only typing refuses it.
    s.field->SetTextWithoutNotify(saved);
    EXPECT_EQ(s.field->text(), saved);
}

TEST(FontFallback, WithAFaceMissingTheGameRunsAndItsLettersAreRefusedWithAHint)
{
    // There is no skip here: the test is about running without a face, so it has to work on
    // machines that lack the whole chain.
    NameScene s;
    auto speech = std::make_unique<RecordingSpeech>();
    // Fetched before the recorder is handed over, since `speech` is null after the move.
    auto said = speech->said;
    ReadAloud::Current().SetOutput(std::move(speech));
    ReadAloud::Current().SetEnabled(true);
    std::vector<FontFallback::Entry> faces = FontFallback::DebianFaces();
    // Only the Hebrew entry is pointed at a path that does not exist; the others keep theirs, so
    // the letters are refused even where the real font is installed.
    for (FontFallback::Entry& e : faces)
        if (e.name == "Noto Sans Hebrew") e.files = {"/nonexistent/NotoSansHebrew-Regular.ttf"};
    FontFallback& chain = s.app->EmplaceSlot<FontFallback>(faces);

    s.field->SetText("Ann");
    s.Tap(NameScene::CENTRE);
    s.Key(engine::Key::A, engine::Key::LeftCtrl);
    s.Type("ש");
    EXPECT_EQ(s.field->text(), "Ann") << "a refused letter typed over a selection keeps what was selected";
    EXPECT_EQ(s.field->SelectedText(), "Ann");
    s.Key(engine::Key::Return);
    // The letter typed over the selection was reported too, and would be counted with the report
    // checked next.
    s.refusals.clear();

    // Empty and not "Ann", because TypeName deletes the old text before it types; here there is no
    // selection for the refusal to preserve.
    EXPECT_EQ(s.TypeName("שרה"), "");
    EXPECT_EQ(s.refusals, std::vector<std::string>{"שרה"}) << "one report for the whole typing";
    ASSERT_TRUE(s.field->refusedHint);
    EXPECT_TRUE(s.field->refusedHint->activeInHierarchy());
    // Looked for anywhere in what was said, since taps and edits may be read aloud as well.
    EXPECT_NE(std::find(said->begin(), said->end(), InputField::RefusedHintText()), said->end());
    // Half a second past the limit, so the check does not hang on the exact frame at which the
    // hint is hidden.
    s.app.AdvanceSeconds(InputField::REFUSED_HINT_SECONDS + 0.5);
    s.Frame();
    EXPECT_FALSE(s.field->refusedHint->activeInHierarchy()) << "the hint goes after a moment";

    // Shown from a save: marks in place of the letters, never boxes.
    std::string drawn;
    // The marks may be spread over several runs, so the texts are joined before comparing.
    for (const FontFallback::Run& run : chain.Split(s.uiFont(), "שרה")) drawn += run.text;
    // The mark itself needs a face. Where neither the UI font nor the chain has U+FFFD, a question
    // mark takes its place, one for each of the three letters.
    const std::string mark = chain.FontFor(s.uiFont(), 0xFFFD) ? REPLACEMENT : "?";
    EXPECT_EQ(drawn, mark + mark + mark);
}

} // namespace
} // namespace engine::test
