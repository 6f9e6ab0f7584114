/*
 * Runs a full-screen house ad as a small state machine and paints it. Tick turns focused real time
 * into the time shown and the reward countdown, while pointer and back-key input ends in
 * PressClose, Resume or ConfirmClose, which move the state between playing, asking and closed. The
 * rectangle functions recompute the layout from the view on demand, and hit testing and Draw share
 * them, so a button is pressed where it is painted. Once closed, the screen ignores time and input
 * and draws nothing.
 */
#include "sdk/ads/HouseAdScreen.h"

#include "engine/core/App.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sdk::ads {

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

// Layout of the screen, dp (scaled by the view's density).
constexpr float HEADER_HEIGHT_DP = 40.0f;
constexpr float HEADER_PADDING_DP = 14.0f;
constexpr float HEADER_TEXT_DP = 22.0f;
constexpr float CROSS_THICKNESS_DP = 5.0f;
constexpr float PANEL_SIDE_MARGIN_DP = 32.0f;
constexpr float PANEL_MAX_WIDTH_DP = 420.0f;
constexpr float PANEL_HEIGHT_DP = 230.0f;
constexpr float PANEL_PADDING_DP = 22.0f;
constexpr float QUESTION_TEXT_DP = 24.0f;
constexpr float BUTTON_HEIGHT_DP = 56.0f;
constexpr float BUTTON_TEXT_DP = 24.0f;

// Real time arrives in frame-sized steps whose sum is not exact (60 x 1/60 is not quite 1): a second's
// worth of frames counts as a second.
constexpr double TIME_EPSILON = 1e-6;

constexpr Color SHADE{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color DIM{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color PANEL = Color::FromHex(0xFFF8FB);
constexpr Color RESUME_COLOR = Color::FromHex(0xE8608C);
constexpr Color CLOSE_COLOR = Color::FromHex(0x9E9098);
constexpr Color QUESTION_COLOR = Color::FromHex(0x3A2A33);

// The label numbers in the view's text sheet.
enum LabelIndex : size_t { HEADER = 0, QUESTION = 1, RESUME = 2, CLOSE = 3 };

float Density(const engine::GameView& view) { return view.dpi() / engine::GameView::DEFAULT_DPI; }

// ControlAt is handed no view and takes the App's, so painted and pressable areas agree only while
// Draw is given that same view.
const engine::GameView& CurrentView() { return engine::App::Current().Slot<engine::GameView>(); }

// Left and bottom edges count as inside, right and top edges do not, so a point on the border of
// two touching rectangles belongs to one of them.
bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax(); }

// The picture scaled to cover the whole view, centred (the parts outside are clipped by the overlay pass).
Rect CoverRect(const engine::Sprite& sprite, Vec2 view)
{
    const float w = static_cast<float>(sprite.rect.width), h = static_cast<float>(sprite.rect.height);
    if (w <= 0 || h <= 0) return {0, 0, view.x, view.y};
    // The larger ratio leaves no uncovered strip. A 100 x 200 picture in a 540 x 960 view scales
    // by max(5.4, 4.8) = 5.4 to 540 x 1080 and starts at y = -60.
    const float scale = std::max(view.x / w, view.y / h);
    return {(view.x - w * scale) * 0.5f, (view.y - h * scale) * 0.5f, w * scale, h * scale};
}

// A bar from a to b, `thickness` wide, as a quad of the current space.
void Bar(engine::Painter& painter, Vec2 a, Vec2 b, float thickness, Color color)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A bar without length has no direction, and the division below would be by zero.
    if (len <= 0.0f) return;
    // The bar's normal, scaled to half the thickness: from (0, 0) to (10, 0) with thickness 4 it
    // is (0, 2), so the corners lie at y = 2 and y = -2.
    const float nx = -dy / len * thickness * 0.5f, ny = dx / len * thickness * 0.5f;
    const Vec2 corners[4] = {{a.x + nx, a.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}};
    const Vec2 uvs[4] = {};
    painter.DrawQuad(nullptr, corners, uvs, color);
}

