#include "game/doll/DollDialogs.h"

#include "engine/core/Log.h"

namespace game {

// PENDING: the dialogs' PopupData lands with the dialogs work; until then the calls are only logged.
void DollDialogs::ShowNotice(std::string text) { engine::Log::Info("Popup: {0}", text); }

void DollDialogs::Ask(std::string question, std::function<void()> /*onYes*/) { engine::Log::Info("Popup: {0}", question); }

} // namespace game
