/*
 * Plays each link sequence as a routine on one persistent object, found through a slot of the
 * current App. Start lists a shared Sequence in m_active and starts Run. Focus events write
 * leftApp into the listed sequences while Run waits; Run then reads its own flag to decide on the
 * web page and removes its entry.
 */
#include "game/components/LinkFallbackRunner.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "game/components/OpenUrlScript.h"

#include <algorithm>

namespace game {

namespace {
struct RunnerSlot {
    engine::ObjRef<LinkFallbackRunner> runner;
};
} // namespace

LinkFallbackRunner& LinkFallbackRunner::Instance()
{
    RunnerSlot& slot = engine::App::Current().Slot<RunnerSlot>();
    // A runner whose object is already due for destruction is replaced, so no new sequence starts
    // on it.
    if (LinkFallbackRunner* runner = slot.runner.Get(); runner && !runner->gameObject()->IsDestroyRequested()) return *runner;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::GameObject::DontDestroyOnLoad(object);
    LinkFallbackRunner* runner = object->AddComponent<LinkFallbackRunner>();
    slot.runner = runner;
    return *runner;
}

size_t LinkFallbackRunner::ActiveCount()
{
    // Does not go through Instance(), which would create a runner just to count; with no App, slot
    // or runner the answer is 0.
    engine::App* app = engine::App::TryCurrent();
    RunnerSlot* slot = app ? app->FindSlot<RunnerSlot>() : nullptr;
    LinkFallbackRunner* runner = slot ? slot->runner.Get() : nullptr;
    return runner ? runner->m_active.size() : 0;
}

void LinkFallbackRunner::Start(OpenUrlScript* opener, std::string appUrl, std::string url, bool handAppLink, float wait)
{
    LinkFallbackRunner& runner = Instance();
    auto sequence = std::make_shared<Sequence>();
    runner.m_active.push_back(sequence);
    runner.StartRoutine(runner.Run(sequence, engine::ObjRef<OpenUrlScript>(opener), std::move(appUrl), std::move(url),
                                   handAppLink, wait));
}

// The strings and references are taken by value because the routine outlives the Start call that
// supplied them.
engine::Routine LinkFallbackRunner::Run(std::shared_ptr<Sequence> sequence, engine::ObjRef<OpenUrlScript> opener,
                                        std::string appUrl, std::string url, bool handAppLink, float wait)
{
    engine::AppServices& services = engine::App::Current().services();
    if (handAppLink) services.OpenURL(appUrl);
    else engine::Log::Info("No app on this computer takes {0}; the web page opens instead", appUrl);
    co_await engine::RealSeconds(wait);   // real time: a paused or sped-up game waits the same
    if (!sequence->leftApp) services.OpenURL(url);
    if (OpenUrlScript* script = opener.Get()) {
        script->leftApp = false;
        script->clicked = false;
    }
    m_active.erase(std::remove(m_active.begin(), m_active.end(), sequence), m_active.end());
}

void LinkFallbackRunner::OnApplicationFocus(bool hasFocus)
{
    // The latest event wins: focus lost at 0.2 s and regained at 0.6 s of a 1 s wait leaves false,
    // so the web page opens.
    for (auto& sequence : m_active) sequence->leftApp = !hasFocus;
}

} // namespace game
