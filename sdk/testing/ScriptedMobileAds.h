#pragma once
#include "sdk/ads/MobileAds.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine { class App; }

namespace sdk::ads {

/// The ads SDK's scriptable test double. It records every call the ads layer makes, with its format, ad
/// unit, calling thread and time, and answers nothing by itself: a test completes a load, fails it with a
/// text, or leaves it held for ever; it raises any event of any object directly (twice, out of order, after
/// Destroy with RaiseEvenIfDestroyed, or from another thread with OnOtherThread).
///
///     auto ads = ScriptedMobileAds::Install(t.app());
///     ... AdsManager::Reward(...) ...
///     t.Frames(2);
///     ads->Complete(ads->LastLoad(ScriptedMobileAds::Format::RewardedVideo)->id);
///
/// For the screens' tests it has one-line shortcuts that answer the next request of a kind on the next
/// frame: AnswerNextRewarded(Finished | Canceled | LoadFailed, text) plays the whole video (loaded, then on
/// show: completed, rewarded, closed; or closed alone; or failed-to-load), and AnswerNextInterstitialLoad
/// (success or failure; a shown interstitial then closes on the frame after its show).
///
/// Start-up completes on the first frame after Initialize unless HoldInitialization was called; loads made
/// before it are recorded as made, and the shortcuts answer them only after it.
///
/// Every call must come from the main thread (the thread that installed the double); any other thread is a
/// misuse, reported through onMisuse (the tests' fixture turns that into a test failure) and recorded.
class ScriptedMobileAds final : public MobileAds, public std::enable_shared_from_this<ScriptedMobileAds> {
public:
    enum class Format { Banner, Interstitial, RewardedVideo, RewardedInterstitial };
    enum class RewardAnswer { Finished, Canceled, LoadFailed };

    /// One call of the ads layer.
    struct Call {
        int id = 0;
        Format format = Format::Banner;
        /// "Initialize", "Create", "Load", "Show", "Hide", "Destroy", "IsLoaded" is not recorded.
        std::string what;
        std::string adUnitId;
        std::thread::id thread;
        double realTime = 0.0;
        double gameTime = 0.0;
        uint64_t frame = 0;
        /// Loads: answered by the test or a shortcut.
        bool answered = false;
    };

    class Banner;
    class Interstitial;
    class Video;
    class RewardedInterstitial;

    /// Makes a double and installs it as `app`'s SDK.
    static std::shared_ptr<ScriptedMobileAds> Install(engine::App& app);
    ~ScriptedMobileAds() override;

    // ---- MobileAds ----
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    bool initialized() const override { return m_initialized; }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    RewardedInterstitialLoadCallback onComplete) override;

    // ---- what was asked ----
    /// A copy, taken under the double's lock (calls may be recorded from a misusing thread).
    std::vector<Call> calls() const;
    /// Calls of one format and kind ("Load", "Show", ...), in order.
    std::vector<Call> CallsOf(Format format, const std::string& what) const;
    size_t CountOf(Format format, const std::string& what) const { return CallsOf(format, what).size(); }
    /// Every load request, in order.
    std::vector<Call> Loads() const;
    /// The last load of a format, or nothing.
    std::optional<Call> LastLoad(Format format) const;
    /// Banner views and interstitials made, in creation order (destroyed ones included).
    const std::vector<std::shared_ptr<Banner>>& bannerViews() const { return m_banners; }
    const std::vector<std::shared_ptr<Interstitial>>& interstitials() const { return m_interstitials; }
    std::shared_ptr<Banner> lastBanner() const { return m_banners.empty() ? nullptr : m_banners.back(); }
    std::shared_ptr<Interstitial> lastInterstitial() const { return m_interstitials.empty() ? nullptr : m_interstitials.back(); }
    Video& video();
    /// Rewarded interstitials handed out by Complete, in order.
    const std::vector<std::shared_ptr<RewardedInterstitial>>& rewardedInterstitials() const { return m_rewardedInterstitials; }

    // ---- answering ----
    /// Answers load `id` with success: the view's, interstitial's or video's loaded event, or the rewarded
    /// interstitial's completion with a new ad. Raised on the calling thread, now. Answering twice is allowed
    /// (a misbehaving network) and raises again.
    void Complete(int id);
    /// Answers load `id` with a failure and the error text.
    void Fail(int id, const std::string& error);
    /// Start-up waits for CompleteInitialization.
    void HoldInitialization() { m_holdInitialization = true; }
    void CompleteInitialization();

    /// Runs `action` on a thread of its own and waits for it (events "from the SDK's thread").
    static void OnOtherThread(const std::function<void()>& action);

