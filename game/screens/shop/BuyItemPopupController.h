#pragma once
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "engine/resources/Sprite.h"
#include "game/screenflow/SceneNames.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/inventory/BuyItemPopupSceneData.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

/// "BuyItemPopup": the message dialog with a picture: the offer of a reward item for a video (YES / NO) and
/// the news of a received item (OK), opened by the inventory panel. Its set-up is its own (the message
/// dialog's is not run): the type picks the buttons, the message comes from the record, the title keeps the
/// scene's text, and the picture is the item's thumbnail or the collection's picture, sized like an
/// inventory cell's. The scene wires OK and YES to OnOkButton and NO to OnCancelButton, so answers reach
/// the record's onOk / onCancel after the close. The back key answers NO (or closes an OK popup); Return
/// presses OK or YES.
class BuyItemPopupController : public PopupController {
public:
    using SceneData = BuyItemPopupSceneData;

    static constexpr const char* BUYITEMPOPUP_SCENE_NAME = Kiln::View::SceneNames::BUYITEMPOPUP;

    engine::ObjRef<engine::Image> icon;
    /// TRY ON, shown on an offer whose record has onTryOn. May be unassigned.
    engine::ObjRef<engine::Button> tryOnButton;
    static constexpr const char* TRY_ON_LABEL = engine::TrLater("TRY ON");
    /// The argument; null when the popup was opened without one.
    std::shared_ptr<SceneData> sceneData;

    std::string SceneName() const override { return BUYITEMPOPUP_SCENE_NAME; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    /// The base's (nothing), then the NO button's operation.
    void OnKeyBack() override;
    /// Closes the popup as answered with TRY ON: the record's onTryOn runs after the close.
    void OnTryOnButton();
    void OnHidden() override;
    /// Shows the picture: native size when smaller than the icon in both directions, fitted otherwise; the
    /// placeholder when null.
    void SetIcon(engine::SpritePtr picture);

private:
    void ShowAuthored();
    /// Makes room for TRY ON between NO and YES, or puts the two back.
    void LayOutAnswers(bool withTryOn);
    bool _tryOnTapped = false;
    bool _answersLaidOut = false;
    float _yesPlace = 0.0f;
    float _noPlace = 0.0f;
    float _answerWidth = 0.0f;
    engine::Vec2 _iconLayoutSize;
    bool _iconLayoutKnown = false;
};

} // namespace game
