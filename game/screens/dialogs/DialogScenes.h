#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace game {

/// Registers the builders of the four dialog scenes: "Popup", "RatePopup", "Setting" and
/// "PolicyAgreement". Call once at start, before the first dialog opens; registering again replaces them.
void RegisterDialogScenes();

/// The builders themselves (the scenes' authored layouts), for tests and tools.
void BuildPopupScene(engine::Scene& scene);
void BuildRatePopupScene(engine::Scene& scene);
void BuildSettingScene(engine::Scene& scene);
void BuildPolicyAgreementScene(engine::Scene& scene);

/// The privacy text of "PolicyAgreement", naming the folder the game keeps its files in and the one its
/// log goes to (the same folder under --data-dir).
std::string PolicyText(const std::string& privateFolder, const std::string& logFolder);

} // namespace game
