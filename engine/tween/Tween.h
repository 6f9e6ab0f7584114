#pragma once
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {
class Object;
class GameObject;
class CanvasGroup;
class RectTransform;
class Graphic;
} // namespace engine

namespace engine::tween {

// Value tweens: a property of one target object eased from its value at the start to an end value over a
// duration.
//
//     tween::Fade(group, 1.0f, 0.2f, {.clock = Clock::Real});                 // UI: real time
//     tween::Move(doll, {2, y, 0}, 0.5f, {.id = MOVE_CHAR_TWEEN_ID});          // default OutQuad, game time
//     co_await tween::Fade(group, 0.0f, 0.2f, {.clock = Clock::Real});        // in a routine: waits for the end
//
// Rules:
// - The start value is read when the tween starts: at the call, or when its delay has passed.
// - A duration of 0 (or less) applies the end value inside the call, and runs onComplete there too.
// - Every tween runs on game time (scaled by the time scale, stopped at 0) or on real time (unaffected).
// - Tweens advance once a frame, at frame stage 3.5 (Tweens, App.h: after input, the UI and gestures,
//   before the sdk and OnStart/OnUpdate), in the order they were made; the last frame applies the end value exactly, then
//   onComplete runs. Two tweens on one property both run; the one made later wins each frame.
// - A tween whose target is destroyed (or about to be, this frame) stops quietly: no last value, no
//   onComplete.
// - Kill(id) stops every tween carrying that id, leaving the values where they are (or, with complete,
//   jumping to the end and running onComplete). Ids are 0 or greater; NO_ID means none.
// - All of it is per App (a new App starts with no tweens) and main-thread only.

enum class Clock {
    Game,   ///< scaled game time: speeds up and slows down with the time scale
    Real,   ///< real time since start: UI transitions that must keep their pace
};

inline constexpr int NO_ID = -1;

struct Options {
    Ease ease = Ease::OutQuad;
    Clock clock = Clock::Game;
    /// Identifier for Kill / IsTweening; NO_ID for none. Several tweens may share one.
    int id = NO_ID;
    /// Seconds on the tween's own clock before it starts (and reads its start value).
    float delay = 0.0f;
    /// Positions only: every written value is rounded to whole units.
    bool snapping = false;
    /// Runs once when the tween reaches its end (or is killed with complete). Not run when the target is
    /// destroyed or the tween is killed without completing.
    std::function<void()> onComplete;
};

/// Handle on one tween. Cheap to copy; outlives the tween safely (it then reads as inactive).
class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t serial) : m_serial(serial) {}

    /// Running or waiting for its delay.
    bool IsActive() const;
    /// Stops it (see the rules above). Nothing when it is no longer active.
    void Kill(bool complete = false) const;
    /// The id given in Options, or NO_ID (also once inactive).
    int id() const;
    /// Waits (in a routine) until the tween has ended, been killed or lost its target.
    Until WaitForCompletion() const;
    /// So `co_await tween::Fade(...)` reads as "wait for the fade".
    operator Until() const { return WaitForCompletion(); }

    uint64_t serial() const { return m_serial; }

private:
    uint64_t m_serial = 0;
};

// ---- making tweens (a null target logs an error and returns an inactive handle) ----

/// A canvas group's alpha to `to`.
Tween Fade(CanvasGroup* group, float to, float duration, Options options = {});
/// A UI element's anchored position to `to` (canvas units).
Tween AnchorPos(RectTransform* rect, Vec2 to, float duration, Options options = {});
/// An object's local position to `to`.
Tween MoveLocal(GameObject* object, Vec3 to, float duration, Options options = {});
/// An object's world position to `to`.
Tween Move(GameObject* object, Vec3 to, float duration, Options options = {});
/// An object's local scale to (to, to, to).
Tween Scale(GameObject* object, float to, float duration, Options options = {});
/// An object's local scale to a vector.
Tween Scale(GameObject* object, Vec3 to, float duration, Options options = {});
/// Punches the local scale: it swings out by `punch` and back, `vibrato` swings in all (fewer than 2 are
/// treated as 2: out and straight back), each back-swing overshooting the start by `elasticity` (0..1) of
/// the decaying amplitude. It ends at the scale it started from.
Tween PunchScale(GameObject* object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f,
                 Options options = {});
/// A UI graphic's colour to `to` (alpha included).
Tween ColorTo(Graphic* graphic, Color to, float duration, Options options = {});
/// Any float: calls `setter` with the eased value from `from` to `to` every frame. `owner` (may be null)
/// ties the tween's life to an object: when it is destroyed the tween stops quietly.
Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> setter,
            Options options = {});

// ---- finding and stopping ----

/// Stops every tween with this id; returns how many were active.
int Kill(int id, bool complete = false);
/// Stops every tween on this target object (the object a tween was made for).
int KillTarget(const Object* target, bool complete = false);
void KillAll(bool complete = false);
/// True while some tween with this id is active.
bool IsTweening(int id);
/// Active tweens (with this id, when given).
int ActiveCount(int id = NO_ID);

} // namespace engine::tween
