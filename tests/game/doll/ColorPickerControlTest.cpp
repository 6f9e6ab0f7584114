// The colour panel over the UI library's colour control: swatches built from the preset rows, the colours
// it reports for the slot being coloured, and its three kinds of analytics events.
#include "DollFixture.h"

#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/FirebaseManager.h"
#include "game/doll/ColorPaletteItem.h"
#include "game/doll/ColorPickerControl.h"
#include "game/savedata/EquipSlotSaveData.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "support/InputDriver.h"

#include <set>
#include <string>
#include <vector>

namespace game::test {
namespace {

using engine::Color;
using engine::GameObject;

// Drives the colour panel and watches two outputs: the picks it raises and the analytics records
// it leaves. The set-up waits for analytics to be ready before it builds the panel on a canvas,
// then collects raised picks in a list that tests clear when they need a fresh count. Tests run a
// frame so that the panel starts, usually give it a slot, and choose colours through a swatch or
// the slider control. Hiding the panel's root logs the chosen colour, so tests switch the root off
// and on to end one showing and begin the next.
class ColorPickerControlTest : public DollFixture {
protected:
    void SetUp() override
    {
        DollFixture::SetUp();
        auto& sdk = sdk::AnalyticsSdk::Get();
        // Set before the manager is created, so that its start-up already runs without latency.
        sdk.settings.latencySeconds = 0.0;
        ASSERT_NE(FirebaseManager::CreateInstance(), nullptr);
        ASSERT_TRUE(game().RunUntil([] { return FirebaseManager::IsOutcomeKnown(); }));
        ASSERT_TRUE(FirebaseManager::FirebaseReady());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The panel exists from here on but makes its swatches on its first frame, which leaves a
        // test time to replace the preset rows.
        m_root = game()->resources().Instantiate(DollTemplates::COLOR_PANEL, canvas);
        ASSERT_NE(m_root, nullptr);
        m_panel = m_root->GetComponent<ColorPickerControl>();
        // The slot pointer is kept as reported, so tests can compare it by address or with null.
        // The subscription has to outlast this statement, because picks arrive later, in the test
        // bodies.
        m_panel->onItemColorPick.Subscribe([this](engine::Object*, EquipSlotSaveData* slot, Color color) {
            m_picks.push_back({slot, color});
        }).Release();
    }

    /// The panel's analytics events so far: name, and the "color" parameter when there is one.
    static std::vector<std::string> Events()
    {
        std::vector<std::string> out;
        // The SDK object is shared and holds records of other kinds too, hence the filters on type
        // and name. Their order is kept, since one test compares the whole sequence.
        for (const auto& record : sdk::AnalyticsSdk::Get().recent()) {
            if (record.value("type", "") != "event") continue;
            std::string line = record.value("name", "");
            if (record.contains("params") && record["params"].contains("color"))
                line += " color=" + record["params"]["color"].get<std::string>();
            // A search that starts at position 0 can match only there, so this is a prefix test,
            // and the colour appended above does not affect it.
            if (line.rfind("DressRoom_ColorPicker", 0) == 0) out.push_back(line);
        }
        return out;
    }
    /// The palette's swatches in tree order.
    std::vector<ColorPaletteItem*> Swatches() const
    {
        std::vector<ColorPaletteItem*> out;
        GameObject* container = m_panel->colorPaletteContainer.Get();
        // A child without the component adds a null instead of being skipped, so an index here
        // equals the child's place in the container.
        for (size_t i = 0; i < container->childCount(); ++i)
            out.push_back(container->GetChild(i)->GetComponent<ColorPaletteItem>());
        return out;
    }

