// The dialogs' scenes: each one's authored layout (positions, sizes, texts) in one place, on the skin's
// building blocks (DialogLayout). Canvas units of the 640 x 1136 reference screen, y up, from the centre.
#include "game/screens/dialogs/DialogScenes.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Translation.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/components/AudioSetting.h"
#include "game/components/AudioToggle.h"
#include "game/components/ButtonAudio.h"
#include "game/components/OpenUrlMyStore.h"
#include "game/screens/dialogs/AnalyticsFileToggle.h"
#include "game/screens/dialogs/DialogLayout.h"
#include "game/screens/dialogs/PolicyAgreementController.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/dialogs/RatePopupController.h"
#include "game/screens/dialogs/RateSlider.h"
#include "game/screens/dialogs/SettingController.h"

#include <cmath>

namespace game {

namespace {

using engine::GameObject;
using engine::ObjRef;
using engine::Vec2;
using L = DialogLayout;

// ---- "Popup" ----
constexpr Vec2 POPUP_PANEL{540.0f, 420.0f};
// Kept untranslated in the constant and passed through Tr when the scene is built, so it comes out
// in the language in use at that moment. It stays on screen when the popup opens without a
// PopupData, as OnActive then leaves the texts alone.
constexpr const char* POPUP_AUTHORED_TEXT = engine::TrLater("Are you sure?");

// ---- "RatePopup" ----
constexpr Vec2 RATE_PANEL{560.0f, 540.0f};
// Sets the slider's top value, the width of the row and slide area and the number of stars built,
// so these stay in step when it changes. The panel's width does not follow it.
constexpr int STAR_COUNT = 5;
constexpr float STAR_SIZE = 88.0f;   // 12 between stars: 10 of the phone layout's units
// Centre to centre. Five stars sit at x = -200, -100, 0, 100 and 200, and one pitch is also one
// step of the slider's value.
constexpr float STAR_PITCH = 100.0f;
constexpr float STARS_Y = -5.0f;

// ---- "Setting" ----
constexpr Vec2 SETTING_PANEL{560.0f, 1000.0f};   // tall enough for the read aloud row under analytics
/// The thin line between the sound rows and the analytics switch: the panel border's pink, softened.
constexpr engine::Color DIVIDER = engine::Color::FromHex(0xE9B8CB);

// ---- "PolicyAgreement" ----
constexpr Vec2 POLICY_PANEL{580.0f, 960.0f};
constexpr float POLICY_TEXT_SIZE = 23.0f;
/// The scrolling box of the text, between the title (at 335) and I AGREE (at -395, 96 high).
constexpr Vec2 POLICY_TEXT_BOX{510.0f, 610.0f};
// With a height of 610 the box runs from 301 down to -309. The title's box ends at 303 and the
// button begins at -347, so moving or growing one of the three means checking the other two.
constexpr float POLICY_TEXT_Y = -4.0f;

} // namespace

// The whole text is one translation key, looked up first and filled in afterwards, so a
// translation has to keep {0} for the game's folder and {1} for the log folder. The \xE2\x80\xA2
// bytes are the UTF-8 bullet; the space after them also ends the hex escape, which would otherwise
// swallow a following letter such as the A of "A copy".
std::string PolicyText(const std::string& privateFolder, const std::string& logFolder)
{
    return engine::Log::Format(engine::Tr(
        "Poppet is played on this computer, and what it keeps stays here, in its own folder:\n"
        "<b>{0}</b>\n"
        "\n"
        "\xE2\x80\xA2 Your dolls, your showroom, the items you unlocked, your sound settings and a few counters "
        "(how often the game was opened, how many dolls were saved, whether you rated it and accepted this text).\n"
        "\xE2\x80\xA2 A copy of the item catalogue.\n"
        "\xE2\x80\xA2 A log of the game's messages for fixing problems, kept where logs go:\n"
        "<b>{1}</b>\n"
        "\xE2\x80\xA2 A local analytics file, analytics.jsonl: the screens you open and the buttons you use, "
        "with times, and error reports. Switch it off in Settings and it is deleted.\n"
        "\n"
        "Nothing is sent anywhere: this desktop version has no accounts and no online services, and its ads "
        "are the game's own. Pictures you save go to your Pictures folder."),
        privateFolder, logFolder);
}

// Builds the tree and hands the controller its two texts and three buttons. No click handler is
// attached here: PopupController::OnActive does that through AttachHandlers when
// autoAddListenerToButtons is set, and a second subscription here would call the handler twice for
// a tap.
void BuildPopupScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(PopupController::POPUP_SCENE_NAME);
    // The controller has to exist before the panel, because Panel links its show/hide trigger to
    // it. The other builders keep the same order.
    auto* popup = root->AddComponent<PopupController>();
    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, *popup, POPUP_PANEL);

    // Default title and message, which OnActive overwrites with those of the PopupData it is
    // given.
    popup->m_Title = L::Label(panel, "Title", engine::Tr(PopupData::DEFAULT_TITLE), {0.0f, 140.0f}, {460.0f, 64.0f}, L::TITLE_SIZE,
                              L::TITLE, engine::TextAnchor::MiddleCenter, true);
    popup->m_Text = L::Label(panel, "Message", engine::Tr(POPUP_AUTHORED_TEXT), {0.0f, 25.0f}, {460.0f, 160.0f});
    // The authored look is the question: YES and NO; OK shows for PopupType::OK.
    popup->m_OkButton = L::TextButton(panel, "OkButton", engine::Tr("OK"), L::PRIMARY_BUTTON, {0.0f, -125.0f});
    // YES spans x from 13 to 223 and NO from -223 to -13, which leaves 26 units between them. Both
    // lie where the centred OK button is, so OK and this pair must not be shown together.
    popup->m_YesButton = L::TextButton(panel, "YesButton", engine::Tr("YES"), L::PRIMARY_BUTTON, {118.0f, -125.0f}, {210.0f, 96.0f});
    popup->m_NoButton = L::TextButton(panel, "NoButton", engine::Tr("NO"), L::SECONDARY_BUTTON, {-118.0f, -125.0f}, {210.0f, 96.0f});
    // OnActive later sets all three buttons by the popup's type; this state holds when no data is
    // given.
    popup->m_OkButton->gameObject()->SetActive(false);
}

