#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace engine {
class Slider;
}

namespace game {

/// Binds the slider on the same object to the music or effects volume of the engine's audio manager: the
/// slider starts at the volume, and every change sets it (heard at once). With both flags the slider shows
/// the music volume and sets both. It does not store the volumes: a toggle change (or whoever asks the audio
/// manager) does.
class AudioSetting final : public engine::Component {
public:
    /// The slider on the same object, found when created.
    engine::ObjRef<engine::Slider> m_Slider;
    bool isControlSfx = false;
    bool isControlBgm = false;

    void SetSfxValue(float value);
    void SetBgmValue(float value);

protected:
    void OnCreate() override;
};

} // namespace game
