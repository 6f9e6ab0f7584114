#pragma once
#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/HouseAdLabels.h"

#include <memory>

namespace engine {
class GameView;
class Painter;
} // namespace engine

namespace sdk::ads {

class HouseAds;

/// A house banner: the banner picture as a strip of its size at its position (anchored to the screen's
/// edge, centred across), labelled "Ad". Visible once a load succeeded, unless hidden or destroyed; a failed
/// refresh keeps the last ad. With banner refresh on, every loaded ad is followed by a new load after the
/// refresh time. Main thread, like the SDK's views.
class HouseBannerView final : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(std::weak_ptr<HouseAds> owner, std::string adUnitId, AdSize size, AdPosition position);
    ~HouseBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    bool loaded() const { return m_loaded; }
    bool hidden() const { return m_hidden; }
    /// On screen: loaded, not hidden, not destroyed.
    bool visible() const { return m_loaded && !m_hidden && !IsDestroyed(); }
    /// Loads answered so far (refreshes included).
    int loadsAnswered() const { return m_loadsAnswered; }
    /// The strip in screen points (y up) on `view`.
    engine::Rect ScreenRect(const engine::GameView& view) const;
    void Draw(engine::Painter& painter, const engine::GameView& view);

private:
    void Finish(const std::string& error);
    void StopWork();

    std::weak_ptr<HouseAds> m_owner;
    uint64_t m_load = 0;
    uint64_t m_refresh = 0;
    bool m_loaded = false;
    bool m_hidden = false;
    int m_loadsAnswered = 0;
    engine::SpritePtr m_picture;
    std::unique_ptr<HouseAdLabels> m_labels;
};

} // namespace sdk::ads
