#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class OpenUrlScript;

/// Runs the app-link sequences of the link openers on an object of its own that survives scene loads, so a
/// sequence finishes even when the opener's screen closes during its one-second wait (the rating popup
/// closes right after it opens the store). Made on first use; one per run. Main thread.
class LinkFallbackRunner final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "LinkFallbackRunner";

    /// Opens `appUrl` (when `handAppLink`), waits `wait` seconds of real time, then opens `url` unless the game
    /// lost its focus meanwhile and did not get it back. The opener's clicked/leftApp flags are cleared at the
    /// end if it still exists.
    static void Start(OpenUrlScript* opener, std::string appUrl, std::string url, bool handAppLink, float wait);
    /// Sequences still waiting.
    static size_t ActiveCount();

protected:
    void OnApplicationFocus(bool hasFocus) override;

private:
    struct Sequence {
        bool leftApp = false;
    };
    static LinkFallbackRunner& Instance();
    engine::Routine Run(std::shared_ptr<Sequence> sequence, engine::ObjRef<OpenUrlScript> opener, std::string appUrl,
                        std::string url, bool handAppLink, float wait);
    std::vector<std::shared_ptr<Sequence>> m_active;
};

} // namespace game
