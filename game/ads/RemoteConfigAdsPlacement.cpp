#include "game/ads/RemoteConfigAdsPlacement.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FirebaseRemoteConfigHelper.h"

namespace Quorvane::AdsMediation {

void RemoteConfigAdsPlacement::OnCreate()
{
    // At creation, not before the first frame: the ads manager that carries this component can be asked for
    // an ad in the very call that made it.
    // Both wait held by this component: they are dropped if it goes first.
    FirebaseRemoteConfigHelper::CheckAndHandleInit([this](engine::Object* sender, bool ok) { SetupRemoteConfig(sender, ok); }, this);
    // This run's fetch, when it ends. A fetch that ended before this component existed is in what the first
    // read finds already.
    FirebaseRemoteConfigHelper::onFetchComplete().Add(
        [this](engine::Object* sender, bool ok) {
            if (ok) SetupRemoteConfig(sender, ok);
        },
        this);
}

void RemoteConfigAdsPlacement::RemoveHooks() { m_hooks.Clear(); }

void RemoteConfigAdsPlacement::InstallHooks()
{
    if (!m_hooks.Empty()) return;   // installed: they read configData, which has just been replaced
    // The manager whose template carries this component; never made from here.
    AdsManager* manager = AdsManager::instance();
    if (!manager) {
        engine::Log::Error("RemoteConfigAdsPlacement: there is no ads manager to configure");
        return;
    }
    m_hooks += manager->configPlacementHideAds.Subscribe(this, [this](AdPlacement::Type p) { return CheckHideAds(p); });
    m_hooks += manager->configPlacementAdsNetworkPriority.Subscribe(
        this, [this](AdPlacement::Type p) { return GetAdsNetworkPriority(p); });
}

void RemoteConfigAdsPlacement::SetupRemoteConfig(engine::Object*, bool)
{
    const std::optional<std::string> value = FirebaseRemoteConfigHelper::GetString(RMCF_ADS_PLACEMENT_CONFIG, std::nullopt);
    const std::string text = value.value_or(std::string());
    if (m_readValue == text) return;   // what is installed (or not) already
    const bool replacing = m_readValue.has_value();
    m_readValue = text;
    if (text.empty()) {
        engine::Log::Error("RemoteConfigAdsPlacement: ads_placement_config is null");
        if (replacing) {
            configData.reset();
            RemoveHooks();
        }
        return;
    }
    std::string error;
    auto parsed = RemoteConfigAdsPlacementData::ParseConfig(text, error);
    if (!parsed) {
        // Treated as absent: the ads keep every placement and the default order.
        engine::Log::Error("RemoteConfigAdsPlacement: ads_placement_config is not valid ({0}); it is ignored", error);
        if (replacing) {
            configData.reset();
            RemoveHooks();
        }
        return;
    }
    if (configData) engine::Log::Info("RemoteConfigAdsPlacement: this run's fetch replaces the placement switches");
    configData = std::move(*parsed);
    InstallHooks();
}

const RemoteConfigAdsPlacementData* RemoteConfigAdsPlacement::GetPlacementConfigData(AdPlacement::Type placementType) const
{
    if (configData)
        if (auto it = configData->find(placementType.ToString()); it != configData->end()) return &it->second;
    engine::Log::Error("Config for placement {0} not found", placementType);
    return nullptr;
}

bool RemoteConfigAdsPlacement::CheckHideAds(AdPlacement::Type placementType) const
{
    const RemoteConfigAdsPlacementData* data = GetPlacementConfigData(placementType);
    // No entry means shown, but an entry that leaves out show counts as hidden, since show starts
    // false.
    return data && !data->show;
}

std::optional<AdNetworkList> RemoteConfigAdsPlacement::GetAdsNetworkPriority(AdPlacement::Type placementType) const
{
    // An entry without a priority gives nothing here and logs no error; an explicit [] gives an
    // empty list, which is a different answer from nothing.
    if (const RemoteConfigAdsPlacementData* data = GetPlacementConfigData(placementType)) return data->GetAdNetworkPriority();
    engine::Log::Error("Config for placement {0} not found. Check Firebase remote config.", placementType);
    return std::nullopt;
}

} // namespace Quorvane::AdsMediation
