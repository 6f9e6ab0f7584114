#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

/// Runs the routines of every component. Owned by App; game code uses Component::StartRoutine.
class RoutineScheduler {
public:
    ~RoutineScheduler();   ///< destroys every coroutine frame still alive

    /// Takes ownership of `routine`, runs it to its first co_await, returns its handle.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Stops every routine owned by `owner` (object deactivated or destroyed, StopAllRoutines).
    void StopAllFor(ObjectId owner);

    /// Frame phase 6: resumes routines waiting for a frame, game/real time or a condition.
    void ResumeUpdatePhase();
    /// Frame phase 10: resumes routines waiting for EndOfFrame.
    void ResumeEndOfFramePhase();
    size_t RunningCount() const;

private:
    struct Entry;
    void Resume(Entry& e);
    std::vector<std::unique_ptr<Entry>> m_entries;
};

} // namespace engine
