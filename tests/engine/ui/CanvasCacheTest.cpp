// A canvas element drawing its images from one picture (a saved doll's card preview): when the picture is
// composed again and when it is only drawn, read from the recording back end, and that it draws what its
// images would have drawn, read from the software back end.
#include "UiTestScene.h"

#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTestScene.h"
#include "engine/ui/CanvasCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/InputDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

/// A card-like element holding a CanvasCache over three images from two textures, one translucent.
struct CachedCard {
    // Held by reference, so the scene must outlive the card. The component pointers belong to
    // objects in that scene and are not owned here.
    UiTestScene& ui;
    GameObject* card = nullptr;
    CanvasCache* cache = nullptr;
    Image* body = nullptr;
    Image* top = nullptr;
    Image* veil = nullptr;
    // Kept so that a test can hand a sprite to another layer or mark its texture changed. Body and
    // Veil share the red one, so a change to it touches two layers.
    SpritePtr red, blue;

    // Without a parent the card hangs under the scene's root; the pixel test passes a masked view
    // instead.
    explicit CachedCard(UiTestScene& scene, GameObject* parent = nullptr) : ui(scene)
    {
        red = SolidSprite({220, 40, 40});
        blue = SolidSprite({40, 40, 220}, 140);
        card = GameObject::Create("Card", parent ? parent : ui.root);
        UiTestScene::Place(card, {100.0f, 200.0f}, {200.0f, 300.0f});
        cache = card->AddComponent<CanvasCache>();
        body = Layer("Body", red, {20.0f, 20.0f});
        top = Layer("Top", blue, {60.0f, 80.0f});
        veil = Layer("Veil", red, {40.0f, 150.0f});
        veil->color = {1.0f, 1.0f, 1.0f, 0.5f};
    }

    // Adds a layer on top of those made before, and needs card to exist already. The case that
    // adds a layer to a finished card calls it too.
    Image* Layer(const char* name, SpritePtr sprite, Vec2 at)
    {
        Image* image = UiTestScene::MakeImage(card, name, at, {120.0f, 110.0f});
        image->sprite = std::move(sprite);
        image->raycastTarget = false;
        return image;
    }
    RectTransform& rect() const { return *card->GetComponent<RectTransform>(); }
};

struct RecordedUi {
    UiTestScene ui;
    RecordingRenderer* recorder = nullptr;

    RecordedUi()
    {
        auto backend = std::make_unique<RecordingRenderer>(540, 960);
        // The pointer is taken before the move, which leaves backend empty. The render system owns
        // the recorder from then on, so recorder is valid only while that back end stays
        // installed.
        recorder = backend.get();
        RenderSystem::Install(ui.app.app(), std::move(backend));
    }
};

