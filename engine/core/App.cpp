#include "engine/core/App.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <limits>

namespace engine {

namespace {

App* g_current = nullptr;   // main thread only

constexpr const char* LOG_FILE_NAME = "poppet.log";
constexpr const char* PREFS_FILE_NAME = "prefs.json";

// Raises a frame hook; an exception escaping a subscriber is logged and the frame goes on (the remaining
// subscribers of that hook miss this frame), as for component hooks.
void RaiseGuarded(const Signal<>& hook, const char* name)
{
    try {
        hook.Raise();
    } catch (const std::exception& e) {
        Log::Error("Exception in {0}: {1}", name, e.what());
    } catch (...) {
        Log::Error("Exception in {0}: {1}", name, "unknown exception");
    }
}

} // namespace

App::App(AppConfig config) : m_config(std::move(config)), m_mainThread(std::this_thread::get_id())
{
    m_previous = g_current;
    g_current = this;

    if (m_config.manualClock) {
        auto manual = std::make_unique<ManualClock>();
        m_manualClock = manual.get();
        m_clock = std::move(manual);
    } else {
        m_clock = std::make_unique<SteadyClock>();
    }
    m_lastClock = m_clock->Now();

    m_dispatcher = std::make_shared<MainThreadDispatcher>();
    m_jobs = std::make_unique<JobRunner>(DispatcherHandle(m_dispatcher), 1);
    m_services = std::make_unique<AppServices>(m_config);
    if (m_config.logToFile) {
        // Right after the folders exist, so problems reading the preference file are in the log file too.
        auto sink = std::make_shared<FileLogSink>(m_services->logFolder() / LOG_FILE_NAME);
        if (sink->IsOpen()) {
            m_fileSink = sink;
            Log::AddSink(m_fileSink);
        } else {
            Log::Warning("Log file {0} could not be opened", (m_services->logFolder() / LOG_FILE_NAME).string());
        }
    }
    m_prefs = std::make_unique<PreferenceStore>(m_services->privateFolder() / PREFS_FILE_NAME);
    m_resources = std::make_unique<ResourceStore>(m_services->packageFolder());
    m_routines = std::make_unique<RoutineScheduler>(m_time);
    m_scenes = std::make_unique<SceneManager>();
}

App::~App()
{
    assert(!m_inFrame && "App destroyed from inside its own frame");
    // Quit hooks and the preference save need scenes, slots and services, so this comes before
    // anything is dismantled.
    Shutdown();
    RaiseGuarded(onTeardown, "onTeardown");
    m_jobs->Shutdown();
    m_dispatcher->Shutdown();
    m_scenes->UnloadAll();
    // Slots in reverse order of creation, one at a time so a slot's destructor may still read the others.
    while (!m_slotOrder.empty()) {
        // The index still holds a second reference, so the slot stays alive until last.reset(),
        // when neither table lists it any more.
        std::shared_ptr<SlotBase> last = std::move(m_slotOrder.back());
        m_slotOrder.pop_back();
        for (auto it = m_slotIndex.begin(); it != m_slotIndex.end(); ++it)
            if (it->second == last) {
                m_slotIndex.erase(it);
                break;
            }
        last.reset();
    }
    m_scenes.reset();
    m_routines.reset();
    m_resources.reset();
    m_prefs.reset();
    m_jobs.reset();
    m_services.reset();
    if (m_fileSink) {
        // Detached only after the parts above are gone, so messages from their destructors can
        // still reach the file.
        Log::RemoveSink(m_fileSink);
        m_fileSink.reset();
    }
    m_dispatcher.reset();
    g_current = m_previous;
}

App& App::Current()
{
    assert(g_current && "App::Current: no App exists");
    return *g_current;
}

App* App::TryCurrent() { return g_current; }

bool App::isMainThread() const { return std::this_thread::get_id() == m_mainThread; }

void App::Advance(double seconds)
{
    assert(m_manualClock && "App::Advance: only with a manual clock (AppConfig::manualClock)");
    if (!m_manualClock) return;
    // Calls add up: Advance(0.25) twice makes the next delta 0.5. The separate flag lets
    // Advance(0) give a zero step instead of fixedStep.
    m_pendingAdvance += seconds;
    m_advanced = true;
}

void App::Tick()
{
    assert(!m_inFrame && "App::Tick called from inside a frame");
    assert(isMainThread() && "App::Tick off the main thread");
    if (m_inFrame) return;
    m_inFrame = true;

    // 1. clocks
    double delta;
    if (m_manualClock) {
        delta = m_advanced ? m_pendingAdvance : m_config.fixedStep;
        m_pendingAdvance = 0.0;
        m_advanced = false;
        m_manualClock->Advance(delta);
        m_lastClock = m_manualClock->Now();
    } else {
        const double now = m_clock->Now();
        delta = now - m_lastClock;
        m_lastClock = now;
    }
    m_time.BeginFrame(delta, m_idleSeconds);
    m_idleSeconds = 0.0;
    m_scenes->BeginFrame(m_time.frameCount());

    // 2. actions handed over by other threads
    m_dispatcher->RunPending();
    // 3. asynchronous resource loads, platform events and input
    m_resources->ProcessAsync();
    RaiseGuarded(onBeginFrame, "onBeginFrame");
    // 4.-7.
    RunComponentPhase(Phase::Start);
    RunComponentPhase(Phase::Update);
    m_routines->ResumeUpdatePhase();
    RunComponentPhase(Phase::LateUpdate);
    // 8. scene loads
    m_scenes->ProcessLoads();
    // 9.-11. draw, end-of-frame routines, present
    RaiseGuarded(onRender, "onRender");
    m_routines->ResumeEndOfFramePhase();
    RaiseGuarded(onPresent, "onPresent");
    // 12. deferred destroys, then unloads
    m_scenes->ProcessDestroys();
    m_scenes->ProcessUnloads();

    m_inFrame = false;
}

void App::NoteIdle(double seconds)
{
    if (seconds > 0.0) m_idleSeconds += seconds;
    m_quietFrames = 0;   // the frame woken for is drawn, and one more, before the next sleep
}

Connection App::AddWakeSource(std::function<FrameDemand()> source)
{
    assert(isMainThread() && "App::AddWakeSource off the main thread");
    return Connection(m_wakeSources, m_wakeSources->Insert(0, nullptr, false, std::move(source)));
}

FrameDemand App::NextFrameDemand() const
{
    if (m_quitRequested || m_dispatcher->PendingCount() > 0 || m_resources->pendingAsyncCount() > 0 ||
        m_resources->pendingPrefetchCount() > 0 || m_scenes->pendingLoadCount() > 0 || m_scenes->pendingDestroyCount() > 0 ||
        m_walkVersion != GameObject::TreeVersion())
        return FrameDemand::Next();
    for (ObjectId id : m_phaseWalk[size_t(Phase::Start)]) {
        const auto* c = static_cast<const Component*>(Object::FromId(id));
        if (c && !c->m_destroyRequested && c->m_created && !c->m_started && c->isActiveAndEnabled())
            return FrameDemand::Next();
    }
    FrameDemand demand = m_routines->NextFrameDemand();
    if (demand.next()) return demand;
    for (Phase phase : {Phase::Update, Phase::LateUpdate})
        for (ObjectId id : m_phaseWalk[size_t(phase)]) {
            const auto* c = static_cast<const Component*>(Object::FromId(id));
            if (!c || c->m_destroyRequested || !c->m_started || !c->isActiveAndEnabled()) continue;
            demand = demand.Earliest(c->NextFrameDemand());
            if (demand.next()) return demand;
        }
    m_wakeSources->Walk([&demand](const std::function<FrameDemand()>& source) {
        demand = demand.Earliest(source());
        return demand.next();
    });
    return demand;
}

double App::SecondsUntilNextFrame()
{
    const FrameDemand demand = NextFrameDemand();
    if (demand.next()) {
        m_quietFrames = 0;
        return 0.0;
    }
    if (++m_quietFrames < 2) return 0.0;
    if (demand.none()) return std::numeric_limits<double>::infinity();
    // realtimeSinceStartup is the clock at this frame's start; the clock has moved on since.
    const double now = m_time.realtimeSinceStartup() + (m_clock->Now() - m_lastClock);
    return std::max(0.0, demand.at() - now);
}

void App::RunComponentPhase(Phase phase)
{
    // The walk of active components is taken again only when the tree changed; each phase then keeps the
    // components it still has to call, dropping those that started (4), have no hook of their own (5, 7)
    // or are being destroyed. With 1,000 saved dolls the walk and the hook-less calls were 60% of a frame.
    if (m_walkVersion != GameObject::TreeVersion()) {
        m_scenes->CollectActiveComponents(m_walk);
        m_walkVersion = GameObject::TreeVersion();
        for (auto& list : m_phaseWalk) list.clear();
        for (ObjectId id : m_walk) {
            const auto* c = static_cast<const Component*>(Object::FromId(id));
            if (!c) continue;
            if (!c->m_started) m_phaseWalk[size_t(Phase::Start)].push_back(id);
            if (!c->m_noUpdateHook) m_phaseWalk[size_t(Phase::Update)].push_back(id);
            if (!c->m_noLateUpdateHook) m_phaseWalk[size_t(Phase::LateUpdate)].push_back(id);
        }
    }
    // Hooks may create, destroy, move and (de)activate objects; every id is looked up and its state
    // checked again at its turn. Only this function writes the lists, and Tick does not nest, so the list
    // is compacted in place as it is walked.
    std::vector<ObjectId>& list = m_phaseWalk[size_t(phase)];
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const ObjectId id = list[i];
        auto* c = static_cast<Component*>(Object::FromId(id));
        if (!c || c->m_destroyRequested) continue;   // never called again
        if (c->m_created && c->isActiveAndEnabled()) {
            switch (phase) {
            case Phase::Start:
                if (!c->m_started) {
                    c->m_started = true;
                    c->Invoke(&Component::OnStart, "OnStart");
                }
                break;
            case Phase::Update:
                if (c->m_started) c->Invoke(&Component::OnUpdate, "OnUpdate");
                break;
            case Phase::LateUpdate:
                if (c->m_started) c->Invoke(&Component::OnLateUpdate, "OnLateUpdate");
                break;
            }
            c = static_cast<Component*>(Object::FromId(id));   // the hook may have destroyed it
            if (!c || c->m_destroyRequested) continue;
            if (phase == Phase::Start && c->m_started) continue;
            if (phase == Phase::Update && c->m_noUpdateHook) continue;
            if (phase == Phase::LateUpdate && c->m_noLateUpdateHook) continue;
        }
        list[kept++] = id;
    }
    list.resize(kept);
}