// The rating can come from two inputs: a tap on a star's own button, or a drag on the slider that
// spans the row. Both end in RatePopupController, through OnStarButton and OnSliderChange.
void BuildRatePopupScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(RatePopupController::RATEPOPUP_SCENE_NAME);
    auto* rate = root->AddComponent<RatePopupController>();
    root->AddComponent<OpenUrlMyStore>();
    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, *rate, RATE_PANEL);

    L::CloseButton(panel, RATE_PANEL)->onClick.Subscribe(rate, &RatePopupController::OnKeyBack).Release();
    rate->title = L::Label(panel, "Title", engine::Tr("Enjoying Poppet?"), {0.0f, 190.0f}, {440.0f, 64.0f}, L::TITLE_SIZE,
                           L::TITLE, engine::TextAnchor::MiddleCenter, true);
    rate->message = L::Label(panel, "Message", engine::Tr("Tap a star to rate the game. Your stars help other players find it."),
                             {0.0f, 100.0f}, {470.0f, 100.0f}, 27.0f);

    // The rating slider is the row of stars: a tap on a star rates it, a drag across the row slides the
    // rating. Its slide area puts star k's centre at value k, and the row's left end at 0.
    GameObject* row = L::Element(panel, "Stars", {0.0f, STARS_Y}, {STAR_COUNT * STAR_PITCH + STAR_PITCH, STAR_SIZE + 20.0f});
    auto* hit = row->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();   // catches drags between the stars
    auto* slider = row->AddComponent<engine::Slider>();
    // Zero is a real value meaning no stars, so the slider has six stops, 0 to 5, for five stars.
    slider->minValue = 0.0f;
    slider->maxValue = static_cast<float>(STAR_COUNT);
    slider->wholeNumbers = true;
    slider->transition = engine::Selectable::Transition::None;
    // Centre of the leftmost star, relative to the row: -0.5 * 4 * 100 = -200.
    const float firstStarX = -0.5f * (STAR_COUNT - 1) * STAR_PITCH;
    // The centre works out at -200 - 100 + 250 = -50 and the width at 500, so the area runs from
    // -300 to 200. Value k then lies at -300 + 100k: 1 gives -200, the first star, and 5 gives
    // 200, the last. Centring the area on the row would put the values half a star off.
    GameObject* slideArea = L::Element(row, "SlideArea", {firstStarX - STAR_PITCH + 0.5f * STAR_COUNT * STAR_PITCH, 0.0f},
                                       {STAR_COUNT * STAR_PITCH, STAR_SIZE});
    // The handle gets no image, since the lit stars show the rating. It is there for the slider to
    // move along the slide area.
    auto* handle = GameObject::Create("Handle", slideArea)->AddComponent<engine::RectTransform>();
    handle->sizeDelta = {0.0f, 0.0f};
    slider->handleRect = handle;

    auto* stars = row->AddComponent<RateSlider>();
    stars->m_Slider = slider;
    for (int i = 0; i < STAR_COUNT; ++i) {
        engine::Image* empty = L::Picture(row, "Star" + std::to_string(i + 1), "UI/star_empty",
                                          {firstStarX + i * STAR_PITCH, 0.0f}, {STAR_SIZE, STAR_SIZE});
        auto* button = empty->gameObject()->AddComponent<engine::Button>();
        empty->gameObject()->AddComponent<ButtonAudio>();
        // Stars count from 1, to match the slider's values. The lambdas below capture this
        // constant by value, so each star keeps its own number after the loop ends.
        const int id = i + 1;
        auto* spoken = empty->gameObject()->AddComponent<engine::AccessibleLabel>();
        // TrPlural picks the wording for the count and Format then puts the number in: "1 star"
        // for the first, "3 stars" for the third.
        spoken->text = engine::Log::Format(engine::TrPlural("{0} star", "{0} stars", id), id);
        // Worked out from the slider's value each time it is asked for. At a rating of 3, stars 1
        // to 3 answer "chosen" and 4 and 5 answer with an empty string. The ObjRef is checked
        // because the lambda may be called when the slider is gone.
        spoken->state = [ref = engine::ObjRef<engine::Slider>(slider), id] {
            const engine::Slider* s = ref.Get();
            return s && s->value() >= static_cast<float>(id) ? std::string(engine::Tr("chosen")) : std::string();
        };
        button->onClick.Subscribe(rate, [rate, id] { rate->OnStarButton(id); }).Release();
        // The lit face is a child at the same place and size, so it covers the empty star when
        // active. It takes no taps, leaving them to the star that carries the button.
        engine::Image* lit = L::Picture(empty->gameObject(), "Lit", "UI/star_full", {}, {STAR_SIZE, STAR_SIZE});
        lit->raycastTarget = false;
        // Added in loop order, so index i holds the lit face of star i + 1.
        stars->stars.emplace_back(lit->gameObject());
    }
    // A second label for the row as a whole, beside those of the single stars: it speaks the
    // current rating, such as "Rating" with "4 stars". A missing slider counts as 0.
    auto* rating = row->AddComponent<engine::AccessibleLabel>();
    rating->text = engine::Tr("Rating");
    rating->state = [ref = engine::ObjRef<engine::Slider>(slider)] {
        const engine::Slider* s = ref.Get();
        const int n = s ? static_cast<int>(std::lround(s->value())) : 0;
        return engine::Log::Format(engine::TrPlural("{0} star", "{0} stars", n), n);
    };
    // Both listeners are attached after the range is set, so setting up the slider does not reach
    // them as a rating by the player.
    slider->onValueChanged.Subscribe(stars, &RateSlider::OnSliderChange).Release();
    slider->onValueChanged.Subscribe(rate, &RatePopupController::OnSliderChange).Release();
    rate->rateSlider = slider;

    rate->rateButton = L::TextButton(panel, "RateButton", engine::Tr("RATE"), L::PRIMARY_BUTTON, {0.0f, -170.0f}, {250.0f, 96.0f});
    rate->rateButton->onClick.Subscribe(rate, &RatePopupController::OnRateButton).Release();
}

