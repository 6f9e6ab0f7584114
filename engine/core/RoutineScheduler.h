#pragma once
#include "engine/core/FrameDemand.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
class Time;

/// Runs the routines of every component. Owned by App; game code uses Component::StartRoutine.
/// The rules routines follow are in Routine.h. Cost: one pass over the running routines per phase.
class RoutineScheduler {
public:
    /// `time` gives the frame count and clocks the waits measure; it must outlive the scheduler.
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();   ///< destroys every coroutine frame still alive
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes ownership of `routine`, runs it to its first co_await, returns its handle (not running if the
    /// routine ended before its first co_await).
    RoutineHandle Start(Component& owner, Routine routine);
    /// Stops every routine owned by `owner` (object deactivated or destroyed, StopAllRoutines). A routine
    /// that is running right now (it stopped itself) is freed as soon as it suspends.
    void StopAllFor(ObjectId owner);

    /// Frame phase 6: resumes routines waiting for a frame, game/real time or a condition.
    void ResumeUpdatePhase();
    /// Frame phase 10: resumes routines waiting for EndOfFrame.
    void ResumeEndOfFramePhase();
    /// When a routine next needs the routine phase (the idle rule, App.h): the next frame while one waits for
    /// a frame, the end of a frame or a condition (checked once a frame); the due time of the earliest wait on
    /// game or real time; none when nothing runs.
    FrameDemand NextFrameDemand() const;
    /// Routines started and neither finished nor stopped.
    size_t RunningCount() const;

private:
    struct Entry;
    void Resume(Entry& e);
    void Finish(Entry& e);    // frees the frames, marks the handle not running
    void Compact();           // drops finished entries when no pass is iterating them
    bool ShouldStop(const Entry& e) const;

    const Time& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    int m_busy = 0;           // passes and resumes in progress: entries are not erased while > 0
};

} // namespace engine
