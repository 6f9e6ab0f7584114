#pragma once
#include "engine/core/Math.h"
#include "engine/input/InputCapture.h"
#include "engine/render/Font.h"
#include "engine/resources/Sprite.h"
#include "sdk/ads/HouseAdLabels.h"

#include <functional>
#include <string>

namespace engine {
class GameView;
class Painter;
} // namespace engine

namespace sdk::ads {

/// A full-screen house ad: the picture over the whole screen, labelled "Ad", with a close button (56 dp,
/// top right) that appears after the close delay.
///
/// - Interstitial: the close button (or the back key once it is shown) closes the ad.
/// - Rewarded video and rewarded interstitial: "Reward in N s" counts down on real time while the window
///   has focus and no question is open; at zero the reward is earned and "Reward earned" shows. Closing
///   earlier asks "Close the video? You will lose the reward." with Resume and Close. The back key acts like
///   the close button (and like Resume while the question is open).
///
/// It takes every tap and the back key while open (IInputCapture). Buttons act on release inside the
/// button they were pressed on. Draws in three batches: the picture, the solid shapes, the texts.
/// Main thread; owned by HouseAds.
class HouseAdScreen final : public engine::IInputCapture {
public:
    enum class Kind { Interstitial, RewardedVideo, RewardedInterstitial };
    enum class State { Playing, Asking, Earned, Closed };

    static constexpr float CLOSE_BUTTON_DP = 56.0f;
    static constexpr float MARGIN_DP = 12.0f;
    static constexpr const char* AD_LABEL = "Ad";
    static constexpr const char* REWARD_EARNED_TEXT = "Reward earned";
    static constexpr const char* CLOSE_QUESTION_TEXT = "Close the video? You will lose the reward.";
    static constexpr const char* RESUME_TEXT = "Resume";
    static constexpr const char* CLOSE_TEXT = "Close";

    struct Callbacks {
        /// The countdown reached zero (rewarded kinds).
        std::function<void()> onRewardEarned;
        /// The player closed the ad (not called when the owner drops it).
        std::function<void()> onClosed;
    };

    HouseAdScreen(Kind kind, double videoLength, double closeDelay, engine::SpritePtr picture, engine::FontPtr font,
                  const void* owner, Callbacks callbacks);

    Kind kind() const { return m_kind; }
    State state() const { return m_state; }
    const void* owner() const { return m_owner; }
    bool closed() const { return m_state == State::Closed; }
    bool closeButtonShown() const;
    /// Seconds on screen (with focus) until it next looks different: 0 while a video counts down, the time
    /// left before an interstitial's close button shows, +infinity while it only waits for a tap.
    double SecondsToNextChange() const;
    /// Seconds of the video still to play (0 for an interstitial).
    double remaining() const { return m_remaining; }
    /// "Reward in N s" (N rounded up), "Reward earned", or "" for an interstitial.
    std::string StatusText() const;

    /// One frame: `realDelta` seconds passed; the countdown runs only with focus.
    void Tick(double realDelta, bool hasFocus);
    void Draw(engine::Painter& painter, const engine::GameView& view);

    // What the player can do; each does nothing when the control is not on screen.
    void PressClose();
    void Resume();
    void ConfirmClose();

    /// The controls in screen points (y up) for the view.
    engine::Rect CloseButtonRect(const engine::GameView& view) const;
    engine::Rect ResumeButtonRect(const engine::GameView& view) const;
    engine::Rect ConfirmCloseButtonRect(const engine::GameView& view) const;

    // engine::IInputCapture
    bool CapturePointer(const engine::PointerEvent& event) override;
    void OnBackKey() override;
    bool holdsBackKey() const override { return !closed(); }
    bool holdsAllKeys() const override { return !closed(); }

private:
    enum class Control { None, Close, Resume, ConfirmClose };
    Control ControlAt(engine::Vec2 point) const;
    void Close();
    engine::Rect PanelRect(const engine::GameView& view) const;

    Kind m_kind;
    State m_state = State::Playing;
    double m_videoLength;
    double m_closeDelay;
    double m_remaining;
    double m_shownFor = 0.0;   // seconds on screen with focus
    engine::SpritePtr m_picture;
    HouseAdLabels m_labels;
    const void* m_owner;
    Callbacks m_callbacks;
    Control m_pressed = Control::None;
};

} // namespace sdk::ads