void App::Shutdown()
{
    if (m_shutDown) return;
    // Set first, so a quit hook that calls Shutdown again returns at once.
    m_shutDown = true;
    // A local list, because a hook may call this in the middle of a phase that is still iterating
    // m_walk.
    std::vector<ObjectId> walk;
    m_scenes->CollectActiveComponents(walk);
    for (ObjectId id : walk) {
        auto* c = static_cast<Component*>(Object::FromId(id));
        if (c && c->m_enabledCalled && c->isActiveAndEnabled())
            c->Invoke(&Component::OnApplicationQuit, "OnApplicationQuit");
    }
    // Saved after the hooks, so preferences they set are included.
    m_prefs->Save();
}

void App::SetFocus(bool hasFocus)
{
    if (m_hasFocus == hasFocus) return;
    // Updated before delivery, so hooks read the new state from hasFocus().
    m_hasFocus = hasFocus;
    std::vector<ObjectId> walk;
    m_scenes->CollectActiveComponents(walk);
    for (ObjectId id : walk) {
        auto* c = static_cast<Component*>(Object::FromId(id));
        if (c && c->m_enabledCalled && c->isActiveAndEnabled()) c->InvokeFocus(hasFocus);
    }
    m_services->onFocusChanged.Raise(hasFocus);
    if (!hasFocus) m_prefs->Save();
}

void App::SetSlot(std::type_index type, std::shared_ptr<SlotBase> holder)
{
    // EmplaceSlot has already constructed the replacement, so old and new values briefly coexist.
    // The replacement joins the end of the order and is destroyed ahead of older slots.
    ClearSlot(type);
    m_slotIndex[type] = holder;
    m_slotOrder.push_back(std::move(holder));
}

void App::ClearSlot(std::type_index type)
{
    auto it = m_slotIndex.find(type);
    if (it == m_slotIndex.end()) return;
    // Keeps the slot alive while both tables drop it; its destructor may look up or create slots.
    std::shared_ptr<SlotBase> old = std::move(it->second);
    m_slotIndex.erase(it);
    m_slotOrder.erase(std::remove(m_slotOrder.begin(), m_slotOrder.end(), old), m_slotOrder.end());
    old.reset();   // destroyed last, with the tables already consistent
}

} // namespace engine
