#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace Kiln::View {

/// A component that answers messages sent to its object by name, so one part of a screen can address
/// another it knows only as an object (the tab screen tells its paging scroller "GoToScreen").
class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;
    /// True when the message was understood.
    virtual bool ReceiveMessage(std::string_view message, int value) = 0;

    /// Delivers `message` to every active, enabled receiver on `target`. False, with the error line
    /// "SendMessage {0} has no receiver on {1}", when none understood it (or `target` is null).
    static bool Send(engine::GameObject* target, std::string_view message, int value);
};

} // namespace Kiln::View
