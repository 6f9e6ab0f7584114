/*
 * Checks text editing in an input field from focus to the end of the edit: typing, pasting,
 * selecting, filtering, composing and leaving. FieldScene puts one field in the middle of the
 * screen and records what its events report, so the tests mostly act on the scene and then compare
 * the field's text with the recorded ends. An edit has to be started by a tap or by Tab before
 * typed text reaches the field. Return, Escape, Tab or a tap elsewhere ends it, and each edit must
 * be reported once.
 */
#include "engine/core/App.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::UiTestScene;

// A UiTestScene with a single field, 400 by 80 around the screen's centre. Its listeners capture
// this, so an instance has to stay where it was constructed and must not be copied or moved.
struct FieldScene : UiTestScene {
    InputField* field = nullptr;
    // The text of each finished edit, in order. Its size shows how often the end of editing was
    // reported.
    std::vector<std::string> ends;
    int changes = 0;
    static constexpr Vec2 CENTRE{270, 480};

    explicit FieldScene(UiInputFieldOptions options = {})
    {
        field = UiFactory::CreateInputField(root, "Name", UiPlacement::Center({400, 80}, {0, 0}), options);
        field->onEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); }).Release();
        field->onValueChanged.Subscribe([this](const std::string&) { ++changes; }).Release();
        // Lays the field out, so that a test may tap CENTRE straight away.
        Frame();
    }
};

/// Counts the frames in which the game's back key went down.
class BackKeySpy final : public Component {
public:
    int backs = 0;
protected:
    // Reads Back rather than Escape: outside an edit the input reports an Escape press as Back,
    // and the Escape test relies on that.
    void OnUpdate() override { backs += Input::Get().GetKeyDown(Key::Back) ? 1 : 0; }
};

TEST(InputField, EndOfEditingReportsTypedAndPastedTextIncludingNonAscii)
{
    FieldScene s({.characterLimit = 12});
    s.Tap(FieldScene::CENTRE);
    ASSERT_TRUE(s.field->isFocused());
    EXPECT_TRUE(s.input().textInputActive());

    s.Type("Zoë");
    EXPECT_EQ(s.field->text(), "Zoë");
    EXPECT_EQ(s.field->caretPosition(), 3) << "the caret counts characters, not bytes";

    // Pasted text is cut to the 12 characters the field allows: " 🌸 Lily-Rose" is 12 on its own.
    s.app->services().SetClipboardText(" 🌸 Lily-Rose");
    s.Key(Key::V, Key::LeftCtrl);
    // "Zoë" already takes 3 of the 12 characters, so 9 of the pasted ones fit: the space, the
    // flower, the space and "Lily-R". The rest, "ose", is dropped and the paste is not refused as
    // a whole.
    EXPECT_EQ(s.field->text(), "Zoë 🌸 Lily-R");
    EXPECT_TRUE(s.ends.empty()) << "still editing";

    s.Key(Key::Backspace);
    EXPECT_EQ(s.field->text(), "Zoë 🌸 Lily-");
    for (int i = 0; i < 7; ++i) s.Key(Key::Backspace);   // "Lily-", the space and the flower: one press each
    EXPECT_EQ(s.field->text(), "Zoë ");

    s.Key(Key::Return);
    ASSERT_EQ(s.ends.size(), 1u);
    EXPECT_EQ(s.ends[0], "Zoë ");
    EXPECT_FALSE(s.field->isFocused());
    EXPECT_FALSE(s.input().textInputActive());
    EXPECT_GT(s.changes, 0);
    EXPECT_EQ(s.field->textComponent->text, "Zoë ");
}

// Everything is injected before a single Frame() call. In order it gives "Lily", "Lil", "Lila",
// then the end of the edit. Handling all the text ahead of the keys would give "Lilyax" and, after
// the Backspace, "Lilya".
TEST(InputField, TextAndKeysOfOneFrameTakeEffectInTheOrderTheyCame)
{
    // Fast typing or a typing tool can put a whole word and its Return in one frame.
    FieldScene s;
    s.Tap(FieldScene::CENTRE);
    ASSERT_TRUE(s.field->isFocused());
    Input& input = s.input();
    input.InjectText("Lily");
    input.InjectKey(Key::Backspace, true);
    input.InjectKey(Key::Backspace, false);
    input.InjectText("a");
    input.InjectKey(Key::Return, true);
    input.InjectKey(Key::Return, false);
    input.InjectText("x");   // after Return: the edit is over and this is not the field's
    s.Frame();
    ASSERT_EQ(s.ends.size(), 1u);
    EXPECT_EQ(s.ends[0], "Lila");
    EXPECT_EQ(s.field->text(), "Lila");
    EXPECT_FALSE(s.field->isFocused());
}

TEST(InputField, EscapeEndsTheEditAndIsNotTheBackKey)
{
    FieldScene s;
    auto* spy = GameObject::Create("Spy")->AddComponent<BackKeySpy>();
    s.Tap(FieldScene::CENTRE);
    s.Type("Mia");
    s.Key(Key::Escape);
    ASSERT_EQ(s.ends.size(), 1u);
    EXPECT_EQ(s.ends[0], "Mia") << "Escape keeps what was typed, as a phone's back key does";
    // The field used up the key press that ended the edit, so the game did not also see it as
    // Back.
    EXPECT_EQ(spy->backs, 0);

    s.Key(Key::Escape);   // no edit going on: now it is the game's back key
    EXPECT_EQ(spy->backs, 1);
    EXPECT_EQ(s.ends.size(), 1u);
}