namespace {

/// A switch says its name and whether it is on ("Music, on").
void SpokenSwitch(engine::Toggle* toggle, const char* name)
{
    auto* spoken = toggle->gameObject()->AddComponent<engine::AccessibleLabel>();
    spoken->text = name;
    // Reads the switch when called instead of storing the word now, so the spoken state follows
    // later changes.
    spoken->state = [ref = engine::ObjRef<engine::Toggle>(toggle)] {
        const engine::Toggle* t = ref.Get();
        return t ? std::string(t->isOn() ? engine::Tr("on") : engine::Tr("off")) : std::string();
    };
}

// One sound row: a glyph, a name, the on/off switch on the right and the volume slider under them, 10
// units apart, the rows 180 apart.
void SoundRow(GameObject* panel, const char* name, const char* label, const char* glyph, float y, bool sfx)
{
    // The name argument is a fixed prefix for the object names ("MusicIcon", "MusicToggle"), while
    // label is the translated text the player sees and hears. Keep them apart, or object names
    // would change with the language.
    L::Picture(panel, std::string(name) + "Icon", glyph, {-205.0f, y}, {64.0f, 64.0f})->raycastTarget = false;
    L::Label(panel, std::string(name) + "Label", label, {-20.0f, y}, {280.0f, 56.0f}, L::LABEL_SIZE, L::INK,
             engine::TextAnchor::MiddleLeft, true);
    engine::Toggle* toggle = L::Toggle(panel, std::string(name) + "Toggle", {180.0f, y});
    auto* switchBinder = toggle->gameObject()->AddComponent<AudioToggle>();
    // Exactly one of the two flags is set, so a row drives either the effects or the music. The
    // slider's binder below must get the same pair, or the switch and the volume of one row would
    // control different sounds.
    switchBinder->isControlSfx = sfx;
    switchBinder->isControlBgm = !sfx;
    SpokenSwitch(toggle, label);
    // Half of the 180 between rows: the Music row at 230 has its slider at 140, and the Effects
    // row at 50 has its own at -40.
    engine::Slider* slider = L::Slider(panel, std::string(name) + "Slider", {0.0f, y - 90.0f}, 440.0f);
    auto* sliderBinder = slider->gameObject()->AddComponent<AudioSetting>();
    sliderBinder->isControlSfx = sfx;
    sliderBinder->isControlBgm = !sfx;
    auto* volume = slider->gameObject()->AddComponent<engine::AccessibleLabel>();
    volume->text = engine::Log::Format(engine::Tr("{0} volume"), label);
    volume->state = [ref = engine::ObjRef<engine::Slider>(slider)] {
        const engine::Slider* s = ref.Get();
        // An empty range has no percentage and would divide by zero below, so nothing is spoken
        // for it. Otherwise the value's share of the range is rounded: 0.35 between 0 and 1 gives
        // "35 percent".
        if (!s || s->maxValue <= s->minValue) return std::string();
        return engine::Log::Format(engine::Tr("{0} percent"),
                                   static_cast<int>(std::lround(100.0f * (s->value() - s->minValue) / (s->maxValue - s->minValue))));
    };
}

} // namespace

void BuildSettingScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(SettingController::SETTING_SCENE_NAME);
    auto* setting = root->AddComponent<SettingController>();
    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, *setting, SETTING_PANEL);

    // The close button, the DONE button and the back key all run OnKeyBack, so the screen has one
    // way of closing.
    L::CloseButton(panel, SETTING_PANEL)->onClick.Subscribe(setting, &SettingController::OnKeyBack).Release();
    L::Label(panel, "Title", engine::Tr("Settings"), {0.0f, 320.0f}, {400.0f, 64.0f}, L::TITLE_SIZE, L::TITLE,
             engine::TextAnchor::MiddleCenter, true);
    SoundRow(panel, "Music", engine::Tr("Music"), "UI/glyph_music", 230.0f, false);
    SoundRow(panel, "Effects", engine::Tr("Sounds"), "UI/glyph_sound", 50.0f, true);

    L::Block(panel, "Divider", DIVIDER, {0.0f, -90.0f}, {460.0f, 4.0f});
    L::Label(panel, "AnalyticsLabel", engine::Tr("Analytics file"), {-55.0f, -145.0f}, {350.0f, 56.0f}, L::LABEL_SIZE, L::INK,
             engine::TextAnchor::MiddleLeft, true);
    engine::Toggle* analytics = L::Toggle(panel, "AnalyticsToggle", {180.0f, -145.0f});
    // The switch gets its behaviour from this component; unlike the read aloud switch below,
    // nothing is subscribed here.
    analytics->gameObject()->AddComponent<AnalyticsFileToggle>();
    SpokenSwitch(analytics, engine::Tr("Analytics file"));
    L::Label(panel, "AnalyticsCaption",
             engine::Tr("A record of what you tap, kept only on this computer. Off deletes it."), {0.0f, -215.0f},
             {460.0f, 64.0f}, L::CAPTION_SIZE, L::SOFT_INK, engine::TextAnchor::MiddleLeft);

    L::Label(panel, "ReadAloudLabel", engine::Tr("Read aloud"), {-55.0f, -295.0f}, {350.0f, 56.0f}, L::LABEL_SIZE, L::INK,
             engine::TextAnchor::MiddleLeft, true);
    engine::Toggle* readAloud = L::Toggle(panel, "ReadAloudToggle", {180.0f, -295.0f});
    // Shows the present setting without raising onValueChanged, so opening the screen does not
    // count as the player switching it.
    readAloud->SetIsOnWithoutNotify(engine::ReadAloud::Current().enabled());
    // The lambda captures nothing and looks up the current ReadAloud on every change, so it does
    // not depend on this screen's objects.
    readAloud->onValueChanged.Subscribe([](bool on) { engine::ReadAloud::Current().SetEnabled(on); }).Release();
    SpokenSwitch(readAloud, engine::Tr("Read aloud"));

    L::TextButton(panel, "DoneButton", engine::Tr("DONE"), L::PRIMARY_BUTTON, {0.0f, -415.0f})
        ->onClick.Subscribe(setting, &SettingController::OnKeyBack).Release();
    // Which build this is, for a player telling a problem apart from one fixed since.
    L::Label(panel, "VersionLabel", engine::Log::Format(engine::Tr("Version {0}"), engine::App::Current().services().version()), {0.0f, -478.0f},
             {460.0f, 36.0f}, L::CAPTION_SIZE, L::SOFT_INK, engine::TextAnchor::MiddleCenter);
}

