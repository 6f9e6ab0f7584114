// Pictures of the doll drawn by the headless renderer from the real content: the stage doll in a full
// outfit and the same doll on a UI card. Each is written to <build>/doll-shots/ to be looked at, e.g.
//   build-doll/tests/test_game --gtest_filter='DollScreenshot*' && ls build-doll/doll-shots
#include "DollFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/doll/BackgroundEffects.h"
#include "game/doll/ColorPickerControl.h"
#include "game/doll/ObjectCosmeticDisplay.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/savedata/EquipSlotSaveData.h"
#include "support/InputDriver.h"

#include <algorithm>
#include <filesystem>

namespace game::test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rgb;

constexpr Color STAGE_COLOR = Color::FromHex(0xF6E7F0);
constexpr Rgb STAGE_RGB{0xF6, 0xE7, 0xF0};

class DollScreenshotTest : public DollFixture {
protected:
    /// A doll in a full outfit, with a recoloured top and hair.
    static std::shared_ptr<CharacterData> Outfit()
    {
        auto record = NewRecord(1);
        for (const int id : {54, 65, 31, 22, 39, 71, 115, 129, 142, 104, 173, 155, 189, 182, 211, 245, 201})
            record->GetEquipSlot(Item(id).GetItemCategory()).SetEquipItem(Item(id));
        record->GetEquipSlot(C::tshirt).SetColor({0.55f, 0.75f, 1.0f, 1.0f});
        record->GetEquipSlot(C::hair_1).SetColor({0.55f, 0.3f, 0.2f, 1.0f});
        record->GetEquipSlot(C::hair_2).SetColor({0.55f, 0.3f, 0.2f, 1.0f});
        return record;
    }

    static std::filesystem::path ShotPath(const char* name)
    {
        const std::filesystem::path folder = std::filesystem::path(POPPET_BINARY_DIR) / "doll-shots";
        std::filesystem::create_directories(folder);
        return folder / name;
    }

    /// A camera on the stage colour framing a stage doll head to foot (100 view pixels a unit).
    static engine::Camera* StageCamera()
    {
        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->isMainCamera = true;
        camera->orthographicSize = 4.8f;
        camera->backgroundColor = STAGE_COLOR;
        camera->transform().SetPosition({0.0f, 4.0f, -10.0f});
        return camera;
    }

    /// Pixels of the picture inside a rectangle (top-left origin) that differ from `background`.
    static int Differing(const engine::Picture& picture, int x0, int y0, int x1, int y1, Rgb background)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!(picture.At(x, y) == background)) ++n;
        return n;
    }
};

