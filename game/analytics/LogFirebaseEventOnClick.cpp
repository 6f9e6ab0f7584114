/*
 * Turns a control's callbacks into FirebaseManager::LogEvent calls: OnStart subscribes one
 * LogClick overload according to uiType, and each call reads the name fields afresh, so later
 * edits to them take effect.
 */
#include "game/analytics/LogFirebaseEventOnClick.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/analytics/FirebaseManager.h"

namespace game {

void LogFirebaseEventOnClick::OnCreate()
{
    if (engine::App::Current().services().isDevelopmentBuild()) OnValidate();
}

void LogFirebaseEventOnClick::OnValidate()
{
    // With manual wiring, the control may sit on another object, so its absence here is no error.
    if (!autoAddListener) return;
    if (uiType == UIType::Button && !GetComponent<engine::Button>())
        engine::Log::Info("{0} LogFirebaseEventOnClick No button component", gameObject()->name());
    if (uiType == UIType::Toggle && !GetComponent<engine::Toggle>())
        engine::Log::Info("{0} LogFirebaseEventOnClick No toggle component", gameObject()->name());
}

void LogFirebaseEventOnClick::OnStart()
{
    if (!autoAddListener) return;
    if (uiType == UIType::Toggle) {
        if (auto* toggle = GetComponent<engine::Toggle>())
            toggle->onValueChanged.Subscribe(this, [this](bool isOn) { LogClick(isOn); }).Release();
        // Leaves even when no toggle was found, so a Toggle setup never falls back to a button on
        // the same object.
        return;
    }
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Subscribe(this, [this] { LogClick(); }).Release();
}

void LogFirebaseEventOnClick::LogClick() { FirebaseManager::LogEvent(eventName); }

// With the default names, turning on sends "Unset" and turning off sends "".
void LogFirebaseEventOnClick::LogClick(bool isOn) { FirebaseManager::LogEvent(isOn ? eventName : eventName_ToggleOff); }

} // namespace game
