#pragma once

namespace Kiln::View::SceneNames {

/// The game's scenes by name: what Manager::Load / Manager::Add, the scene registry and the controllers'
/// SceneName() use. One home, so a screen that opens another cannot misspell it.
inline constexpr const char* MAIN = "Main";         ///< the splash, first scene of every run
inline constexpr const char* LOADING = "Loading";   ///< the loading overlay
inline constexpr const char* SHOWROOM = "Showroom";
inline constexpr const char* DRESSROOM = "DressRoom";
inline constexpr const char* SHARESCREENSHOT = "ShareScreenshot";
inline constexpr const char* COLLECTION_SHOP = "CollectionShop";
inline constexpr const char* BUYITEMPOPUP = "BuyItemPopup";
inline constexpr const char* BUYCOLLECTIONPOPUP = "BuyCollectionPopup";
inline constexpr const char* POPUP = "Popup";
inline constexpr const char* RATEPOPUP = "RatePopup";
inline constexpr const char* SETTING = "Setting";
inline constexpr const char* POLICYAGREEMENT = "PolicyAgreement";
inline constexpr const char* GALLERY = "Gallery";
inline constexpr const char* COSTUMEITEMMAKER = "CostumeItemMaker";              ///< development builds
inline constexpr const char* ADDCOSMETICITEMDIALOG = "AddCosmeticItemDialog";    ///< development builds

} // namespace Kiln::View::SceneNames
