#pragma once
#include "engine/core/Component.h"

namespace game {

/// Plays the audio manager's tap effect when the button on the same object is clicked. Silent, and the
/// button works as ever, when no audio manager is running.
class ButtonAudio final : public engine::Component {
public:
    void Play();

protected:
    void OnStart() override;
};

} // namespace game
