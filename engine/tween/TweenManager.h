#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class App;
}

namespace engine::tween {

/// The running tweens of one App (an App slot: App::Slot<TweenManager>()). Advances them once a frame on
/// App::onBeginFrame (stage 3.5, Tweens: after input, the UI and gestures, before the sdk, OnStart and
/// OnUpdate). The free functions of Tween.h are the way to use it; this class is public for tests and the
/// benchmark. Main thread only.
class TweenManager {
public:
    /// What a tween does to its target. Called with Start once (read the start value), then with Apply
    /// and the eased progress (0..1, may overshoot) every frame, the last call with exactly 1.
    enum class Step { Start, Apply };
    using Driver = std::function<void(Step step, float eased)>;

    TweenManager();   ///< subscribes to the current App's onBeginFrame
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The current App's manager (made on first use).
    static TweenManager& Current();

    /// Adds a tween on `target` (checked for life every frame; null means "no target, never stops by
    /// itself"). Applies and completes at once when duration <= 0 and there is no delay.
    Tween Add(Object* target, float duration, Options options, Driver driver);

    /// Advances every tween by its clock. Called by the frame hook; public for tests.
    void Update();

    bool IsActive(uint64_t serial) const;
    int IdOf(uint64_t serial) const;
    /// Stops one tween; returns whether it was active.
    bool Kill(uint64_t serial, bool complete);
    int KillById(int id, bool complete);
    int KillByTarget(const Object* target, bool complete);
    void KillAll(bool complete);
    int ActiveCount(int id) const;

private:
    struct Entry {
        uint64_t serial = 0;
        ObjRef<Object> target;
        bool hasTarget = false;
        Options options;
        float duration = 0.0f;
        double startAt = 0.0;     ///< clock value at which it starts (after the delay)
        bool started = false;
        bool done = false;        ///< finished, killed or lost its target: dropped at the next Update
        Driver driver;
    };
    double Now(Clock clock) const;
    bool TargetGone(const Entry& e) const;
    /// Reads the start value if not yet, applies the end value, marks done, then runs onComplete.
    void Finish(size_t index);
    Entry* Find(uint64_t serial);
    const Entry* Find(uint64_t serial) const;

    App* m_app = nullptr;
    Connection m_subscription;
    Connection m_wakeSource;
    std::vector<Entry> m_entries;
    uint64_t m_nextSerial = 1;
    bool m_updating = false;
};

} // namespace engine::tween
