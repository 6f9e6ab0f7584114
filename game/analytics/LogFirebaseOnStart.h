#pragma once
#include "engine/core/Component.h"

#include <string>

namespace game {

/// Sends one analytics event, or one screen view, when the object it sits on first becomes active (before
/// its first frame), so scene builders report without code. Goes through FirebaseManager and its gate.
class LogFirebaseOnStart final : public engine::Component {
public:
    enum class Type { LogEvent = 0, ScreenName = 1 };

    /// The event's name, or the screen's name when m_Type is ScreenName.
    std::string eventName = "Unset";
    Type m_Type = Type::LogEvent;
    /// The screen class a screen view is sent with; always "Main".
    const std::string screenClass = "Main";

protected:
    void OnStart() override;
};

} // namespace game