    // ---- shortcuts for the screens' tests (answered on the next frame, after start-up) ----
    void AnswerNextRewarded(RewardAnswer answer, std::string error = "No fill.");
    void AnswerNextInterstitialLoad(bool success, std::string error = "No fill.");
    /// Every banner load from now on succeeds (true), fails (false), or stays held (nothing: the default).
    void AnswerBanners(std::optional<bool> success) { m_bannerAnswer = success; }

    /// Misuse (a call off the main thread). Default: an error line. Any thread.
    std::function<void(const std::string&)> onMisuse;
    std::vector<std::string> misuses() const;

    // ---- the objects ----
    class Banner final : public BannerView {
    public:
        Banner(ScriptedMobileAds& owner, std::string unit, AdSize size, AdPosition position)
            : BannerView(std::move(unit), size, position), m_owner(&owner)
        {
        }
        void LoadAd(const AdRequest& request) override;
        void Show() override;
        void Hide() override;
        void Destroy() override;
        std::atomic<bool> shown{true};   ///< Show/Hide as last called (a new view shows once loaded)
    private:
        friend class ScriptedMobileAds;
        ScriptedMobileAds* m_owner;
    };
    class Interstitial final : public InterstitialAd {
    public:
        Interstitial(ScriptedMobileAds& owner, std::string unit) : InterstitialAd(std::move(unit)), m_owner(&owner) {}
        void LoadAd(const AdRequest& request) override;
        bool IsLoaded() const override { return loaded && !shown && !IsDestroyed(); }
        void Show() override;
        void Destroy() override;
        std::atomic<bool> loaded{false};
        std::atomic<bool> shown{false};
        /// Answered by a shortcut: closes on the frame after its show.
        bool closesBySelf = false;
    private:
        friend class ScriptedMobileAds;
        ScriptedMobileAds* m_owner;
    };
    class Video final : public RewardBasedVideoAd {
    public:
        explicit Video(ScriptedMobileAds& owner) : m_owner(&owner) {}
        void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
        bool IsLoaded() const override { return loaded; }
        void Show() override;
        std::atomic<bool> loaded{false};
        /// Plays what a shortcut said: completed, rewarded and closed (Finished) or closed (Canceled).
        void Play(RewardAnswer answer);
        void Close() { m_gate->Close(); }
    private:
        friend class ScriptedMobileAds;
        ScriptedMobileAds* m_owner;
        std::optional<RewardAnswer> m_onShow;
    };
    class RewardedInterstitial final : public RewardedInterstitialAd {
    public:
        RewardedInterstitial(ScriptedMobileAds& owner, std::string unit)
            : RewardedInterstitialAd(std::move(unit)), m_owner(&owner)
        {
        }
        void Show(std::function<void(AdReward)> onUserEarnedReward) override;
        void Destroy() override;
        /// Calls the reward callback given to Show (on the calling thread); nothing before Show.
        void EarnReward(AdReward reward = {});
        std::atomic<bool> shown{false};
    private:
        ScriptedMobileAds* m_owner;
        std::function<void(AdReward)> m_onReward;
    };

private:
    explicit ScriptedMobileAds(engine::App& app);
    int Record(Format format, std::string what, const std::string& unit);
    void Check(const char* what) const;
    void OnFrame();
    void Defer(std::function<void()> action) { m_deferred.push_back(std::move(action)); }
    void Shutdown();

    struct LoadTarget {
        int id;
        Format format;
        std::weak_ptr<Banner> banner;
        std::weak_ptr<Interstitial> interstitial;
        RewardedInterstitialLoadCallback rewardedInterstitial;
        std::string unit;
        std::function<void()> shortcut;   // a shortcut's answer, run on the frame after start-up
    };
    LoadTarget* TargetOf(int id);
    void AnswerShortcuts(int id, Format format);

    engine::App& m_app;
    std::thread::id m_mainThread;
    bool m_initialized = false;
    bool m_initRequested = false;
    bool m_holdInitialization = false;
    std::function<void(const InitializationStatus&)> m_onInitialized;
    mutable std::mutex m_callsMutex;
    std::vector<Call> m_calls;   // under m_callsMutex
    std::vector<LoadTarget> m_targets;
    std::vector<std::shared_ptr<Banner>> m_banners;
    std::vector<std::shared_ptr<Interstitial>> m_interstitials;
    std::vector<std::shared_ptr<RewardedInterstitial>> m_rewardedInterstitials;
    std::shared_ptr<Video> m_video;
    std::deque<std::pair<RewardAnswer, std::string>> m_rewardAnswers;
    std::deque<std::pair<bool, std::string>> m_interstitialAnswers;
    std::optional<bool> m_bannerAnswer;
    std::vector<std::function<void()>> m_deferred;
    mutable std::mutex m_misuseMutex;
    std::vector<std::string> m_misuses;
    engine::Connection m_frameToken;
    engine::Connection m_wakeSource;
    engine::Connection m_teardownToken;
    bool m_shutDown = false;
};

} // namespace sdk::ads
