/*
 * Steps property tweens forward once a frame and ends them. Add appends an entry to m_entries,
 * Update turns its clock time into eased progress for the driver, and Finish is the shared ending
 * for tweens that run out, have no duration or are killed with complete. Ending a tween only sets
 * its done flag; Update erases flagged entries after its loop, so indices stay valid while
 * callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <cassert>

namespace engine::tween {

TweenManager::TweenManager() : m_app(&App::Current())
{
    m_subscription = m_app->onBeginFrame.Subscribe(FrameStage::Tweens, [this] { Update(); });
    // Every running tween (a delayed one too, rare enough not to be worth its own due time) moves each frame.
    m_wakeSource = m_app->AddWakeSource([this] {
        // Entries already done may still sit in the list until the next Update, so they are
        // skipped here; otherwise they would ask for one more frame.
        const bool running = std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.done; });
        return running ? FrameDemand::Next() : FrameDemand::None();
    });
}

TweenManager& TweenManager::Current() { return App::Current().Slot<TweenManager>(); }

double TweenManager::Now(Clock clock) const
{
    const Time& t = m_app->time();
    return clock == Clock::Real ? t.realtimeSinceStartup() : t.time();
}

bool TweenManager::TargetGone(const Entry& e) const
{
    // hasTarget tells a tween made without a target, which must keep running, from one whose
    // reference has since become null.
    if (!e.hasTarget) return false;
    const Object* target = e.target.Get();
    return target == nullptr || target->IsDestroyRequested();
}

Tween TweenManager::Add(Object* target, float duration, Options options, Driver driver)
{
    assert(driver && "TweenManager::Add: a tween needs a driver");
    Entry e;
    e.serial = m_nextSerial++;
    e.target = target;
    e.hasTarget = target != nullptr;
    e.duration = std::max(0.0f, duration);
    // Measured on the tween's own clock: at 12.0 with a delay of 0.5 it starts at 12.5. It has to
    // be computed before options is moved from.
    e.startAt = Now(options.clock) + std::max(0.0f, options.delay);
    e.options = std::move(options);
    e.driver = std::move(driver);
    const uint64_t serial = e.serial;
    const bool immediate = e.options.delay <= 0.0f;
    m_entries.push_back(std::move(e));
    // Without a delay the start value is read inside this call, and a zero duration also finishes
    // here, so the returned handle is already inactive.
    if (immediate) {
        Entry& added = m_entries.back();
        added.started = true;
        added.driver(Step::Start, 0.0f);
        if (added.duration <= 0.0f) Finish(m_entries.size() - 1);
    }
    return Tween(serial);
}

void TweenManager::Finish(size_t index)
{
    Entry& e = m_entries[index];
    if (e.done) return;
    // A tween killed with complete during its delay has not read its start value yet, and the
    // driver expects Start before Apply.
    if (!e.started) {
        e.started = true;
        e.driver(Step::Start, 0.0f);
    }
    e.driver(Step::Apply, 1.0f);
    // Set before onComplete runs, so a Kill of this same tween from the callback finds it done and
    // cannot complete it twice.
    e.done = true;
    // onComplete may add or kill tweens (m_entries may grow): take it out before calling.
    auto onComplete = std::move(m_entries[index].options.onComplete);
    if (onComplete) onComplete();
}

void TweenManager::Update()
{
    // A callback that calls Update again returns here; a nested pass would erase entries the outer
    // loop still indexes.
    if (m_updating) return;
    m_updating = true;
    // Tweens made during this pass (by an onComplete) start moving on the next frame.
    const size_t count = m_entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (m_entries[i].done) continue;
        if (TargetGone(m_entries[i])) {
            m_entries[i].done = true;
            continue;
        }
        const double now = Now(m_entries[i].options.clock);
        if (now < m_entries[i].startAt) continue;   // still in its delay
        if (!m_entries[i].started) {
            m_entries[i].started = true;
            m_entries[i].driver(Step::Start, 0.0f);
        }
        Entry& e = m_entries[i];
        // Counted from startAt, not from the frame that noticed it, so a late frame loses no time:
        // startAt 12.5, now 12.6 and duration 0.4 give t = 0.25.
        const double elapsed = now - e.startAt;
        if (e.duration <= 0.0f || elapsed >= e.duration) {
            Finish(i);
            continue;
        }
        const float t = static_cast<float>(elapsed / e.duration);
        e.driver(Step::Apply, Evaluate(e.options.ease, t));
    }
    // remove_if keeps the remaining entries in order, which the rule that the later tween wins on
    // a shared property depends on.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.done; }),
                    m_entries.end());
    m_updating = false;
}

TweenManager::Entry* TweenManager::Find(uint64_t serial)
{
    for (auto& e : m_entries)
        if (e.serial == serial) return &e;
    return nullptr;
}

const TweenManager::Entry* TweenManager::Find(uint64_t serial) const
{
    for (auto& e : m_entries)
        if (e.serial == serial) return &e;
    return nullptr;
}

bool TweenManager::IsActive(uint64_t serial) const
{
    const Entry* e = Find(serial);
    return e && !e->done && !TargetGone(*e);
}

int TweenManager::IdOf(uint64_t serial) const
{
    const Entry* e = Find(serial);
    return e && !e->done ? e->options.id : NO_ID;
}

bool TweenManager::Kill(uint64_t serial, bool complete)
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].serial != serial) continue;
        if (m_entries[i].done) return false;
        // A lost target ends the tween without a last value or onComplete, even when complete is
        // set, and does not count as a kill.
        if (TargetGone(m_entries[i])) {
            m_entries[i].done = true;
            return false;
        }
        if (complete) Finish(i);
        else m_entries[i].done = true;
        return true;
    }
    return false;
}

int TweenManager::KillById(int id, bool complete)
{
    // Tweens without an id carry NO_ID, so searching for it would stop all of them.
    if (id == NO_ID) return 0;
    // Serials are gathered first because onComplete may add tweens and reallocate m_entries during
    // the kills. One that an earlier callback already stopped makes Kill return false and is not
    // counted.
    std::vector<uint64_t> serials;
    for (auto& e : m_entries)
        if (!e.done && e.options.id == id) serials.push_back(e.serial);
    int n = 0;
    for (uint64_t s : serials) n += Kill(s, complete) ? 1 : 0;
    return n;
}

int TweenManager::KillByTarget(const Object* target, bool complete)
{
    if (!target) return 0;
    std::vector<uint64_t> serials;
    for (auto& e : m_entries)
        if (!e.done && e.hasTarget && e.target.Get() == target) serials.push_back(e.serial);
    int n = 0;
    for (uint64_t s : serials) n += Kill(s, complete) ? 1 : 0;
    return n;
}

void TweenManager::KillAll(bool complete)
{
    // Working from a snapshot also means that tweens made by the callbacks of this call are left
    // running.
    std::vector<uint64_t> serials;
    for (auto& e : m_entries)
        if (!e.done) serials.push_back(e.serial);
    for (uint64_t s : serials) Kill(s, complete);
}

int TweenManager::ActiveCount(int id) const
{
    int n = 0;
    for (auto& e : m_entries)
        if (!e.done && !TargetGone(e) && (id == NO_ID || e.options.id == id)) ++n;
    // Here NO_ID matches every tween, unlike in KillById, where it matches none.
    return n;
}

} // namespace engine::tween