// There is no close button here: the controller's OnKeyBack is empty, and accepting is the way
// out.
void BuildPolicyAgreementScene(engine::Scene&)
{
    GameObject* root = GameObject::Create(PolicyAgreementController::POLICYAGREEMENT_SCENE_NAME);
    auto* policy = root->AddComponent<PolicyAgreementController>();
    GameObject* canvas = L::Canvas(root);
    GameObject* panel = L::Panel(canvas, *policy, POLICY_PANEL);

    L::Picture(panel, "Heart", "UI/glyph_heart", {0.0f, 400.0f}, {64.0f, 64.0f})->raycastTarget = false;
    L::Label(panel, "Title", engine::Tr("Your privacy"), {0.0f, 335.0f}, {460.0f, 64.0f}, L::TITLE_SIZE, L::TITLE,
             engine::TextAnchor::MiddleCenter, true);
    const engine::AppServices& services = engine::App::Current().services();
    const std::string folder = services.privateFolder().string();
    const std::string logFolder = services.logFolder().string();
    // The text scrolls in its own box between the title and the button: a smaller window draws the font a
    // pixel smaller, the lines wrap differently and the text grows taller; it never runs under I AGREE.
    engine::UiScrollViewOptions scrollOptions;
    scrollOptions.vertical = true;
    // Without sideways scrolling the text has to wrap to the view's width, and its height takes up
    // the rest.
    scrollOptions.horizontal = false;
    scrollOptions.movement = engine::ScrollRect::MovementType::Clamped;
    engine::UiScrollView scroll = engine::UiFactory::CreateScrollView(
        panel, "PolicyScroll", engine::UiPlacement::Center(POLICY_TEXT_BOX, {0.0f, POLICY_TEXT_Y}), scrollOptions);
    scroll.scroll->gameObject()->AddComponent<engine::ScrollKeys>();   // Tab reads it, the arrows scroll it
    engine::RectTransform* content = scroll.content;   // along the top edge, as wide as the view
    // The height is passed upward: the text's wrapped lines give its preferred height, the layout
    // group below reports it for the column, and this fitter makes the content that tall, which
    // sets how far the view scrolls. Taking out one link would leave the content at a height
    // unrelated to the text.
    content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::Fit::PreferredSize;
    // Position and size are left at zero because the layout group added below places and sizes the
    // label.
    engine::Text* text = L::Label(content->gameObject(), "PolicyText", PolicyText(folder, logFolder), {}, {}, POLICY_TEXT_SIZE, L::INK,
                                  engine::TextAnchor::UpperLeft);
    text->lineSpacing = 1.1f;
    auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The label is stretched to the full width of the column, which fixes where its lines break
    // and so how tall it becomes.
    column->childControlWidth = column->childForceExpandWidth = true;
    column->childControlHeight = true;
    L::TextButton(panel, "AcceptButton", engine::Tr("I AGREE"), L::CONFIRM_BUTTON, {0.0f, -395.0f}, {280.0f, 96.0f})
        ->onClick.Subscribe(policy, &PolicyAgreementController::OnAccept).Release();
}

void RegisterDialogScenes()
{
    // Each name is the same constant the builder gives its root object. Only the builder's address
    // is passed, so no scene is built here.
    engine::SceneManager::RegisterScene(PopupController::POPUP_SCENE_NAME, &BuildPopupScene);
    engine::SceneManager::RegisterScene(RatePopupController::RATEPOPUP_SCENE_NAME, &BuildRatePopupScene);
    engine::SceneManager::RegisterScene(SettingController::SETTING_SCENE_NAME, &BuildSettingScene);
    engine::SceneManager::RegisterScene(PolicyAgreementController::POLICYAGREEMENT_SCENE_NAME, &BuildPolicyAgreementScene);
}

} // namespace game
