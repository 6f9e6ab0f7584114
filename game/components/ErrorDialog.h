#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

#include <string_view>

namespace engine {
class Text;
}

namespace Thimble {

/// A developer's error dialog that survives scene changes: before its first frame it becomes a root object
/// kept across loads (so it should carry its own canvas). Close() destroys it.
class ErrorDialog final : public engine::Component {
public:
    /// The message label. Weak; the calls below do nothing without it.
    engine::ObjRef<engine::Text> errorText;

    /// Replaces the message.
    void SetText(std::string_view text);
    /// Appends to the message.
    void AddText(std::string_view text);
    void Close();

protected:
    void OnStart() override;
};

} // namespace Thimble
