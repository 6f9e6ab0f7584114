#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"

namespace engine {
class Toggle;
}

namespace game {

/// Binds the on/off toggle on the same object to the music or effects volume: the toggle starts on exactly
/// when the volume is above 0; switching it sets the volume to 1 (on: full volume, not the last slider
/// value) or 0 (off) and then stores the three volumes in the preference store. With both flags it shows
/// the music and switches both.
///
/// The toggle also follows the volume it shows when something else changes it (the slider of the same
/// sound taken to 0 switches it off, and back above 0 on), without storing anything, so the switch never
/// says on while nothing is heard, or off while something is.
class AudioToggle final : public engine::Component {
public:
    /// The toggle on the same object, found when created.
    engine::ObjRef<engine::Toggle> m_Slider;
    bool isControlSfx = false;
    bool isControlBgm = false;
    /// The volumes are stored after each change.
    bool saveOnChangeValue = true;

    void SetSfxValue(bool value);
    void SetBgmValue(bool value);

protected:
    void OnCreate() override;

private:
    void Stored();
    /// The volume above 0 means on: the music's when it controls the music, else the effects'.
    bool ShownOn() const;
    engine::Connection m_volumeSubscription;
};

} // namespace game
