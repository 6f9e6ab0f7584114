#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "game/ads/RemoteConfigAdsPlacementData.h"

#include <map>
#include <optional>
#include <string>

namespace Quorvane::AdsMediation {

/// Reads the per-placement ads configuration and plugs two lookups into the ads manager: whether a placement
/// is hidden, and its network order. Until then (and when the value is absent or not in its format) the
/// manager shows every placement and tries its networks in the default order. Sits on the template
/// "AdsManager"; its hooks go when it is destroyed. Main thread.
///
/// It reads twice a run: as soon as remote config is ready (the values an earlier run activated), so the
/// run's first ad requests already obey the switches; and when this run's fetch has ended, when the value it
/// brought replaces the first (an absent or malformed one takes the hooks away again). A read that finds the
/// same text as the last one changes nothing and logs nothing.
class RemoteConfigAdsPlacement final : public engine::Component {
public:
    static constexpr const char* RMCF_ADS_PLACEMENT_CONFIG = "ads_placement_config_2";

    /// Entries by placement number in decimal; absent until the configuration has been read.
    std::optional<std::map<std::string, RemoteConfigAdsPlacementData>> configData;

    /// Reads the active value and installs it (`isSuccess` is not consulted); nothing when it is the text
    /// read last time.
    void SetupRemoteConfig(engine::Object* sender, bool isSuccess);
    /// The entry, or null with the error "Config for placement {0} not found".
    const RemoteConfigAdsPlacementData* GetPlacementConfigData(AdPlacement::Type placementType) const;
    /// True exactly when the placement has an entry whose show is false.
    bool CheckHideAds(AdPlacement::Type placementType) const;
    /// The entry's network order; nothing (with a second error line when there is no entry) otherwise.
    std::optional<AdNetworkList> GetAdsNetworkPriority(AdPlacement::Type placementType) const;

protected:
    void OnCreate() override;

private:
    void InstallHooks();
    void RemoveHooks();
    std::optional<std::string> m_readValue;   // the text read last; nothing before the first read
    engine::Connections m_hooks;   // the manager's hide and priority hooks, while installed
};

} // namespace Quorvane::AdsMediation
