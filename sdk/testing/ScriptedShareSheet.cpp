/*
 * Answers share requests on behalf of a test: each share is stored with a snapshot of its first
 * file and then, as the current mode says, opened, failed or left for the test to answer by index.
 * Open and Fail build the result, and both end in Answer, which marks the request and posts its
 * callback to the current app's dispatcher, so a callback does not run inside Share.
 */
#include "sdk/testing/ScriptedShareSheet.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/MainThreadDispatcher.h"

#include <cassert>

namespace sdk::share {

std::shared_ptr<ScriptedShareSheet> ScriptedShareSheet::Install(engine::App& app)
{
    auto sheet = std::make_shared<ScriptedShareSheet>();
    ShareSheet::Install(app, sheet);
    return sheet;
}

void ScriptedShareSheet::Share(ShareRequest request, ShareCallback onComplete)
{
    Request recorded;
    // Must come before the move below, which takes the file list out of `request`.
    if (!request.files.empty()) recorded.firstFileBytes = engine::ReadFileToString(request.files.front()).value_or("");
    recorded.request = std::move(request);
    recorded.onComplete = std::move(onComplete);
    m_requests.push_back(std::move(recorded));
    switch (m_mode) {
    case Mode::Open: Open(m_requests.size() - 1); break;
    case Mode::Fail: Fail(m_requests.size() - 1, m_reason); break;
    case Mode::Hold: break;
    }
}

void ScriptedShareSheet::Open(size_t index)
{
    assert(index < m_requests.size() && !m_requests[index].answered && "ScriptedShareSheet::Open: no such held request");
    Request& r = m_requests[index];
    ShareResult result;
    if (r.request.files.empty()) {
        result.outcome = ShareOutcome::Logged;
    } else {
        result.outcome = ShareOutcome::Opened;
        result.target = FileUrl(r.request.files.front());
    }
    Answer(r, result);
}

void ScriptedShareSheet::Fail(size_t index, std::string reason)
{
    assert(index < m_requests.size() && !m_requests[index].answered && "ScriptedShareSheet::Fail: no such held request");
    ShareResult result;
    result.error = std::move(reason);
    Answer(m_requests[index], result);
}

void ScriptedShareSheet::Answer(Request& request, ShareResult result)
{
    request.answered = true;
    // The lambda owns the callback and a copy of the result; a reference to `request` could dangle
    // once m_requests grows.
    engine::App::Current().dispatcher().Post([onComplete = std::move(request.onComplete), result] {
        if (onComplete) onComplete(result);
    });
    request.onComplete = {};
}

} // namespace sdk::share
