#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

using detail::RoutineCoroutine;
using detail::RoutineWait;

// Clock targets are sums of float frame deltas; this keeps Seconds(1) from missing its 60th 1/60 s frame
// by a rounding error.
constexpr double TIME_EPSILON = 1e-6;

RoutineCoroutine Leaf(RoutineCoroutine root)
{
    RoutineCoroutine h = root;
    while (h.promise().inner) h = h.promise().inner;
    return h;
}

std::string OwnerName(ObjectId owner)
{
    auto* c = static_cast<Component*>(Object::FromId(owner));
    return c && c->gameObject() ? c->gameObject()->name() : std::string("(destroyed)");
}

} // namespace

struct RoutineScheduler::Entry {
    ObjectId owner;
    RoutineCoroutine root;                  // owned; null once finished or stopped
    std::shared_ptr<RoutineState> state;
    bool resuming = false;                  // its code is running now: do not free the frames
};

RoutineScheduler::RoutineScheduler(const Time& time) : m_time(time) {}

RoutineScheduler::~RoutineScheduler()
{
    ++m_busy;   // frame destructors may call back (StopAllFor); keep the list intact meanwhile
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->root) Finish(*m_entries[i]);
    --m_busy;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    RoutineCoroutine h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->owner = owner.InstanceId();
    entry->root = h;
    entry->state = std::make_shared<RoutineState>();
    h.promise().state = entry->state.get();
    h.promise().time = &m_time;
    Entry* e = entry.get();
    m_entries.push_back(std::move(entry));
    RoutineHandle handle(e->state);
    Resume(*e);
    Compact();
    return handle;
}

void RoutineScheduler::StopAllFor(ObjectId owner)
{
    ++m_busy;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        if (e.owner != owner || !e.root) continue;
        e.state->stopRequested = true;
        if (!e.resuming) Finish(e);
    }
    --m_busy;
    Compact();
}

bool RoutineScheduler::ShouldStop(const Entry& e) const
{
    // An owner whose destruction was requested is as good as gone: like its updates, its routines end.
    const Object* owner = Object::FromId(e.owner);
    return e.state->stopRequested || !owner || owner->IsDestroyRequested();
}

void RoutineScheduler::Resume(Entry& e)
{
    RoutineCoroutine leaf = Leaf(e.root);
    leaf.promise().wait = RoutineWait{};
    e.resuming = true;
    ++m_busy;
    leaf.resume();   // exceptions are caught by the promises, never thrown out of here
    --m_busy;
    e.resuming = false;

    if (e.root.done()) {
        if (std::exception_ptr failure = e.root.promise().exception) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& ex) {
                Log::Error("Exception in a routine of {0}: {1}", OwnerName(e.owner), ex.what());
            } catch (...) {
                Log::Error("Exception in a routine of {0}: {1}", OwnerName(e.owner), "unknown exception");
            }
        }
        Finish(e);
    } else if (ShouldStop(e)) {
        Finish(e);
    }
}

void RoutineScheduler::Finish(Entry& e)
{
    e.state->running = false;
    RoutineCoroutine h = e.root;
    e.root = {};
    if (!h) return;
    // Innermost first, as a stack unwinds: an inner routine's locals go before those of the routine
    // awaiting it.
    while (h.promise().inner) {
        RoutineCoroutine leaf = Leaf(h);
        leaf.promise().outer.promise().inner = {};
        leaf.destroy();
    }
    h.destroy();
}

void RoutineScheduler::Compact()
{
    if (m_busy > 0) return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](auto& e) { return !e->root; }),
                    m_entries.end());
}

void RoutineScheduler::ResumeUpdatePhase()
{
    ++m_busy;
    const uint64_t frame = m_time.frameCount();
    const double gameTime = m_time.time();
    const double realTime = m_time.realtimeSinceStartup();
    // Routines started during this pass ran to their first co_await already; they wait for a later frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *m_entries[i];
        if (!e.root || e.resuming) continue;
        if (ShouldStop(e)) {
            Finish(e);
            continue;
        }
        const RoutineWait& w = Leaf(e.root).promise().wait;
        if (w.frame >= frame) continue;
        bool ready = false;
        // A condition runs code of the routine's owner, which may stop or destroy it; the frame holding
        // the condition must stay alive until the call returns.
        e.resuming = true;
        try {
            switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame: ready = true; break;
            case RoutineWait::Kind::GameTime: ready = gameTime + TIME_EPSILON >= w.until; break;
            case RoutineWait::Kind::RealTime: ready = realTime + TIME_EPSILON >= w.until; break;
            case RoutineWait::Kind::Until: ready = !w.condition || w.condition(); break;
            case RoutineWait::Kind::While: ready = !w.condition || !w.condition(); break;
            case RoutineWait::Kind::EndOfFrame:
            case RoutineWait::Kind::Inner: ready = false; break;
            }
        } catch (const std::exception& ex) {
            e.resuming = false;
            Log::Error("Exception in a routine condition of {0}: {1}", OwnerName(e.owner), ex.what());
            Finish(e);
            continue;
        } catch (...) {
            e.resuming = false;
            Log::Error("Exception in a routine condition of {0}: {1}", OwnerName(e.owner), "unknown exception");
            Finish(e);
            continue;
        }
        e.resuming = false;
        // The condition may have stopped or destroyed things; check again before running the routine.
        if (ready && e.root && !ShouldStop(e)) Resume(e);
        else if (e.root && ShouldStop(e)) Finish(e);
    }
    --m_busy;
    Compact();
}

FrameDemand RoutineScheduler::NextFrameDemand() const
{
    FrameDemand demand = FrameDemand::None();
    for (const auto& e : m_entries) {
        if (!e->root) continue;
        if (ShouldStop(*e)) return FrameDemand::Next();   // ended by the next pass
        const RoutineWait& w = Leaf(e->root).promise().wait;
        switch (w.kind) {
        case RoutineWait::Kind::GameTime:
            demand = demand.Earliest(FrameDemand::At(m_time.RealtimeAtGameTime(w.until - TIME_EPSILON)));
            break;
        case RoutineWait::Kind::RealTime:
            demand = demand.Earliest(FrameDemand::At(w.until - TIME_EPSILON));
            break;
        default:
            return FrameDemand::Next();
        }
    }
    return demand;
}

void RoutineScheduler::ResumeEndOfFramePhase()
{
    ++m_busy;
    // Only routines that were waiting when the phase began: one awaiting EndOfFrame again from here waits
    // for the next frame's end.
    std::vector<Entry*> waiting;
    for (auto& e : m_entries)
        if (e->root && !e->resuming && Leaf(e->root).promise().wait.kind == RoutineWait::Kind::EndOfFrame)
            waiting.push_back(e.get());
    for (Entry* e : waiting) {
        if (!e->root || e->resuming) continue;
        if (ShouldStop(*e)) {
            Finish(*e);
            continue;
        }
        if (Leaf(e->root).promise().wait.kind == RoutineWait::Kind::EndOfFrame) Resume(*e);
    }
    --m_busy;
    Compact();
}

size_t RoutineScheduler::RunningCount() const
{
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](auto& e) { return e->root && !e->state->stopRequested; }));
}

} // namespace engine
