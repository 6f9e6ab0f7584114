/*
 * Keeps one ads SDK per App, in a slot of that App. Current fills an empty slot with house ads,
 * Find only looks and makes nothing, and Install replaces the content.
 */
#include "sdk/ads/MobileAds.h"

#include "engine/core/App.h"
#include "sdk/ads/HouseAds.h"

#include <cassert>

namespace sdk::ads {

namespace {

// The App's SDK. Destroyed with the App's slots, after App::onTeardown has stopped its threads.
struct MobileAdsSlot {
    std::shared_ptr<MobileAds> ads;
};

} // namespace

MobileAds& MobileAds::Current()
{
    engine::App& app = engine::App::Current();
    MobileAdsSlot& slot = app.Slot<MobileAdsSlot>();
    if (!slot.ads) slot.ads = HouseAds::Make(app);
    return *slot.ads;
}

MobileAds* MobileAds::Find()
{
    engine::App* app = engine::App::TryCurrent();
    MobileAdsSlot* slot = app ? app->FindSlot<MobileAdsSlot>() : nullptr;
    return slot ? slot->ads.get() : nullptr;
}

void MobileAds::Install(engine::App& app, std::shared_ptr<MobileAds> ads)
{
    assert(ads && "MobileAds::Install: no SDK given");
    MobileAdsSlot& slot = app.Slot<MobileAdsSlot>();
    // House ads are shut down explicitly, since dropping this pointer does not end them while
    // another shared_ptr is held.
    if (auto* house = dynamic_cast<HouseAds*>(slot.ads.get())) house->Shutdown();
    slot.ads = std::move(ads);
}

} // namespace sdk::ads
