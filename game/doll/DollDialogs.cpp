/*
 * Shows messages and yes/no questions by adding the popup scene to the screen manager; neither
 * call returns an answer, so code that depends on YES belongs in the callback.
 */
#include "game/doll/DollDialogs.h"

#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screenflow/PopupType.h"
#include "game/screenflow/SceneNames.h"

namespace game {

void DollDialogs::ShowNotice(std::string text)
{
    Kiln::View::Manager::Add(Kiln::View::SceneNames::POPUP, PopupData(PopupType::OK, std::move(text)));
}

void DollDialogs::Ask(std::string question, std::function<void()> onYes)
{
    Kiln::View::Manager::Add(Kiln::View::SceneNames::POPUP,
                             PopupData(PopupType::YES_NO, std::move(question), std::move(onYes)));
}

} // namespace game
