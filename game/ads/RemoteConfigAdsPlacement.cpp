/*
 * Carries the remote placement configuration into the ads manager. OnStart waits for the Firebase
 * helper's answer, SetupRemoteConfig then reads and parses the value, and only a value that parses
 * puts the two hooks in the manager. From then on the manager's questions go through those hooks
 * to CheckHideAds and GetAdsNetworkPriority, which both look the placement up in configData.
 * OnDestroy takes the hooks out again.
 */
#include "game/ads/RemoteConfigAdsPlacement.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "game/ads/AdsManager.h"
#include "game/ads/FirebaseRemoteConfigHelper.h"

namespace Quorvane::AdsMediation {

void RemoteConfigAdsPlacement::OnStart()
{
    engine::ObjRef<RemoteConfigAdsPlacement> self(this);
    // The callback can run inside this call, when the helper has already decided, or later from
    // its waiting list.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(
        [self](engine::Object* sender, bool ok) {
            if (RemoteConfigAdsPlacement* placement = self.Get()) placement->SetupRemoteConfig(sender, ok);
        },
        this);
}

void RemoteConfigAdsPlacement::OnDestroy()
{
    if (!engine::App::TryCurrent()) return;
    if (AdsManager* manager = AdsManager::instance()) {
        manager->configPlacementHideAds.Remove(m_hideHook);
        manager->configPlacementAdsNetworkPriority.Remove(m_priorityHook);
    }
    m_hideHook = m_priorityHook = 0;
}

void RemoteConfigAdsPlacement::SetupRemoteConfig(engine::Object*, bool)
{
    if (m_read) return;   // read once per run
    m_read = true;
    // The helper answers nullopt when it is not initialised, and "" is the local default it
    // installs, so both end below with no hooks added.
    const std::optional<std::string> value = FirebaseRemoteConfigHelper::GetString(RMCF_ADS_PLACEMENT_CONFIG, std::nullopt);
    if (!value || value->empty()) {
        engine::Log::Error("RemoteConfigAdsPlacement: ads_placement_config is null");
        return;
    }
    std::string error;
    auto parsed = RemoteConfigAdsPlacementData::ParseConfig(*value, error);
    if (!parsed) {
        // Treated as absent: the ads keep every placement and the default order.
        engine::Log::Error("RemoteConfigAdsPlacement: ads_placement_config is not valid ({0}); it is ignored", error);
        return;
    }
    configData = std::move(*parsed);
    AdsManager* manager = AdsManager::Instance();
    if (!manager) return;
    engine::ObjRef<RemoteConfigAdsPlacement> self(this);
    m_hideHook = manager->configPlacementHideAds.Add(
        [self](AdPlacement::Type p) { return self.Get() && self->CheckHideAds(p); }, this);
    m_priorityHook = manager->configPlacementAdsNetworkPriority.Add(
        [self](AdPlacement::Type p) -> std::optional<AdNetworkList> {
            if (RemoteConfigAdsPlacement* placement = self.Get()) return placement->GetAdsNetworkPriority(p);
            return std::nullopt;
        },
        this);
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
