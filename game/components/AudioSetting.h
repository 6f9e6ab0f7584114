#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

namespace engine {
class Slider;
}

namespace game {

/// Binds the slider on the same object to the music or effects volume of the engine's audio manager: the
/// slider starts at the volume, and every change sets it (heard at once). With both flags the slider shows
/// the music volume and sets both. It does not store the volumes: a toggle change (or whoever asks the audio
/// manager) does.
///
/// The slider also follows the volume it shows when something else changes it (the switch of the same
/// sound turns it to 1 or 0), so the slider always shows what is heard. Setting it up changes no volume.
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

private:
    /// The volume the slider shows: the music's when it controls the music, else the effects'.
    float ShownVolume() const;
    engine::Connection m_volumeSubscription;
};

} // namespace game