TEST(CanvasCache, ComposesAgainOnlyWhenWhatItDrawsChanges)
{
    // Each change is made once, then the card stands still: does the frame of the change compose, and does
    // the first still frame after it compose (to put a moved picture back on whole pixels)?
    struct Case {
        // Names the case in each failure message, since all of them run through the same checks.
        const char* why;
        std::function<void(CachedCard&)> change;
        // Expected in the frame that follows the change: true when the picture no longer shows
        // what the images would.
        bool composesNow;
        // Expected one frame later, when the card has stopped: true when the old picture served
        // during the movement but sits off the pixel grid or at a slightly wrong scale.
        bool composesAtRest;
        int otherDrawCalls = 0;   // graphics outside the card
    };
    // A shift of 37 pixels only moves the picture. A shift of 37.4 leaves it between pixels, which
    // is accepted for the moving frame and put right at rest. Scale goes by steps: 1.05 is still
    // drawn from the old picture, while 1.25 and 0.8 need a new one at once. Changes to what the
    // layers show compose at once and need nothing more at rest.
    const Case cases[] = {
        {"nothing changes", [](CachedCard&) {}, false, false},
        {"the strip scrolls by whole pixels", [](CachedCard& c) { c.rect().anchoredPosition += Vec2{-37.0f, 0.0f}; }, false, false},
        {"the strip scrolls by a fraction of a pixel", [](CachedCard& c) { c.rect().anchoredPosition += Vec2{-37.4f, 0.0f}; }, false, true},
        {"the card is scaled within a step", [](CachedCard& c) { c.card->transform().SetLocalScale({1.05f, 1.05f, 1.0f}); }, false, true},
        {"the card is scaled past a step", [](CachedCard& c) { c.card->transform().SetLocalScale({1.25f, 1.25f, 1.0f}); }, true, false},
        {"the card is shrunk past a step", [](CachedCard& c) { c.card->transform().SetLocalScale({0.8f, 0.8f, 1.0f}); }, true, false},
        {"an item changes", [](CachedCard& c) { c.top->sprite = c.red; }, true, false},
        {"an item is recoloured", [](CachedCard& c) { c.top->color = Color::FromHex(0x80FF80); }, true, false},
        {"an item is tinted", [](CachedCard& c) { c.top->tint = {0.5f, 0.5f, 0.5f, 1.0f}; }, true, false},
        {"the card fades", [](CachedCard& c) { c.card->AddComponent<CanvasGroup>()->alpha = 0.5f; }, true, false},
        {"a slot is emptied", [](CachedCard& c) { c.top->SetEnabled(false); }, true, false},
        {"a slot object is hidden", [](CachedCard& c) { c.veil->gameObject()->SetActive(false); }, true, false},
        {"an item moves on the doll", [](CachedCard& c) { c.top->rectTransform().anchoredPosition += Vec2{3.0f, 0.0f}; }, true, false},
        {"an item is resized", [](CachedCard& c) { c.top->rectTransform().sizeDelta = {100.0f, 100.0f}; }, true, false},
        {"an item is drawn another way", [](CachedCard& c) { c.top->preserveAspect = true; }, true, false},
        {"a layer is added", [](CachedCard& c) { c.Layer("Hat", c.blue, {30.0f, 200.0f}); }, true, false},
        {"a picture's pixels change", [](CachedCard& c) { c.red->texture->MarkDirty(); }, true, false},
        {"the window lost its render targets", [](CachedCard&) { RenderSystem::Current()->backend().TargetsLost(false); }, true, false},
        {"an image outside the card changes",
         [](CachedCard& c) { UiTestScene::MakeImage(c.ui.root, "Elsewhere", {400.0f, 700.0f}, {50.0f, 50.0f}, Color::Black()); }, false, false, 1},
    };
    for (const Case& c : cases) {
        // A new app and card for each case, so no change carries over into the next one.
        RecordedUi app;
        CachedCard card(app.ui);
        app.ui.app.Frame();
        app.ui.app.Frame();
        // The rest of the case relies on a settled card. A failure here ends the whole test, so
        // later cases do not run.
        ASSERT_EQ(card.cache->composeCount(), 1u) << c.why << ": composed once, then only drawn";
        c.change(card);
        // Reset after the change and before the frame, so the numbers below belong to that one
        // frame.
        app.recorder->ResetStats();
        app.ui.app.Frame();
        EXPECT_EQ(app.recorder->stats().targetPasses, c.composesNow ? 1 : 0) << c.why << ", the frame of the change";
        // Draw calls are compared only when nothing is composed, because composing draws the
        // layers themselves and adds calls of its own.
        if (!c.composesNow) {
            // One call for the picture in place of three for the layers, plus whatever is drawn
            // outside the card.
            EXPECT_EQ(app.recorder->stats().drawCalls, 1 + c.otherDrawCalls) << c.why << ": the card is only its picture";
        }
        app.recorder->ResetStats();
        app.ui.app.Frame();
        // Nothing has been touched since the last frame; a pass here comes only from the card
        // settling after its movement.
        EXPECT_EQ(app.recorder->stats().targetPasses, c.composesAtRest ? 1 : 0) << c.why << ", the first frame at rest";
        app.recorder->ResetStats();
        app.ui.app.Frames(2);
        // Guards against a card that keeps composing while it stands still, which would look right
        // on screen but lose the gain of the cache.
        EXPECT_EQ(app.recorder->stats().targetPasses, 0) << c.why << ": later still frames draw the picture";
        EXPECT_TRUE(card.cache->cached()) << c.why;
    }
}

