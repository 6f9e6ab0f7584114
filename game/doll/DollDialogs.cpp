/*
 * Both calls stack the same "Popup" scene and differ in the PopupType and the callback: a notice
 * passes none, a question hands over onYes for the YES answer.
 */
#include "game/doll/DollDialogs.h"

#include "game/screenflow/Manager.h"
#include "game/screens/dialogs/PopupData.h"
#include "game/screens/dialogs/PopupType.h"

namespace game {

namespace {
constexpr std::string_view POPUP_SCENE = "Popup";
} // namespace

void DollDialogs::ShowNotice(std::string text)
{
    Kiln::View::Manager::Add(POPUP_SCENE, PopupData(PopupType::OK, std::move(text)));
}

void DollDialogs::Ask(std::string question, std::function<void()> onYes)
{
    Kiln::View::Manager::Add(POPUP_SCENE, PopupData(PopupType::YES_NO, std::move(question), std::move(onYes)));
}

} // namespace game