// Alpha is kept, so a dimmed element stays as opaque as before. The header text needs this because
// it is painted after the DIM layer, which therefore cannot darken it.
Color Dimmed(Color c, bool dim) { return dim ? Color{c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, c.a} : c; }

} // namespace

// m_remaining starts from the clamped m_videoLength, so m_videoLength must be declared before it
// in the class: members are initialised in declaration order. An interstitial gets length 0
// whatever is passed.
HouseAdScreen::HouseAdScreen(Kind kind, double videoLength, double closeDelay, engine::SpritePtr picture,
                             engine::FontPtr font, const void* owner, Callbacks callbacks)
    : m_kind(kind), m_videoLength(kind == Kind::Interstitial ? 0.0 : std::max(0.0, videoLength)),
      m_closeDelay(std::max(0.0, closeDelay)), m_remaining(m_videoLength), m_picture(std::move(picture)),
      m_labels(std::move(font)), m_owner(owner), m_callbacks(std::move(callbacks))
{
}

// An earned reward shows the button even when the close delay is longer than the video.
bool HouseAdScreen::closeButtonShown() const
{
    if (closed()) return false;
    return m_state == State::Earned || m_shownFor + TIME_EPSILON >= m_closeDelay;
}

std::string HouseAdScreen::StatusText() const
{
    if (m_kind == Kind::Interstitial) return {};
    // A screen closed after earning keeps the earned text; one closed early falls through to the
    // countdown where it stopped.
    if (m_state == State::Earned || (m_state == State::Closed && m_remaining <= 0.0)) return REWARD_EARNED_TEXT;
    // Rounds up, so 4.2 s left reads 5. The epsilon keeps a hair over 3 from reading 4, and the
    // minimum keeps "0 s" from appearing before the reward is earned.
    const int seconds = std::max(1, static_cast<int>(std::ceil(m_remaining - TIME_EPSILON)));
    return "Reward in " + std::to_string(seconds) + " s";
}

// 0 means the countdown is running, infinity that time alone changes nothing more. In between it
// is the wait for the close button: a delay of 5 s after 2 s shown gives 3.
double HouseAdScreen::SecondsToNextChange() const
{
    if (closed()) return std::numeric_limits<double>::infinity();
    if (m_kind != Kind::Interstitial && m_state == State::Playing) return 0.0;
    if (!closeButtonShown()) return std::max(0.0, m_closeDelay - m_shownFor);
    return std::numeric_limits<double>::infinity();
}

void HouseAdScreen::Tick(double realDelta, bool hasFocus)
{
    if (closed() || !hasFocus || realDelta <= 0.0) return;
    m_shownFor += realDelta;
    // The time shown has already advanced, but the countdown moves only while playing, so an open
    // question pauses the reward.
    if (m_kind == Kind::Interstitial || m_state != State::Playing) return;
    m_remaining = std::max(0.0, m_remaining - realDelta);
    if (m_remaining > TIME_EPSILON) return;
    // Drops a remainder below the epsilon, because StatusText compares with exactly 0 once the
    // screen is closed.
    m_remaining = 0.0;
    // Set before the callback, so the handler sees the earned state and later ticks cannot pay a
    // second time.
    m_state = State::Earned;
    if (m_callbacks.onRewardEarned) m_callbacks.onRewardEarned();
}

void HouseAdScreen::PressClose()
{
    // The button still counts as shown while the question is open, so that state needs its own
    // test.
    if (!closeButtonShown() || m_state == State::Asking) return;
    // Closing asks first only when a reward is still pending.
    if (m_kind == Kind::Interstitial || m_state == State::Earned) Close();
    else m_state = State::Asking;
}

void HouseAdScreen::Resume()
{
    if (m_state == State::Asking) m_state = State::Playing;
}

// Leaves before the countdown has ended, so onRewardEarned is not called.
void HouseAdScreen::ConfirmClose()
{
    if (m_state == State::Asking) Close();
}

// The state changes before onClosed runs, so the handler finds the screen closed. PressClose and
// ConfirmClose both refuse a closed screen, which keeps the callback to one call.
void HouseAdScreen::Close()
{
    m_state = State::Closed;
    m_pressed = Control::None;
    if (m_callbacks.onClosed) m_callbacks.onClosed();
}

