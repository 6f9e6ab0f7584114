#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CollectionData.h"
#include "game/screens/inventory/InventoryItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

/// The collection shop's detail panel: the selected collection's picture and name, a fixed set of item
/// cells (not tappable), one pip per required ad (filled for each ad watched), and either the ad button
/// ("Watch {0} ads", with a play mark) or, once unlocked, the wear button.
///
/// Watching: the ad button asks for one rewarded ad. At most one request is pending at a time, and each
/// request remembers the collection it was made for, so a selection changed meanwhile cannot receive the
/// count. The answer holds this panel weakly: counting the ad, giving the items and writing the save data
/// always happen (CollectionUnlocks); only the panel's refresh and onUnlock are skipped when it is gone.
/// A repeated answer, or one with nothing pending, is logged and ignored; the unlock steps (onUnlock,
/// "Shop_UnlockCollection_Complete") run only on the change from locked to unlocked.
class CollectionSetDisplay final : public engine::Component {
public:
    static constexpr const char* UNLOCK_COUNT_TEXT = engine::TrLater("Watch {0} ads");
    static constexpr const char* EVENT_WATCH_FALSE = "Shop_UnlockCollection_WatchReward_False";
    static constexpr const char* EVENT_WATCH_SUCCESS = "Shop_UnlockCollection_WatchReward_Success";
    static constexpr const char* EVENT_COMPLETE = "Shop_UnlockCollection_Complete";
    static constexpr const char* PARAM_COLLECTION_ID = "collection_id";

    /// The fixed set of item cells, in order. Weak.
    std::vector<engine::ObjRef<InventoryItem>> m_ItemDisplays;
    engine::ObjRef<engine::Image> icon;
    engine::ObjRef<engine::Text> textName;
    /// "Watch {0} ads"; lives on the ad button, so it hides with it and never shows a stale count.
    engine::ObjRef<engine::Text> textUnlockCount;
    engine::ObjRef<engine::Button> adUnlockButton;
    engine::ObjRef<engine::Button> wearButton;
    /// TRY ON, beside the ad button while the shown collection is tryOnCollectionId and still locked. May be
    /// unassigned.
    engine::ObjRef<engine::Button> tryOnButton;
    /// The line under the ad button; kept centred on the panel when TRY ON moves the ad button aside.
    engine::ObjRef<engine::Text> hint;
    /// The collection of the item the shop was opened to try on; -1: no TRY ON.
    int32_t tryOnCollectionId = -1;
    /// Pip k shows while k < reward_ad_require; it is filled while k < the watched count. Weak.
    std::vector<engine::ObjRef<engine::Image>> pips;
    /// Pictures of a filled and an empty pip.
    engine::SpritePtr pipFilled;
    engine::SpritePtr pipEmpty;
    /// Raised with (this panel, the collection) when a completed ad unlocks the collection.
    engine::Event<const CollectionData&> onUnlock;

    /// Shows a collection: its cells (one per included item, the rest hidden), its picture, its state.
    /// Gives the missing items of a collection found unlocked.
    void Setup(const CollectionData& collectionData);
    /// The ads left, the pips, the buttons, and the cells' ownership looks.
    void Refresh();
    /// The ad button's handler: asks for a rewarded ad while ads are left and none is pending.
    void OnUnlockButtonClick();
    /// The answer to the pending request (the ads manager calls it through the request). With nothing
    /// pending: logged and ignored.
    void OnWatchRewardAd(bool reward);

    const CollectionData& collectionData() const { return m_CollectionData; }
    bool hasCollection() const { return m_HasCollection; }
    /// Ads still required (reward_ad_require minus the watched count).
    int32_t unlockCountLeft() const { return m_UnlockCountLeft; }
    /// A rewarded-ad request is on its way.
    bool requestPending() const;
    /// TRY ON is offered for the collection shown.
    bool offersTryOn() const;

private:
    struct RewardRequest;
    /// Puts the ad button and TRY ON side by side, or the ad button back in the middle.
    void LayOutActions(bool withTryOn);
    static void Answer(const engine::ObjRef<CollectionSetDisplay>& display, std::shared_ptr<RewardRequest> request,
                       bool reward);

    CollectionData m_CollectionData;
    bool m_HasCollection = false;
    int32_t m_UnlockCountLeft = 0;
    std::shared_ptr<RewardRequest> _pending;
    /// The scene's place and width of the ad button, taken before it first moves.
    bool _actionsLaidOut = false;
    float _adPlace = 0.0f;
    float _adWidth = 0.0f;
};

} // namespace game
