// Labels that end with an ellipsis when their one line is wider than their rectangle: what is drawn, that
// short texts are left alone, that the cut follows the width, and that it costs nothing per frame.
#include "UiTestScene.h"

#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Draws single labels through a recording renderer and reads the laid-out block back to see which
// text was really shown. Each test makes its own scene, creates a label through the shared helper
// and runs a frame before looking, because the block is produced by drawing. The tests cover a cut
// line, texts that must stay whole, a changing width and a width too small for a letter.
constexpr const char* ELLIPSIS = "\xE2\x80\xA6";

/// Labels are rasterised when drawn: the scene draws through the recording back end.
void Drawn(UiTestScene& s) { RenderSystem::Install(s.app.app(), std::make_unique<RecordingRenderer>(540, 960)); }

Text* Label(UiTestScene& s, std::string text, float width)
{
    // The renderer must be in place before the first frame; a system that is already current is
    // kept, so a second label in a scene does not replace it.
    if (!RenderSystem::Current()) Drawn(s);
    GameObject* go = GameObject::Create("Label", s.root);
    UiTestScene::Place(go, {20, 400}, {width, 40});
    auto* label = go->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = 24;
    label->ellipsis = true;
    return label;
}

TEST(TextEllipsis, ALongLineIsCutAtACharacterAndEndsWithAnEllipsisThatFits)
{
    UiTestScene s;
    Text* label = Label(s, "Fluffy Teddy Coat with Pom-poms", 120);
    s.Frame();
    ASSERT_NE(label->block(), nullptr);
    const std::string shown = label->block()->plainText;
    // ELLIPSIS is three bytes long; with a shorter text, size() - 3 would wrap around and substr
    // would throw.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), ELLIPSIS);
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the part shown before the ellipsis.
    EXPECT_EQ(std::string(label->text).rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a prefix of the text: " << shown;
    EXPECT_LE(label->block()->width, 120) << "it fits its rectangle";
    EXPECT_EQ(label->text, "Fluffy Teddy Coat with Pom-poms") << "the text itself is unchanged";
    EXPECT_NE(shown[shown.size() - 4], ' ') << "no space before the ellipsis";
}

TEST(TextEllipsis, TextsThatFitMultiLineAndTaggedTextsAreDrawnAsTheyAre)
{
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"fits", "Pout"},
        {"two lines are not one line", "A very long first line\nsecond"},
        {"tags are left to the rich-text layout", "<b>A very long bold name indeed</b>"},
    };
    for (const Case& c : cases) {
        UiTestScene s;
        Text* label = Label(s, c.text, 120);
        s.Frame();
        ASSERT_NE(label->block(), nullptr) << c.why;
        EXPECT_EQ(label->block()->plainText.find(ELLIPSIS), std::string::npos) << c.why;
    }
}

TEST(TextEllipsis, TheCutFollowsTheWidthAndIsWorkedOutOnlyWhenSomethingChanged)
{
    UiTestScene s;
    Text* label = Label(s, "Twinkle Star Wings of the Night", 110);
    s.Frame();
    const std::string narrow = label->block()->plainText;
    // The count is taken after the first draw, so the ten idle frames must add nothing to it.
    const size_t rasters = label->rasterCount();
    s.Frames(10);
    EXPECT_EQ(label->rasterCount(), rasters) << "nothing new while nothing changes";
    // Only the rectangle changes here, not the text, so a longer result shows that a new width
    // alone causes a new cut.
    label->GetComponent<RectTransform>()->sizeDelta.x = 220;
    s.Frame();
    const std::string wide = label->block()->plainText;
    EXPECT_GT(wide.size(), narrow.size()) << narrow << " / " << wide;
    label->GetComponent<RectTransform>()->sizeDelta.x = 2000;
    s.Frame();
    EXPECT_EQ(label->block()->plainText, label->text) << "room for all of it: no ellipsis";
}

TEST(TextEllipsis, ALabelTooNarrowForAnyLetterShowsTheEllipsisAlone)
{
    UiTestScene s;
    Text* label = Label(s, "Crown", 4);
    s.Frame();
    ASSERT_NE(label->block(), nullptr);
    EXPECT_EQ(label->block()->plainText, ELLIPSIS);
}

} // namespace
} // namespace engine::test