TEST(CanvasCache, ACulledCardGivesItsPictureUpAndComposesItWhenShownAgain)
{
    RecordedUi app;
    CachedCard card(app.ui);
    app.ui.app.Frames(2);
    ASSERT_NE(card.cache->picture(), nullptr);
    card.card->SetActive(false);
    // The picture is looked at after a frame has run with the card hidden, so this does not show
    // that hiding alone frees it at once.
    app.ui.app.Frame();
    EXPECT_EQ(card.cache->picture(), nullptr) << "a card out of reach holds no picture";
    card.card->SetActive(true);
    app.recorder->ResetStats();
    app.ui.app.Frame();
    // Exactly one pass: the picture was given up, so it has to be made anew, but not more than
    // once.
    EXPECT_EQ(app.recorder->stats().targetPasses, 1);
    EXPECT_NE(card.cache->picture(), nullptr);
}

TEST(CanvasCache, ImagesDrawLiveBesideAGraphicThePictureCannotStandFor)
{
    RecordedUi app;
    CachedCard card(app.ui);
    // A Text inside the card is enough to turn caching off for all of it. The images are then
    // drawn directly, and no target pass is spent on a picture that could not be used.
    GameObject* label = GameObject::Create("Label", card.card);
    UiTestScene::Place(label, {0.0f, 0.0f}, {200.0f, 40.0f});
    label->AddComponent<Text>()->text = "Mia";
    app.ui.app.Frames(2);
    EXPECT_FALSE(card.cache->cached());
    EXPECT_EQ(app.recorder->stats().targetPasses, 0);
    // Hiding the label is enough; it need not be removed, and caching resumes in the very next
    // frame.
    label->SetActive(false);
    app.recorder->ResetStats();
    app.ui.app.Frame();
    EXPECT_TRUE(card.cache->cached()) << "the images alone are cached again";
    EXPECT_EQ(app.recorder->stats().targetPasses, 1);
    app.recorder->ResetStats();
    app.ui.app.Frame();
    // The frame before composed the picture; this one shows that the card is back to a single
    // call.
    EXPECT_EQ(app.recorder->stats().drawCalls, 1);
}

TEST(CanvasCachePixels, APictureDrawsWhatItsImagesWouldHaveDrawn)
{
    UiTestScene ui;
    InputDriver input(ui.app);   // the software back end
    // A fractional place and scale, under a mask that cuts the card: the picture holds the whole card and
    // the mask clips its quad as it would clip the images.
    GameObject* view = GameObject::Create("View", ui.root);
    UiTestScene::Place(view, {0.0f, 0.0f}, {250.0f, 960.0f});
    view->AddComponent<RectMask>();
    CachedCard card(ui, view);
    card.rect().anchoredPosition = {100.37f, 200.61f};
    // The scaled card measures 234.6 by 351.9, so its edges fall between pixels as its position
    // does. That is the hard case for a picture that must match the live images.
    card.card->transform().SetLocalScale({1.173f, 1.173f, 1.0f});
    const PicturePtr cached = input.CaptureFrame();
    // Checked after the capture, so it is known that the first frame was drawn from the picture.
    ASSERT_TRUE(card.cache->cached());
    // Same scene, same place, only without the cache: the next capture draws the three images
    // directly.
    card.cache->SetEnabled(false);
    const PicturePtr live = input.CaptureFrame();
    ASSERT_NE(cached, nullptr);
    ASSERT_NE(live, nullptr);
    // Without this the test could compare two cached frames and pass without proving anything.
    ASSERT_FALSE(card.cache->cached());
    // Not compared for equality: colours are rounded when the layers are composed and again when
    // the picture is drawn, so a small difference is allowed.
    EXPECT_LE(MaxDifference(*cached, *live), 3);
}

} // namespace
} // namespace engine::test
