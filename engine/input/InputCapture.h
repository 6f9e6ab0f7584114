#pragma once
#include "engine/input/PointerEvent.h"

namespace engine {

/// A platform view (a full-screen ad, a banner) that takes input before the game. Captures stack
/// (Input::PushCapture); the top one is asked first, then the ones beneath, then the UI and the world.
///
/// While a capture that holds the back key is on the stack, the game's back-key query reads false (the
/// capture's OnBackKey hears it instead); while one that holds all keys is on it, every key query does.
/// Pushing a capture cancels the presses the game holds (they hear Up / Cancel), so a drag under a
/// full-screen ad cannot go on behind it.
class IInputCapture {
public:
    virtual ~IInputCapture() = default;
    /// True: consumed (for Down: the capture holds that pointer until its Up). A full-screen view answers
    /// true to everything; a banner only inside its rectangle.
    virtual bool CapturePointer(const PointerEvent& /*event*/) { return true; }
    /// Called when the back key goes down while this capture is the top one that holds it.
    virtual void OnBackKey() {}
    /// Whether the back key goes to this capture instead of the game.
    virtual bool holdsBackKey() const { return true; }
    /// Whether every key (and typed text) is kept from the game.
    virtual bool holdsAllKeys() const { return true; }
};

} // namespace engine
