#pragma once
#include "game/screenflow/SceneNames.h"
#include "game/screens/shop/BuyItemPopupController.h"

namespace game {

/// "BuyCollectionPopup": the buy-item popup under another scene name, announcing a received collection with
/// its picture.
class BuyCollectionPopupController final : public BuyItemPopupController {
public:
    static constexpr const char* BUYCOLLECTIONPOPUP_SCENE_NAME = Kiln::View::SceneNames::BUYCOLLECTIONPOPUP;
    std::string SceneName() const override { return BUYCOLLECTIONPOPUP_SCENE_NAME; }
};

} // namespace game
