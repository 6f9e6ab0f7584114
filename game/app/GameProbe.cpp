/*
 * Writes a snapshot of the game's state into the caller's JSON document: screens, screen-flow
 * flags, opened addresses and ads. WriteGameProbe sets its own keys and leaves others in the
 * document alone; AdsState builds the ad part and WindowRect converts its rectangles. The same
 * keys are written on each call, with null, empty, zero or false where a subsystem is not running,
 * so a reader need not test for missing keys.
 */
#include "game/app/GameProbe.h"

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppServices.h"
#include "engine/render/GameView.h"
#include "engine/render/RenderSystem.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "sdk/ads/HouseAdScreen.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/HouseBannerView.h"
#include "sdk/ads/MobileAds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using nlohmann::json;
using Kiln::View::Manager;

/// Screen points (bottom-left origin, y up) to a window-point rectangle {x, y, w, h} (top-left origin).
json WindowRect(const engine::GameView& view, const engine::Rect& r)
{
    // An empty or inverted rectangle becomes null, the same value as a control that is not on
    // screen.
    if (r.width <= 0.0f || r.height <= 0.0f) return nullptr;
    // Two opposite corners are converted because the y axis flips, so either may end up on top;
    // min and fabs below restore a top-left origin and a positive size. In a view 600 points high
    // at scale 1, y 100 with height 50 gives corners at 500 and 450, hence y 450 and h 50.
    const engine::Vec2 a = view.ScreenToWindow({r.x, r.y});
    const engine::Vec2 b = view.ScreenToWindow({r.xMax(), r.yMax()});
    // Rounds to hundredths in double: 12.3456 becomes 12.35.
    auto round2 = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
    return {{"x", round2(std::min(a.x, b.x))}, {"y", round2(std::min(a.y, b.y))}, {"w", round2(std::fabs(b.x - a.x))},
            {"h", round2(std::fabs(b.y - a.y))}};
}

const char* KindName(sdk::ads::HouseAdScreen::Kind kind)
{
    switch (kind) {
    case sdk::ads::HouseAdScreen::Kind::Interstitial: return "interstitial";
    case sdk::ads::HouseAdScreen::Kind::RewardedVideo: return "rewardedVideo";
    case sdk::ads::HouseAdScreen::Kind::RewardedInterstitial: return "rewardedInterstitial";
    }
    return "";
}

const char* StateName(sdk::ads::HouseAdScreen::State state)
{
    switch (state) {
    case sdk::ads::HouseAdScreen::State::Playing: return "playing";
    case sdk::ads::HouseAdScreen::State::Asking: return "asking";
    case sdk::ads::HouseAdScreen::State::Earned: return "earned";
    case sdk::ads::HouseAdScreen::State::Closed: return "closed";
    }
    return "";
}

json AdsState()
{
    // Both keys are set before the early return below, so a run without ads still reports them.
    json ads = {{"fullScreen", nullptr}, {"banners", json::array()}};
    // The cast gives null both when Find() returns null and when the ads are of another class than
    // HouseAds, whose screen and banners are read here.
    auto* house = dynamic_cast<sdk::ads::HouseAds*>(sdk::ads::MobileAds::Find());
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!house || !render) return ads;
    const engine::GameView& view = render->view();
    if (sdk::ads::HouseAdScreen* screen = house->screen(); screen && !screen->closed()) {
        using State = sdk::ads::HouseAdScreen::State;
        // While the screen is asking, close is reported as null even if closeButtonShown() is
        // true, and resume and confirmClose get rectangles instead.
        const bool asking = screen->state() == State::Asking;
        ads["fullScreen"] = {
            {"kind", KindName(screen->kind())},
            {"state", StateName(screen->state())},
            {"status", screen->StatusText()},
            {"close", screen->closeButtonShown() && !asking ? WindowRect(view, screen->CloseButtonRect(view)) : json(nullptr)},
            {"resume", asking ? WindowRect(view, screen->ResumeButtonRect(view)) : json(nullptr)},
            {"confirmClose", asking ? WindowRect(view, screen->ConfirmCloseButtonRect(view)) : json(nullptr)},
        };
    }
    // Hidden banners are left out, so a position in this array is not an index into
    // house->banners().
    for (const auto& banner : house->banners())
        if (banner->visible()) ads["banners"].push_back(WindowRect(view, banner->ScreenRect(view)));
    return ads;
}

} // namespace

void WriteGameProbe(json& doc)
{
    engine::App& app = engine::App::Current();
    json screens = json::array();
    for (engine::Scene* scene : app.scenes().GetLoadedScenes())
        if (Manager::GetController(scene)) screens.push_back(scene->name());
    doc["screens"] = std::move(screens);
    // The manager's queries set it up on first use; a run that never started the screen flow (the item
    // maker) is only described, not changed.
    const bool flowRuns = Manager::Object() != nullptr;
    // May be null even while the flow runs, hence the second test below.
    const Kiln::View::Controller* top = flowRuns ? Manager::TopController() : nullptr;
    doc["topScreen"] = top ? top->SceneName() : std::string();
    doc["mainScreen"] = flowRuns ? Manager::MainSceneName() : std::string();
    doc["stackCount"] = flowRuns ? Manager::stackCount() : 0;
    doc["shield"] = flowRuns && Manager::IsActiveShield();
    doc["loading"] = flowRuns && Manager::IsLoadingActive();
    doc["openedUrls"] = app.services().openedUrls();
    doc["ads"] = AdsState();
}

} // namespace game
