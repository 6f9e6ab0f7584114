/*
 * Shows one collection with its unlock progress and turns watched ads into that progress. Setup
 * stores a copy of the collection and fills the cells, and Refresh then derives the buttons, pips
 * and lock covers from CollectionUnlocks, so it can be run again after any change. A tap on the ad
 * button creates a RewardRequest shared by the panel and the ad callback. Both ways an answer can
 * come in, the callback and OnWatchRewardAd, end in the static Answer, which uses the request's
 * collection instead of the panel's and works without a living panel.
 */
#include "game/screens/shop/CollectionSetDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Translation.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/pictures/PictureLoader.h"
#include "game/savedata/User.h"
#include "game/screens/shop/CollectionUnlocks.h"

#include <string>

namespace game {

using Quorvane::AdsMediation::AdPlacement;
using Quorvane::AdsMediation::AdsManager;

/// One rewarded-ad request: for one collection, answered at most once.
struct CollectionSetDisplay::RewardRequest {
    // A copy, so the ad still counts for this collection after Setup has shown another one.
    CollectionData collection;
    // The panel and the ad callback share this one object, so an answer through either way is seen
    // by the other.
    bool answered = false;
};

namespace {

void SetShown(engine::Component* component, bool shown)
{
    if (component) component->gameObject()->SetActive(shown);
}

/// The action row with TRY ON: the ad button keeps its count and play mark whole at ACTION_AD_WIDTH, and
/// TRY ON fits beside it within the panel's 520-unit inner width, both as tall as the scene made them.
constexpr float ACTION_AD_WIDTH = 300.0f;
constexpr float ACTION_TRY_ON_WIDTH = 170.0f;
// The row takes 300 + 16 + 170 = 486 of the 520 units.
constexpr float ACTION_GAP = 16.0f;

engine::RectTransform* RectOf(engine::Component* component)
{
    return component ? component->GetComponent<engine::RectTransform>() : nullptr;
}

void LogCollectionEvent(const char* name, int32_t collectionId)
{
    FirebaseManager::LogEvent(name, CollectionSetDisplay::PARAM_COLLECTION_ID, std::to_string(collectionId));
}

} // namespace

void CollectionSetDisplay::Setup(const CollectionData& collectionData)
{
    m_CollectionData = collectionData;
    m_HasCollection = true;
    // Saves only when something was given. The gift comes before the cells are filled, so they and
    // Refresh read the ownership that results from it.
    if (CollectionUnlocks::GiveMissingItems(m_CollectionData) > 0 && !User::Save())
        engine::Log::Error("The items of collection {0} are owned in memory but not yet stored; they are written again "
                           "at the next save and when the game quits",
                           m_CollectionData.id);

    const std::vector<int32_t>& ids = m_CollectionData.GetIncludedItemsID();
    // Cell k shows the k-th included item: with six cells and four ids, cells 4 and 5 are hidden.
    // An id without a row hides its own cell and the later items keep their places; ids beyond the
    // last cell are not shown.
    for (size_t k = 0; k < m_ItemDisplays.size(); ++k) {
        InventoryItem* cell = m_ItemDisplays[k].Get();
        if (!cell) continue;
        std::optional<CosmeticItemData> row;
        if (k < ids.size()) row = SQLDatabaseWrapper::GetCosmeticItemData(ids[k]);   // a missing row is logged there
        if (row) {
            cell->Setup(*row);
            cell->SetTappable(false);
        }
        SetShown(cell, row.has_value());
    }
    if (textName) textName->text = m_CollectionData.display_name;
    // The id is kept by value, so the callback can compare it with whatever collection is selected
    // when the picture arrives.
    const int32_t id = m_CollectionData.id;
    PictureLoader::GetCollectionSetThumbnail(id, [self = engine::ObjRef<CollectionSetDisplay>(this), id](engine::SpritePtr sprite) {
        CollectionSetDisplay* display = self.Get();
        // A picture that arrives after another collection was selected belongs to nobody.
        if (!display || !sprite || display->m_CollectionData.id != id) return;
        if (engine::Image* image = display->icon.Get()) image->sprite = std::move(sprite);
    });
    // Must come last: it reads the collection stored above and checks only the cells that were
    // left visible.
    Refresh();
}

void CollectionSetDisplay::Refresh()
{
    if (!m_HasCollection) return;
    // Set before anything else, since the buttons and offersTryOn() below depend on it.
    m_UnlockCountLeft = CollectionUnlocks::AdsLeft(m_CollectionData);
    if (m_UnlockCountLeft > 0 && textUnlockCount) {
        textUnlockCount->text = engine::Log::Format(engine::Tr(UNLOCK_COUNT_TEXT), m_UnlockCountLeft);
        // The spoken label repeats the visible text, so both give the same number of ads.
        if (engine::Button* ad = adUnlockButton.Get())
            if (auto* spoken = ad->GetComponent<engine::AccessibleLabel>()) spoken->text = textUnlockCount->text;
    }
    // Exactly one of the two conditions holds, so the ad button and the wear button replace each
    // other.
    SetShown(adUnlockButton.Get(), m_UnlockCountLeft > 0);
    SetShown(wearButton.Get(), m_UnlockCountLeft <= 0);
    LayOutActions(offersTryOn());

    const int32_t watched = CollectionUnlocks::WatchedCount(m_CollectionData.id);
    // With 5 ads required, 2 watched and 6 pips, pips 0 and 1 are filled, 2 to 4 are empty and 5
    // is hidden. A requirement above the number of pips shows them all, and only the text gives
    // the full count.
    for (size_t k = 0; k < pips.size(); ++k) {
        engine::Image* pip = pips[k].Get();
        if (!pip) continue;
        const auto index = static_cast<int32_t>(k);
        pip->gameObject()->SetActive(index < m_CollectionData.reward_ad_require);
        pip->sprite = index < watched ? pipFilled : pipEmpty;
    }
    // Ownership can change while the panel shows (an unlock): the cells must not keep their lock covers.
    for (auto& ref : m_ItemDisplays)
        if (InventoryItem* cell = ref.Get(); cell && cell->gameObject()->activeSelf()) cell->CheckOwnership();
}

// The test for >= 0 keeps the default -1 from matching a collection. The ads left are those of the
// last Refresh, so call this only after it has run for the current collection.
bool CollectionSetDisplay::offersTryOn() const
{
    return tryOnButton && m_HasCollection && tryOnCollectionId >= 0 && m_CollectionData.id == tryOnCollectionId &&
           m_UnlockCountLeft > 0;
}

void CollectionSetDisplay::LayOutActions(bool withTryOn)
{
    engine::RectTransform* ad = RectOf(adUnlockButton.Get());
    if (!ad) return;
    if (!_actionsLaidOut) {
        _adPlace = ad->anchoredPosition.x;
        _adWidth = ad->sizeDelta.x;
        _actionsLaidOut = true;
    }
    SetShown(tryOnButton.Get(), withTryOn);
    // Positions start from the remembered place, not the current one, so repeated calls do not
    // drift. With _adPlace 0 the row is 486 wide: the ad button goes to -243 + 150 = -93 and TRY
    // ON to 243 - 85 = 158, which leaves the 16-unit gap between 57 and 73.
    float adX = _adPlace;
    if (withTryOn) {
        const float row = ACTION_AD_WIDTH + ACTION_GAP + ACTION_TRY_ON_WIDTH;
        adX = _adPlace - 0.5f * row + 0.5f * ACTION_AD_WIDTH;
        if (engine::RectTransform* tryOn = RectOf(tryOnButton.Get())) {
            tryOn->anchoredPosition.x = _adPlace + 0.5f * row - 0.5f * ACTION_TRY_ON_WIDTH;
            tryOn->anchoredPosition.y = ad->anchoredPosition.y;
            tryOn->sizeDelta = {ACTION_TRY_ON_WIDTH, ad->sizeDelta.y};
        }
    }
    ad->anchoredPosition.x = adX;
    ad->sizeDelta.x = withTryOn ? ACTION_AD_WIDTH : _adWidth;
    // The hint is the ad button's child: it stays centred under the panel wherever the button stands.
    if (engine::RectTransform* line = RectOf(hint.Get())) line->anchoredPosition.x = _adPlace - adX;
}

bool CollectionSetDisplay::requestPending() const { return _pending && !_pending->answered; }

void CollectionSetDisplay::OnUnlockButtonClick()
{
    if (!m_HasCollection || m_UnlockCountLeft <= 0) return;
    if (requestPending()) {
        engine::Log::Info("A rewarded ad for collection {0} is already on its way; the tap is ignored",
                          _pending->collection.id);
        return;
    }
    auto request = std::make_shared<RewardRequest>();
    request->collection = m_CollectionData;
    // Stored before Reward is called, so an answer given during that call already finds the
    // request and clears it. The callback holds the request too, which keeps it alive if the panel
    // goes away.
    _pending = request;
    AdsManager::Reward([self = engine::ObjRef<CollectionSetDisplay>(this), request](bool reward) { Answer(self, request, reward); },
                       AdPlacement::Shop_Watchvideo_Unlockitem);
}

void CollectionSetDisplay::OnWatchRewardAd(bool reward)
{
    if (!requestPending()) {
        engine::Log::Warning("A rewarded-ad answer arrived with no request pending; it is ignored");
        return;
    }
    Answer(this, _pending, reward);   // by value: Answer drops _pending
}

// Static, because the ad must count even without a panel. The panel is looked up again before each
// use, since an onUnlock handler may have destroyed it in between.
void CollectionSetDisplay::Answer(const engine::ObjRef<CollectionSetDisplay>& displayRef,
                                  std::shared_ptr<RewardRequest> request, bool reward)
{
    const int32_t id = request->collection.id;
    if (request->answered) {
        engine::Log::Warning("A second answer to the rewarded ad for collection {0} is ignored", id);
        return;
    }
    // Marked before the counting and the handlers run, so a repeated answer coming from inside
    // them is turned away above.
    request->answered = true;
    if (CollectionSetDisplay* display = displayRef.Get(); display && display->_pending == request) display->_pending.reset();

    if (!reward) {
        LogCollectionEvent(EVENT_WATCH_FALSE, id);
        return;
    }
    const CollectionUnlocks::AdOutcome outcome = CollectionUnlocks::CountCompletedAd(request->collection);
    if (!outcome.counted) engine::Log::Info("Collection {0} is unlocked already; the ad adds nothing", id);
    // onUnlock is raised before Refresh, so its handlers still see the old buttons and ads left on
    // the panel; they must take the collection from the argument.
    if (outcome.unlockedNow) {
        if (CollectionSetDisplay* display = displayRef.Get()) display->onUnlock.Raise(display, request->collection);
        LogCollectionEvent(EVENT_COMPLETE, id);
    }
    if (CollectionSetDisplay* display = displayRef.Get()) display->Refresh();
    // Logged for every completed ad, including one that added nothing. For the unlocking ad it
    // follows EVENT_COMPLETE.
    LogCollectionEvent(EVENT_WATCH_SUCCESS, id);
}

} // namespace game
