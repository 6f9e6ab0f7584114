// The desktop's read-aloud back end, over speech-dispatcher's client library.
#include "engine/platform/SpeechOutput.h"

#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"

#include <libspeechd.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

namespace {

// What the jobs share with the output: a job may still run after the output is gone.
struct SpeechLine {
    std::mutex mutex;
    SPDConnection* connection = nullptr;
    bool tried = false;         // connecting is tried once a run: a missing service stays missing
    std::string pending;        // the newest words not yet handed to the service
    bool hasPending = false;

    ~SpeechLine()
    {
        if (connection) spd_close(connection);
    }

    // On a worker. Connecting may autospawn the daemon (about a second on a cold start); speaking is one
    // socket round trip. Only the newest words are said: jobs queued behind find nothing left to say.
    void SpeakPending()
    {
        std::lock_guard lock(mutex);
        if (!hasPending) return;
        const std::string words = std::move(pending);
        hasPending = false;
        if (!tried) {
            tried = true;
            char* error = nullptr;
            connection = spd_open2("poppet", "read-aloud", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
            if (!connection) {
                Log::Info("Read aloud is silent: no speech service ({0})", error ? error : "unknown reason");
                free(error);
                return;
            }
        }
        if (!connection) return;
        spd_cancel(connection);
        if (spd_say(connection, SPD_TEXT, words.c_str()) < 0) Log::Info("Read aloud: the speech service did not take the words");
    }
};

class SpeechDispatcherOutput final : public SpeechOutput {
public:
    explicit SpeechDispatcherOutput(JobRunner& jobs) : m_jobs(jobs) {}

    void Say(std::string text) override
    {
        {
            std::lock_guard lock(m_line->mutex);
            if (m_line->tried && !m_line->connection) return;
            m_line->pending = std::move(text);
            m_line->hasPending = true;
        }
        m_jobs.Run([line = m_line] { line->SpeakPending(); });
    }

private:
    JobRunner& m_jobs;
    std::shared_ptr<SpeechLine> m_line = std::make_shared<SpeechLine>();
};

} // namespace

std::unique_ptr<SpeechOutput> MakeDesktopSpeech(JobRunner& jobs) { return std::make_unique<SpeechDispatcherOutput>(jobs); }

} // namespace engine