TEST_F(DollScreenshotTest, TheStageDollWearsAFullOutfit)
{
    engine::test::InputDriver input(game());
    engine::Camera* camera = StageCamera();

    CharacterCosmeticControl& doll = StageDoll();
    doll.Setup(Outfit());
    const engine::PicturePtr frame = input.CaptureFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(engine::Png::Write(*frame, ShotPath("stage_doll.png")));

    // The doll fills the middle of the view and leaves the corners to the stage.
    EXPECT_GT(Differing(*frame, 170, 100, 370, 900, STAGE_RGB), 200 * 800 / 3);
    EXPECT_EQ(Differing(*frame, 0, 0, 60, 60, STAGE_RGB), 0);
    EXPECT_EQ(Differing(*frame, 480, 900, 540, 960, STAGE_RGB), 0);
    // The top is drawn in its saved light blue between the open cardigan's fronts (doll y 3.4 units).
    const engine::Vec3 chest = camera->WorldToScreenPoint({0.0f, 3.4f, 0.0f});
    const Rgb top = frame->At(static_cast<int>(chest.x), frame->height() - 1 - static_cast<int>(chest.y));
    EXPECT_GT(top.b, top.r) << "blue over red at the chest: " << int(top.r) << "," << int(top.g) << "," << int(top.b);
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(DollScreenshotTest, TheCachedStageDollDrawsLikeItsLayers)
{
    engine::test::InputDriver input(game());
    StageCamera();
    CharacterCosmeticControl& doll = StageDoll();
    doll.Setup(Outfit());
    auto* cache = doll.gameObject()->AddComponent<engine::RenderCache>();

    // Each pose, held still: the largest channel difference allowed against the layers drawn directly.
    // A doll at rest is composed where it stands, so only the 8-bit rounding of translucent edges differs
    // (measured: 4 levels).
    struct Case { const char* why; engine::Vec3 position; float degrees; float scale; };
    const Case cases[] = {
        {"at rest where it was composed", {0.0f, 0.0f, 0.0f}, 0.0f, 1.0f},
        {"at a fractional place, scaled within a step", {0.123f, 0.377f, 0.0f}, 0.0f, 0.957f},
        {"scaled past a step", {0.123f, 0.377f, 0.0f}, 0.0f, 0.7f},
        {"turned", {0.1285f, 0.3712f, 0.0f}, 12.0f, 0.7f},
    };
    for (const Case& c : cases) {
        engine::Transform& t = doll.gameObject()->transform();
        t.SetPosition(c.position);
        t.SetRotation(c.degrees);
        t.SetLocalScale({c.scale, c.scale, 1.0f});
        cache->SetEnabled(true);
        input.Frame();   // the frame of the change; the capture is the first frame at rest
        const engine::PicturePtr cached = input.CaptureFrame();
        ASSERT_TRUE(cache->cached()) << c.why;
        cache->SetEnabled(false);
        const engine::PicturePtr live = input.CaptureFrame();
        ASSERT_NE(cached, nullptr);
        ASSERT_NE(live, nullptr);
        int worst = 0;
        int visible = 0;
        for (int y = 0; y < live->height(); ++y)
            for (int x = 0; x < live->width(); ++x) {
                const Rgb p = cached->At(x, y), q = live->At(x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                worst = std::max(worst, d);
                if (d > 8) ++visible;
            }
        EXPECT_LE(worst, 4) << c.why;
        EXPECT_EQ(visible, 0) << c.why << ": pixels differing by more than 8 levels";
        RecordProperty(c.why, std::to_string(worst) + " max");
    }
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(DollScreenshotTest, TheCardDollIsTheSameDollOnTheUi)
{
    engine::test::InputDriver input(game());
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->backgroundColor = Color::FromHex(0x314D79);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* card = GameObject::Create("Card", canvasObject);
    card->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {260.0f, 340.0f});
    card->AddComponent<engine::Image>()->color = STAGE_COLOR;
    GameObject* preview = game()->resources().Instantiate(DollTemplates::CARD_DOLL, card);
    ASSERT_NE(preview, nullptr);
    preview->GetComponent<CharacterCosmeticControl>()->Setup(Outfit());

    const engine::PicturePtr frame = input.CaptureFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(engine::Png::Write(*frame, ShotPath("card_doll.png")));

    // The card spans x 140..400 and y 310..650 of the 540 x 960 view; the doll stands inside it.
    EXPECT_GT(Differing(*frame, 200, 330, 340, 630, STAGE_RGB), 140 * 300 / 4);
    EXPECT_EQ(Differing(*frame, 145, 315, 160, 330, STAGE_RGB), 0) << "the card's corner is left to the card";
    EXPECT_EQ(frame->At(100, 480), (Rgb{0x31, 0x4D, 0x79})) << "nothing is drawn outside the card";
    EXPECT_TRUE(log().Texts().empty());
}

TEST_F(DollScreenshotTest, TheColourPanelShowsItsPaletteAndItsFreeColourControl)
{
    engine::test::InputDriver input(game());
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->backgroundColor = STAGE_COLOR;
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    GameObject* left = GameObject::Create("Left", canvasObject);
    left->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {-135.0f, 0.0f}, {260.0f, 440.0f});
    GameObject* right = GameObject::Create("Right", canvasObject);
    right->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {135.0f, 0.0f}, {260.0f, 440.0f});
    GameObject* palette = game()->resources().Instantiate(DollTemplates::COLOR_PANEL, left);
    GameObject* custom = game()->resources().Instantiate(DollTemplates::COLOR_PANEL, right);
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(custom, nullptr);
    for (GameObject* panel : {palette, custom}) panel->transform().SetLocalScale({0.85f, 0.85f, 1.0f});
    input.Frame();
    auto* control = custom->GetComponent<ColorPickerControl>();
    EquipSlotSaveData slot(C::hair_1);
    slot.SetColor({0.85f, 0.45f, 0.6f, 1.0f});
    control->SetCosmeticItem(&slot);
    control->ToggleColorSlider(true);

    const engine::PicturePtr frame = input.CaptureFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(engine::Png::Write(*frame, ShotPath("color_panel.png")));
    EXPECT_GT(Differing(*frame, 30, 300, 250, 660, STAGE_RGB), 220 * 360 / 2);
    EXPECT_GT(Differing(*frame, 300, 300, 520, 660, STAGE_RGB), 220 * 360 / 2);
}

TEST_F(DollScreenshotTest, EveryEffectFillsTheStageBehindTheDoll)
{
    engine::test::InputDriver input(game(), 270, 480);   // half size: six pictures stay quick
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = 8.0f;
    camera->backgroundColor = Color::FromHex(0x5B6C9A);
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    CharacterCosmeticControl& doll = StageDoll();
    doll.Setup(Outfit());
    doll.transform().SetPosition({0.0f, -4.0f, 0.0f});
    auto* display = GameObject::Create("Effect")->AddComponent<ObjectCosmeticDisplay>();
    for (const std::string_view name : BackgroundEffects::NAMES) {
        const auto row = SQLDatabaseWrapper::GetCosmeticItemData(name);
        ASSERT_TRUE(row.has_value()) << name;
        display->Setup(&*row, nullptr);
        input.Frame();   // prewarmed: full from its first frame
        const engine::PicturePtr frame = input.CaptureFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(engine::Png::Write(*frame, ShotPath(("effect_" + std::string(name) + ".png").c_str())));
        // Particles over the whole stage: the top and bottom quarters, away from the doll, are not bare.
        const Rgb bare{0x5B, 0x6C, 0x9A};
        EXPECT_GT(Differing(*frame, 0, 0, 270, 120, bare) + Differing(*frame, 0, 360, 270, 480, bare), 120) << name;
    }
}

} // namespace
} // namespace game::test