// Back on the question means carry on, not leave; before the close button appears it does nothing.
void HouseAdScreen::OnBackKey()
{
    if (m_state == State::Asking) Resume();
    else PressClose();
}

Rect HouseAdScreen::CloseButtonRect(const engine::GameView& view) const
{
    const float d = Density(view);
    const float size = CLOSE_BUTTON_DP * d, margin = MARGIN_DP * d;
    const Vec2 v = view.size();
    // y points up, so subtracting from the view's height puts the button in the top right corner.
    return {v.x - margin - size, v.y - margin - size, size, size};
}

Rect HouseAdScreen::PanelRect(const engine::GameView& view) const
{
    const float d = Density(view);
    const Vec2 v = view.size();
    // At density 1 a view 540 wide gives min(476, 420) = 420, and one 360 wide gives 296.
    const float w = std::min(v.x - 2.0f * PANEL_SIDE_MARGIN_DP * d, PANEL_MAX_WIDTH_DP * d);
    const float h = PANEL_HEIGHT_DP * d;
    return {(v.x - w) * 0.5f, (v.y - h) * 0.5f, w, h};
}

Rect HouseAdScreen::ResumeButtonRect(const engine::GameView& view) const
{
    const float d = Density(view);
    const Rect panel = PanelRect(view);
    const float pad = PANEL_PADDING_DP * d;
    // Three paddings: left, between the buttons and right. A panel of 420 with padding 22 leaves
    // (420 - 66) / 2 = 177 for each button.
    const float w = (panel.width - 3.0f * pad) * 0.5f;
    return {panel.x + pad, panel.y + pad, w, BUTTON_HEIGHT_DP * d};
}

Rect HouseAdScreen::ConfirmCloseButtonRect(const engine::GameView& view) const
{
    Rect r = ResumeButtonRect(view);
    const float pad = PANEL_PADDING_DP * Density(view);
    r.x += r.width + pad;
    return r;
}

HouseAdScreen::Control HouseAdScreen::ControlAt(Vec2 point) const
{
    const engine::GameView& view = CurrentView();
    // The close button is still painted behind the question but cannot be pressed there.
    if (m_state == State::Asking) {
        if (Inside(ResumeButtonRect(view), point)) return Control::Resume;
        if (Inside(ConfirmCloseButtonRect(view), point)) return Control::ConfirmClose;
        return Control::None;
    }
    if (closeButtonShown() && Inside(CloseButtonRect(view), point)) return Control::Close;
    return Control::None;
}

bool HouseAdScreen::CapturePointer(const engine::PointerEvent& event)
{
    if (closed()) return false;
    switch (event.phase) {
    case engine::PointerPhase::Down: m_pressed = ControlAt(event.position); break;
    case engine::PointerPhase::Up: {
        const Control pressed = m_pressed;
        m_pressed = Control::None;
        // A press counts only if it is released on the control it began on. The lookup uses the
        // current state, so a close press is dropped if the question opened in the meantime.
        if (pressed == Control::None || ControlAt(event.position) != pressed) break;
        if (pressed == Control::Close) PressClose();
        else if (pressed == Control::Resume) Resume();
        else if (pressed == Control::ConfirmClose) ConfirmClose();
        break;
    }
    case engine::PointerPhase::Cancel: m_pressed = Control::None; break;
    case engine::PointerPhase::Move: break;
    }
    return true;   // nothing reaches the game while a full-screen ad is up
}

