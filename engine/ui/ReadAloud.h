#pragma once
#include "engine/core/Signal.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class App;
class GameObject;
class SpeechOutput;

/// Read aloud: speaks the control a tap or Return/Space operates or the keyboard moves to (its AccessibleLabel, the words
/// the UI probe reports as "label"; its text when it has no label) and each popup's text (the screens call
/// Say). One per App (App::Slot<ReadAloud>(), made with the UI system).
///
/// Off unless the player switched it on: the choice is the preference READ_ALOUD_KEY (1 on, 0 off), stored
/// with the other settings (the store writes them at a clean quit and on losing focus). While off nothing reaches the speech output and no connection is made.
/// The output is the desktop's speech service for a windowed run, made on the first words spoken; a
/// headless run has none (silent) unless a test or a port gives one with SetOutput.
///
/// Main thread only.
class ReadAloud {
public:
    static constexpr const char* READ_ALOUD_KEY = "READ_ALOUD";

    ReadAloud();
    ~ReadAloud();
    ReadAloud(const ReadAloud&) = delete;
    ReadAloud& operator=(const ReadAloud&) = delete;

    /// The running App's read aloud (made on first use). Asserts when no App runs.
    static ReadAloud& Current();

    bool enabled() const;
    /// Stores the choice in the preferences and raises onEnabledChanged when it changes.
    void SetEnabled(bool on);
    Signal<bool> onEnabledChanged;

    /// Speaks `words` when read aloud is on (empty words: nothing). A newer Say interrupts an older one.
    void Say(std::string_view words);
    /// The words said for a control: its spoken label, else the text on it; "" when it has neither.
    static std::string WordsFor(const GameObject* control);

    /// Replaces the speech output (a test's recorder, a phone port's text-to-speech). Null: silent.
    void SetOutput(std::unique_ptr<SpeechOutput> output);

private:
    SpeechOutput* Output();

    App* m_app;
    std::unique_ptr<SpeechOutput> m_output;
    bool m_outputChosen = false;   ///< SetOutput was called, or the default output was made
    Connection m_activatedSub;
    Connection m_focusSub;
};

} // namespace engine
