/*
 * Speaks the words of a control when it is activated or gets keyboard focus, and other text passed
 * to Say. Both event subscriptions turn the control into words and go through Say, which checks
 * the stored preference before it asks for an output.
 */
#include "engine/ui/ReadAloud.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SpeechOutput.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

ReadAloud::ReadAloud() : m_app(&App::Current())
{
    EventSystem& events = m_app->Slot<EventSystem>();
    m_activatedSub = events.onActivated.Subscribe([this](GameObject* o) { Say(WordsFor(o)); });
    m_focusSub = events.onKeyboardFocus.Subscribe([this](GameObject* o) { Say(WordsFor(o)); });
}

ReadAloud::~ReadAloud() = default;   // the speech output is a type this header does not complete

ReadAloud& ReadAloud::Current() { return App::Current().Slot<ReadAloud>(); }

bool ReadAloud::enabled() const { return m_app->prefs().GetInt(READ_ALOUD_KEY, 0) != 0; }

void ReadAloud::SetEnabled(bool on)
{
    if (on == enabled()) return;
    m_app->prefs().SetInt(READ_ALOUD_KEY, on ? 1 : 0);
    onEnabledChanged.Raise(on);
}

void ReadAloud::Say(std::string_view words)
{
    // Checked before Output(), so the default speech output is not made while read aloud is off.
    if (words.empty() || !enabled()) return;
    if (SpeechOutput* out = Output()) out->Say(std::string(words));
}

std::string ReadAloud::WordsFor(const GameObject* control)
{
    if (!control) return {};
    std::string words = AccessibleLabel::Of(control);
    if (words.empty())
        if (const Text* text = control->GetComponentInChildren<Text>()) words = text->text;
    return words;
}

void ReadAloud::SetOutput(std::unique_ptr<SpeechOutput> output)
{
    m_output = std::move(output);
    // Set even for a null output; otherwise the next Say would replace the chosen silence with the
    // default.
    m_outputChosen = true;
}

SpeechOutput* ReadAloud::Output()
{
    if (!m_outputChosen) {
        // Set before the attempt, so a headless run or a null result is not tried again.
        m_outputChosen = true;
        if (!m_app->config().headless) m_output = MakeDesktopSpeech(m_app->jobs());
    }
    return m_output.get();
}

} // namespace engine