void HouseAdScreen::Draw(engine::Painter& painter, const engine::GameView& view)
{
    if (closed()) return;
    const float d = Density(view);
    const Vec2 v = view.size();
    const bool asking = m_state == State::Asking;

    // Texts first (they only change when the status does), so the sheet is ready for the last batch.
    const std::string status = StatusText();
    std::string header = std::string("<color=#FFD54F>") + AD_LABEL + "</color>";
    if (!status.empty()) header += "   " + status;
    engine::TextStyle headerStyle;
    headerStyle.size = static_cast<int>(std::lround(HEADER_TEXT_DP * d));
    // Labels must be added in the order of LabelIndex. The last three exist only while asking, so
    // their numbers may be used only then.
    std::vector<HouseAdLabels::Label> labels{{header, headerStyle}};
    if (asking) {
        const Rect panel = PanelRect(view);
        engine::TextStyle question;
        question.size = static_cast<int>(std::lround(QUESTION_TEXT_DP * d));
        question.align = engine::TextAlign::Center;
        question.wrapWidth = static_cast<int>(panel.width - 2.0f * PANEL_PADDING_DP * d);
        engine::TextStyle button;
        button.size = static_cast<int>(std::lround(BUTTON_TEXT_DP * d));
        labels.push_back({CLOSE_QUESTION_TEXT, question});
        labels.push_back({RESUME_TEXT, button});
        labels.push_back({CLOSE_TEXT, button});
    }
    m_labels.Set(std::move(labels));

    // 1. The picture.
    if (m_picture) painter.DrawSprite(*m_picture, CoverRect(*m_picture, v), Color::White());
    else painter.FillRect({0, 0, v.x, v.y}, Color::FromHex(0xF6C9D8));

    // 2. Solid shapes: the header's shade, the close button, and the question's panel.
    const float margin = MARGIN_DP * d;
    // Measured after Set, since the shade's width follows the text of this frame.
    const Vec2 headerText = m_labels.Size(HEADER);
    const Rect headerRect{margin, v.y - margin - HEADER_HEIGHT_DP * d, headerText.x + 2.0f * HEADER_PADDING_DP * d,
                          HEADER_HEIGHT_DP * d};
    painter.FillRect(headerRect, Dimmed(SHADE, false));
    if (closeButtonShown()) {
        const Rect close = CloseButtonRect(view);
        painter.FillRect(close, SHADE);
        const float inset = close.width * 0.3f;
        const Color cross = Dimmed(Color::White(), asking);
        Bar(painter, {close.x + inset, close.y + inset}, {close.xMax() - inset, close.yMax() - inset},
            CROSS_THICKNESS_DP * d, cross);
        Bar(painter, {close.x + inset, close.yMax() - inset}, {close.xMax() - inset, close.y + inset},
            CROSS_THICKNESS_DP * d, cross);
    }
    if (asking) {
        // Covers everything painted so far; the panel and its buttons come after it and keep their
        // full colours.
        painter.FillRect({0, 0, v.x, v.y}, DIM);
        painter.FillRect(PanelRect(view), PANEL);
        painter.FillRect(ResumeButtonRect(view), RESUME_COLOR);
        painter.FillRect(ConfirmCloseButtonRect(view), CLOSE_COLOR);
    }

    // 3. The texts, all from one sheet: one batch.
    m_labels.Draw(painter, HEADER, {headerRect.x + HEADER_PADDING_DP * d,
                                    headerRect.yMax() - (headerRect.height - headerText.y) * 0.5f},
                  Dimmed(Color::White(), asking));
    if (asking) {
        const Rect panel = PanelRect(view);
        const Rect resume = ResumeButtonRect(view);
        const float questionTop = panel.yMax() - PANEL_PADDING_DP * d;
        const Vec2 q = m_labels.Size(QUESTION);
        const float questionCentreY = (questionTop + resume.yMax()) * 0.5f;
        // Centres the question between the top padding and the buttons, but never lets its top
        // pass the padding. At density 1 that gap is 130 high; a text of 150 is centred 75 below
        // the top line instead of 65, and the excess runs downwards.
        m_labels.DrawCentred(painter, QUESTION, {panel.x + panel.width * 0.5f, std::min(questionCentreY, questionTop - q.y * 0.5f)},
                             QUESTION_COLOR);
        m_labels.DrawCentred(painter, RESUME, {resume.x + resume.width * 0.5f, resume.y + resume.height * 0.5f},
                             Color::White());
        const Rect confirm = ConfirmCloseButtonRect(view);
        m_labels.DrawCentred(painter, CLOSE, {confirm.x + confirm.width * 0.5f, confirm.y + confirm.height * 0.5f},
                             Color::White());
    }
}

} // namespace sdk::ads
