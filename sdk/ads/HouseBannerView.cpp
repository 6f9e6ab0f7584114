/*
 * Loads, refreshes, places and draws one banner strip. LoadAd starts a load with the owning
 * HouseAds, whose answer comes to Finish; Finish updates the state, hands the event to the owner's
 * thread and may set a timer that calls LoadAd again. Draw and ScreenRect work only from the
 * current state and the view's size. In m_load and m_refresh, 0 means that nothing is pending.
 */
#include "sdk/ads/HouseBannerView.h"

#include "engine/core/Log.h"
#include "engine/render/GameView.h"
#include "engine/render/Painter.h"
#include "sdk/ads/HouseAds.h"

#include <algorithm>
#include <cmath>

namespace sdk::ads {

namespace {
constexpr float BADGE_TEXT_DP = 14.0f;
constexpr float BADGE_PADDING_DP = 5.0f;
constexpr engine::Color BADGE_COLOR = engine::Color::FromHex(0xFFD54F);
constexpr engine::Color BADGE_TEXT_COLOR = engine::Color::FromHex(0x3A2A33);
} // namespace

HouseBannerView::HouseBannerView(std::weak_ptr<HouseAds> owner, std::string adUnitId, AdSize size, AdPosition position)
    : BannerView(std::move(adUnitId), size, position), m_owner(std::move(owner))
{
}

// A load or timer still pending needs no cancelling here: its callback holds a weak pointer, finds
// the view gone and does nothing.
HouseBannerView::~HouseBannerView() { m_gate->Close(); }

void HouseBannerView::StopWork()
{
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (!owner) return;
    if (m_load) owner->CancelLoad(m_load);
    if (m_refresh) owner->CancelTimer(m_refresh);
    m_load = m_refresh = 0;
}

void HouseBannerView::LoadAd(const AdRequest&)
{
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (IsDestroyed() || !owner || owner->shutDown()) return;
    StopWork();   // a new load replaces the one in flight
    std::weak_ptr<HouseBannerView> self = weak_from_this();
    m_load = owner->StartLoad(owner->config().banner, [self](const std::string& error) {
        if (auto view = self.lock()) view->Finish(error);
    });
}

void HouseBannerView::Finish(const std::string& error)
{
    m_load = 0;
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (IsDestroyed() || !owner) return;
    ++m_loadsAnswered;
    // The events capture this strong pointer, so the view lives until its handlers have run.
    std::shared_ptr<HouseBannerView> self = shared_from_this();
    if (error.empty()) {
        m_loaded = true;
        owner->Raise([self] { self->OnAdLoaded.Raise(); });
    } else {
        owner->Raise([self, error] { self->OnAdFailedToLoad.Raise(error); });
    }
    // After a failure the timer is set only if an earlier ad is still held. A first load that
    // fails is therefore not retried; the game has to call LoadAd again.
    if (owner->config().bannerRefresh > 0.0 && (error.empty() || m_loaded)) {
        std::weak_ptr<HouseBannerView> weak = self;
        m_refresh = owner->After(owner->config().bannerRefresh, [weak] {
            if (auto view = weak.lock()) {
                // Cleared first, because LoadAd calls StopWork, which would otherwise cancel the
                // timer that is running right now.
                view->m_refresh = 0;
                view->LoadAd(AdRequest::Empty());
            }
        });
    }
}

void HouseBannerView::Show()
{
    if (!IsDestroyed()) m_hidden = false;
}

// Sets a flag only: loads and refreshes go on while the banner is hidden, so Show can bring back a
// newer ad.
void HouseBannerView::Hide()
{
    if (!IsDestroyed()) m_hidden = true;
}

void HouseBannerView::Destroy()
{
    if (IsDestroyed()) return;
    m_gate->Close();   // waits for an event of this view being raised, stops the later ones
    StopWork();
    m_loaded = false;
}

// Scales the ad size by the density and caps it at the view. A 320 by 50 ad at density 2 on a 1280
// by 720 view is 640 by 100; at Top it gets x = 320 and y = 620, since y points up. Cases that
// leave out x or y keep the starting values, centred and at the bottom.
engine::Rect HouseBannerView::ScreenRect(const engine::GameView& view) const
{
    const float density = view.dpi() / engine::GameView::DEFAULT_DPI;
    const engine::Vec2 v = view.size();
    const float w = std::min(v.x, static_cast<float>(size().width()) * density);
    const float h = std::min(v.y, static_cast<float>(size().height()) * density);
    float x = (v.x - w) * 0.5f, y = 0.0f;
    switch (position()) {
    case AdPosition::Top: y = v.y - h; break;
    case AdPosition::Bottom: y = 0.0f; break;
    case AdPosition::TopLeft: x = 0.0f; y = v.y - h; break;
    case AdPosition::TopRight: x = v.x - w; y = v.y - h; break;
    case AdPosition::BottomLeft: x = 0.0f; break;
    case AdPosition::BottomRight: x = v.x - w; break;
    case AdPosition::Center: y = (v.y - h) * 0.5f; break;
    }
    return {x, y, w, h};
}

void HouseBannerView::Draw(engine::Painter& painter, const engine::GameView& view)
{
    if (!visible()) return;
    std::shared_ptr<HouseAds> owner = m_owner.lock();
    if (!owner) return;
    // The picture and font are fetched at the first visible draw and then kept.
    if (!m_labels) {
        m_picture = owner->picture(HouseAds::BANNER_PICTURE);
        m_labels = std::make_unique<HouseAdLabels>(owner->font());
    }
    const float density = view.dpi() / engine::GameView::DEFAULT_DPI;
    engine::TextStyle style;
    style.size = static_cast<int>(std::lround(BADGE_TEXT_DP * density));
    m_labels->Set({{"Ad", style}});

    const engine::Rect strip = ScreenRect(view);
    if (m_picture) painter.DrawSprite(*m_picture, strip, engine::Color::White());
    else painter.FillRect(strip, engine::Color::FromHex(0xF6C9D8));
    const engine::Vec2 text = m_labels->Size(0);
    const float pad = BADGE_PADDING_DP * density;
    // The badge sits in the strip's top left corner. With a text of 20 by 16 and a pad of 5 it is
    // 30 wide and 21 high, and the text is placed 5 in from the left and 2.5 below the top.
    const engine::Rect badge{strip.x, strip.yMax() - text.y - pad, text.x + 2.0f * pad, text.y + pad};
    painter.FillRect(badge, BADGE_COLOR);
    m_labels->Draw(painter, 0, {badge.x + pad, badge.yMax() - pad * 0.5f}, BADGE_TEXT_COLOR);
}

} // namespace sdk::ads
