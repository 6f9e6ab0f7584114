#pragma once
#include "engine/core/Component.h"

#include <string>

namespace game {

/// Sends one analytics event per click of the button, or per change of the toggle, on the same object:
/// eventName on a click or when the toggle turns on, eventName_ToggleOff when it turns off (an empty name is
/// passed on as it is). Through FirebaseManager::LogEvent(name) and its gate.
///
/// With autoAddListener the component attaches itself before its first frame; otherwise a scene wires the
/// control to LogClick itself. In a development build a missing control is reported when the component is
/// created (the check a scene editor would run): "{0} LogFirebaseEventOnClick No button component" or
/// "... No toggle component" with the object's name.
class LogFirebaseEventOnClick final : public engine::Component {
public:
    enum class UIType { Button = 0, Toggle = 1 };

    std::string eventName = "Unset";
    bool autoAddListener = true;
    std::string eventName_ToggleOff;
    UIType uiType = UIType::Button;

    /// Sends eventName.
    void LogClick();
    /// Sends eventName when isOn, else eventName_ToggleOff.
    void LogClick(bool isOn);
    /// The authoring check: logs when autoAddListener is set and the expected control is missing.
    void OnValidate();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace game
