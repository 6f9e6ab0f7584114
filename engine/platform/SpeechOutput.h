#pragma once
#include <memory>
#include <string>

namespace engine {

class JobRunner;

/// Where read-aloud words go: the desktop's speech service, a phone's text-to-speech, or a test's recorder.
///
/// Every implementation keeps these rules:
///   - Say returns at once, whatever the service does: it never blocks the caller (the main thread) on a
///     connection, a socket round trip or the speaking itself.
///   - A newer Say interrupts what is still being said: the player hears the control they are on now, not a
///     queue of the ones they passed on the way.
///   - Without a working service it stays silent: no error, no retry per call; it says why once, at
///     information level.
///   - Main thread for Say; the implementation may do its work elsewhere.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    virtual void Say(std::string text) = 0;
};

/// The desktop's back end: speech-dispatcher (libspeechd). It connects on the first Say, on a job of
/// `jobs` (a connection may start the speech daemon, which takes a while), and speaks there too. `jobs` must
/// outlive the output.
std::unique_ptr<SpeechOutput> MakeDesktopSpeech(JobRunner& jobs);

} // namespace engine