    struct Pick {
        EquipSlotSaveData* slot;
        Color color;
    };
    GameObject* m_root = nullptr;
    ColorPickerControl* m_panel = nullptr;
    std::vector<Pick> m_picks;
};

TEST_F(ColorPickerControlTest, SwatchesAreMadeRowAfterRowIntoTheOneContainer)
{
    const std::vector<Color> first = {Color::FromHex(0xFF0000), Color::FromHex(0x00FF00), Color::FromHex(0x0000FF),
                                      Color::FromHex(0xFFFF00), Color::FromHex(0x00FFFF)};
    const std::vector<Color> second = {Color::FromHex(0x102030), Color::FromHex(0x405060), Color::FromHex(0x708090)};
    // Has to happen before the first frame. The first row brings no names, and the second brings
    // two names for its three colours, so both ways of naming are exercised.
    m_panel->presetColorList = {{first}, {second, {"Navy", "Slate"}}};
    game().Frame();   // the panel starts: its swatches are made

    const auto swatches = Swatches();
    ASSERT_EQ(swatches.size(), 8u);
    EXPECT_EQ(m_panel->swatchCount(), 8u);
    std::vector<Color> expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    // A row's names go to its colours in order; a colour left without one is called by its place.
    const char* spoken[] = {"Colour 1", "Colour 2", "Colour 3", "Colour 4", "Colour 5", "Navy", "Slate", "Colour 8"};
    // The place counts across rows: the last colour of the second row has no name, and 5 + 3 makes
    // it "Colour 8", not "Colour 3".
    for (size_t i = 0; i < swatches.size(); ++i) {
        ASSERT_NE(swatches[i], nullptr);
        EXPECT_EQ(swatches[i]->color(), expected[i]) << "swatch " << i;
        EXPECT_EQ(swatches[i]->icon->color, expected[i]) << "swatch " << i;
        EXPECT_EQ(engine::AccessibleLabel::Of(swatches[i]->gameObject()), spoken[i]) << "swatch " << i;
    }
}

TEST_F(ColorPickerControlTest, TappingASwatchReportsTheSlotAndItsExactColourAndTheDollStoresIt)
{
    engine::test::InputDriver input(game());
    CharacterCosmeticControl& doll = StageDoll();
    auto record = NewRecord();
    doll.Setup(record);
    doll.SetItemDisplay(nullptr, Item(49));
    // A second listener beside the fixture's: that one records the pick, this one hands it to the
    // doll, which stores the colour in the slot and tints the renderer.
    m_panel->onItemColorPick.Subscribe([&doll](engine::Object*, EquipSlotSaveData* slot, Color color) {
        doll.OnItemColorPick(slot, color);
    }).Release();
    // A reference into the doll's own record, so the panel, the pick and the doll work on the same
    // slot and the address check below means something.
    EquipSlotSaveData& hair = record->GetEquipSlot(C::hair_1);
    m_panel->SetCosmeticItem(&hair);
    input.Frame();
    input.Frame();   // laid out and drawn: the swatches can be tapped
    // Cleared after the slot was shown, so the count of one below belongs to the tap.
    m_picks.clear();

    ColorPaletteItem* swatch = Swatches().at(5);   // second row, second colour of the shipped palette
    const engine::Rect area = swatch->GetComponent<engine::RectTransform>()->ComputeScreenRect();
    input.TapScreen(area.center());
    ASSERT_EQ(m_picks.size(), 1u);
    EXPECT_EQ(m_picks[0].slot, &hair);
    EXPECT_EQ(m_picks[0].color, swatch->color()) << "the swatch's exact colour";
    EXPECT_EQ(m_panel->currentColor, swatch->color());
    // The slot keeps its colour as hue, saturation and value on 255, so it may come back slightly
    // off. The pick itself has not been through the slot and is compared exactly.
    EXPECT_TRUE(Near(hair.GetColor(), swatch->color()));
    EXPECT_TRUE(Near(Renderer(doll, C::hair_1).color, swatch->color()));
}

TEST_F(ColorPickerControlTest, TheSwatchTheSlotWearsIsMarkedAndOnlyThatOne)
{
    engine::test::InputDriver input(game());
    EquipSlotSaveData slot(C::hair_1);
    m_panel->SetCosmeticItem(&slot);
    input.Frame();
    const std::vector<ColorPaletteItem*> swatches = Swatches();
    auto marked = [&] {
        std::vector<size_t> out;
        for (size_t i = 0; i < swatches.size(); ++i)
            if (swatches[i]->chosenMark->activeSelf()) out.push_back(i);
        return out;
    };
    EXPECT_TRUE(marked().empty()) << "no colour of its own: no swatch is the chosen one, white neither";

    std::set<std::string> names;
    // A set drops duplicates, so two swatches sharing a label would make it smaller than the
    // swatch list.
    for (ColorPaletteItem* swatch : swatches) names.insert(engine::AccessibleLabel::Of(swatch->gameObject()));
    EXPECT_EQ(names.size(), swatches.size()) << "every shipped colour has a name of its own";

    // Written straight to the slot without telling the panel, so the mark can be right only if a
    // frame picks up the slot's present colour.
    slot.SetColor(swatches.at(5)->color());   // as a tap, an undo or a stored doll leaves it
    input.Frame();
    EXPECT_EQ(marked(), std::vector<size_t>{5});
    EXPECT_EQ(engine::AccessibleLabel::Of(swatches.at(5)->gameObject()), "Coral, chosen");
    EXPECT_EQ(engine::AccessibleLabel::Of(swatches.at(4)->gameObject()), "Red");

    slot.SetColor(Color{0.31f, 0.52f, 0.11f, 1.0f});   // a free colour no swatch has
    input.Frame();
    EXPECT_TRUE(marked().empty());
}

TEST_F(ColorPickerControlTest, TheSliderChangeIsLoggedOncePerShowingAndEveryHidingLogsThePick)
{
    EquipSlotSaveData slot(C::hair_1);
    m_panel->SetCosmeticItem(&slot);
    game().Frame();
    m_panel->ToggleColorSlider(true);
    EXPECT_TRUE(m_panel->colorSliderGroup->activeSelf());
    EXPECT_FALSE(m_panel->colorPalette->activeSelf());
    engine::ColorPicker& picker = *m_panel->colorPicker;
    // Three changes raise three picks but a single SliderChanged event, because the event is
    // limited to one per showing.
    picker.SetHSV(0.1f, 0.8f, 0.9f);
    picker.SetHSV(0.2f, 0.8f, 0.9f);
    picker.SetHSV(0.3f, 0.8f, 0.9f);
    EXPECT_EQ(m_picks.size(), 3u) << "every change of the control is a colour chosen";
    EXPECT_EQ(m_picks.back().slot, &slot);

    // Hiding logs the last colour, the one with hue 0.3, and lets the next showing log its first
    // change again. The slider stays switched in, so no second SliderShow is expected.
    m_root->SetActive(false);   // the dress room hides the panel
    m_root->SetActive(true);
    picker.SetHSV(0.4f, 0.8f, 0.9f);
    picker.SetHSV(0.5f, 0.8f, 0.9f);
    // Leaving the slider logs SliderHide but no pick, because the root stays active; the colour
    // with hue 0.5 is therefore absent from the expected list.
    m_panel->ToggleColorSlider(false);
    EXPECT_FALSE(m_panel->colorSliderGroup->activeSelf());
    EXPECT_TRUE(m_panel->colorPalette->activeSelf());

    float h = 0, s = 0, v = 0;
    // Taken through RGB and back as a picked colour is, because the cast truncates: 0.8 * 255 sits
    // right on 204, and a tiny loss in the conversion would turn it into 203.
    Color::RGBToHSV(Color::HSVToRGB(0.3f, 0.8f, 0.9f), h, s, v);
    const std::string picked = std::to_string(static_cast<int>(h * 255)) + "-" + std::to_string(static_cast<int>(s * 255)) +
                               "-" + std::to_string(static_cast<int>(v * 255));
    const std::vector<std::string> expected = {
        "DressRoom_ColorPicker_SliderShow",
        "DressRoom_ColorPicker_SliderChanged",
        "DressRoom_ColorPicker_Picked color=" + picked,
        "DressRoom_ColorPicker_SliderChanged",
        "DressRoom_ColorPicker_SliderHide",
    };
    EXPECT_EQ(Events(), expected);
}

TEST_F(ColorPickerControlTest, ThePickedColourIsLoggedAsHueSaturationValueOn255)
{
    struct Case { const char* why; Color chosen; const char* logged; };
    // Hue is logged as a fraction of the full circle: blue lies at 240 of 360 degrees, and 2/3 *
    // 255 gives 170. White has no saturation, and its hue reads as 0.
    const Case cases[] = {
        {"white", Color::White(), "0-0-255"},
        {"pure red", Color{1.0f, 0.0f, 0.0f, 1.0f}, "0-255-255"},
        {"pure blue", Color{0.0f, 0.0f, 1.0f, 1.0f}, "170-255-255"},
    };
    game().Frame();
    for (const Case& c : cases) {
        // No slot is set in this test; choosing and logging a colour work without one.
        m_panel->OnColorPaletteItemClick(c.chosen);
        m_root->SetActive(false);
        ASSERT_FALSE(Events().empty()) << c.why;
        EXPECT_EQ(Events().back(), std::string("DressRoom_ColorPicker_Picked color=") + c.logged) << c.why;
        m_root->SetActive(true);
    }
}

TEST_F(ColorPickerControlTest, ShowingASlotStoresNoColourAndLogsNoChangeOnlyThePlayersPickDoes)
{
    struct Case {
        const char* why;
        Color slotColor;    // black: the slot has no custom colour
        bool showSlider;    // the control is switched in after the slot is set
        Color shown;        // what the control reads afterwards
    };
    const Color blue{0.2f, 0.4f, 0.8f, 1.0f};
    const Color green{0.1f, 0.7f, 0.3f, 1.0f};
    const Case cases[] = {
        {"an uncoloured slot", Color{0, 0, 0, 1}, false, Color::White()},
        {"an uncoloured slot, then the control switched in", Color{0, 0, 0, 1}, true, Color::White()},
        {"a coloured slot", green, false, green},
        {"a coloured slot, then the control switched in", green, true, green},
    };
    game().Frame();   // the panel listens to its control from its first frame on
    for (const Case& c : cases) {
        m_picks.clear();
        // Blue differs from both expected results, white and green, so a control that was not
        // updated for the slot would fail the checks.
        m_panel->colorPicker->SetColorWithoutNotify(blue);   // the control shows another colour
        EquipSlotSaveData slot(C::hair_2);
        slot.SetColor(c.slotColor);
        // Earlier rounds end with a drag that logs SliderChanged, so only events from this point
        // on are examined.
        const size_t eventsBefore = Events().size();
        m_panel->SetCosmeticItem(&slot);
        // Switching the slider in may log that it is shown; what must not follow is a change event
        // or a pick caused by the control appearing.
        if (c.showSlider) m_panel->ToggleColorSlider(true);
        EXPECT_TRUE(m_picks.empty()) << c.why << ": nothing is reported for the slot";
        EXPECT_TRUE(Near(m_panel->colorPicker->color(), c.shown)) << c.why << ": the control shows the slot's colour";
        EXPECT_TRUE(Near(m_panel->currentColor, c.shown)) << c.why;
        for (size_t i = eventsBefore; i < Events().size(); ++i)
            EXPECT_NE(Events()[i], "DressRoom_ColorPicker_SliderChanged") << c.why << ": no change was made";

        // Hue 0.6 with saturation and value 0.5 is roughly (0.25, 0.35, 0.5), unlike the colours
        // shown before, so this is a real change.
        m_panel->colorPicker->SetHSV(0.6f, 0.5f, 0.5f);   // the player's own drag is still a pick
        ASSERT_EQ(m_picks.size(), 1u) << c.why;
        EXPECT_EQ(m_picks[0].slot, &slot) << c.why;
        EXPECT_TRUE(Near(m_picks[0].color, Color::HSVToRGB(0.6f, 0.5f, 0.5f))) << c.why;
        m_root->SetActive(false);   // hidden and shown again: the next showing logs its own first change
        m_root->SetActive(true);
    }
}

TEST_F(ColorPickerControlTest, AColourChosenBeforeASlotIsReportedWithoutOne)
{
    CharacterCosmeticControl& doll = StageDoll();
    doll.Setup(NewRecord());
    m_panel->onItemColorPick.Subscribe([&doll](engine::Object*, EquipSlotSaveData* slot, Color color) {
        doll.OnItemColorPick(slot, color);
    }).Release();
    game().Frame();
    m_panel->OnColorPaletteItemClick(Color{0.5f, 0.2f, 0.2f, 1.0f});
    ASSERT_EQ(m_picks.size(), 1u);
    // The pick is still raised, with a null slot, and it is the listening doll that answers with
    // the warning.
    EXPECT_EQ(m_picks[0].slot, nullptr);
    EXPECT_TRUE(log().Has(engine::LogLevel::Warning, "A colour was picked before a slot was chosen"));
}

} // namespace
} // namespace game::test