TEST(InputField, TappingElsewhereEndsTheEditOnce)
{
    FieldScene s({.text = "Ana"});
    s.Tap(FieldScene::CENTRE);
    s.Key(Key::A, Key::LeftCtrl);
    EXPECT_EQ(s.field->SelectedText(), "Ana");
    s.Type("Bo🌸");
    EXPECT_EQ(s.field->text(), "Bo🌸") << "typing replaces the selection";
    // The caret stands after the flower. Left moves it in front of the flower, and Shift+Left then
    // selects the one character before it, "o".
    s.Key(Key::Left);
    s.Key(Key::Left, Key::LeftShift);
    EXPECT_EQ(s.field->SelectedText(), "o");
    s.Key(Key::Delete);
    EXPECT_EQ(s.field->text(), "B🌸");

    s.Tap({270, 100});   // nothing of the UI there
    ASSERT_EQ(s.ends.size(), 1u);
    EXPECT_EQ(s.ends[0], "B🌸");
    // The edit is already over, so a second tap outside has nothing to report.
    s.Tap({270, 100});
    EXPECT_EQ(s.ends.size(), 1u);
}

TEST(InputField, ContentTypeAndLimitFilterWhatIsTyped)
{
    struct Case {
        const char* why;
        InputField::ContentType type;
        // In characters; 0 means no limit, as the rows with longer results show.
        int limit;
        const char* typed;
        const char* expected;
    };
    // Unfit characters are dropped one by one and the rest is kept: in "-12a-3" the "a" and the
    // second minus go, which leaves "-123". The literal in the last row is split after \x01
    // because a hex escape takes in every hex digit that follows, so an unsplit "\x01c" would be
    // one character, 0x1C.
    const Case cases[] = {
        {"digits only, a minus only in front", InputField::ContentType::IntegerNumber, 0, "-12a-3", "-123"},
        {"one decimal point", InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
        {"names keep letters of any script, spaces and hyphens", InputField::ContentType::Name, 0, "Zoë-Jo3y 7", "Zoë-Joy "},
        {"alphanumeric is plain ASCII", InputField::ContentType::Alphanumeric, 0, "ab_12é", "ab12"},
        {"the limit counts characters", InputField::ContentType::Standard, 4, "🌸🌸🌸🌸🌸", "🌸🌸🌸🌸"},
        {"control characters never get in", InputField::ContentType::Standard, 0, "a\tb\x01" "c", "abc"},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row, so no text or focus carries over from the row before.
        FieldScene s({.characterLimit = c.limit, .contentType = c.type});
        s.Tap(FieldScene::CENTRE);
        s.Type(c.typed);
        EXPECT_EQ(s.field->text(), c.expected) << c.why;
    }
}

// Feeds SDL's editing events straight to the input, as an input method would while a word is being
// composed. Until the commit, the composed part appears in displayText() only, and text() keeps
// what was there.
TEST(InputField, CompositionShowsAtTheCaretUntilCommitted)
{
    FieldScene s({.text = "Ab"});
    s.Tap(FieldScene::CENTRE);
    // Puts the caret behind "Ab", which is where the composition is then expected to show.
    s.Key(Key::End);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "にほ");
    s.input().HandleEvent(editing);
    s.Frame();
    EXPECT_EQ(s.field->text(), "Ab") << "composition is not text yet";
    EXPECT_EQ(s.field->displayText(), "Abにほ");

    // An editing event with empty text closes the composition. It goes in ahead of the committed
    // text, after which both texts have to agree again.
    SDL_Event done{};
    done.type = SDL_TEXTEDITING;
    done.edit.text[0] = '\0';
    s.input().HandleEvent(done);
    s.Type("日本");
    EXPECT_EQ(s.field->text(), "Ab日本");
    EXPECT_EQ(s.field->displayText(), "Ab日本");
}

TEST(InputField, TabMovesOnAndEndsTheEdit)
{
    FieldScene s;
    int clicks = 0;
    UiTestScene::MakeButton(s.root, "Next", {170, 200}, {200, 80}, &clicks);
    s.Frame();
    // The field's centre is at y 480 and the button's top at 280. Tab reads from the top, so it
    // reaches the field first.
    s.Key(Key::Tab);
    EXPECT_EQ(s.events().currentSelectedGameObject(), s.field->gameObject());
    EXPECT_TRUE(s.field->isFocused()) << "focusing a field by Tab starts editing";
    s.Type("x y");
    EXPECT_EQ(s.field->text(), "x y") << "Space in a field types a space";
    s.Key(Key::Tab);
    ASSERT_EQ(s.ends.size(), 1u);
    EXPECT_EQ(s.events().currentSelectedGameObject()->name(), "Next");
    // Return now presses the button, which shows that the keys went over to it together with the
    // focus.
    s.Key(Key::Return);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
