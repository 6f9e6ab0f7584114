/*
 * Delivers a named message to the components of one object that implement the receiver interface,
 * and logs an error when none accepts it. Inactive or disabled components are passed over, as are
 * those destroyed by an earlier receiver.
 */
#include "game/screenflow/IMessageReceiver.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"

#include <vector>

namespace Kiln::View {

bool IMessageReceiver::Send(engine::GameObject* target, std::string_view message, int value)
{
    bool understood = false;
    if (target) {
        // Receivers may change the object's components while they handle it: walk weak handles.
        std::vector<engine::ObjRef<engine::Component>> components;
        for (size_t i = 0; i < target->componentCount(); ++i) components.emplace_back(target->GetComponentAt(i));
        for (auto& ref : components) {
            engine::Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            // The compound assignment doesn't short-circuit, so later receivers still get the
            // message after one has understood it.
            if (auto* receiver = dynamic_cast<IMessageReceiver*>(c)) understood |= receiver->ReceiveMessage(message, value);
        }
    }
    if (!understood)
        engine::Log::Error("SendMessage {0} has no receiver on {1}", message, target ? target->name() : std::string("null"));
    return understood;
}

} // namespace Kiln::View
