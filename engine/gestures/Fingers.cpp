/*
 * Builds the frame's fingers from Input's touches and raises the finger and gesture signals from
 * them. Update drops the fingers that went up last time, matches touches to fingers by pointer id,
 * ends the fingers that no longer have a touch, and then raises the signals. ClaimPointer can run
 * before that, while Input sends its press messages, so a claim may have to wait in m_claims until
 * its finger is made. The static helpers reduce a set of fingers to a movement, a scale or a turn,
 * using the current and last positions that Update stored.
 */
#include "engine/gestures/Fingers.h"

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec3 Finger::WorldPosition(const Camera& camera, float distance) const
{
    return camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, distance});
}

Vec3 Finger::LastWorldPosition(const Camera& camera, float distance) const
{
    return camera.ScreenToWorldPoint({lastScreenPosition.x, lastScreenPosition.y, distance});
}

Fingers::Fingers() : m_app(&App::Current())
{
    // The UI's event system tells which presses the UI took (startedOverGui).
    UiSystem::Current();
    m_subscription = m_app->onBeginFrame.Subscribe(FrameStage::Gestures, [this] { Update(); });
}

Fingers& Fingers::Current() { return App::Current().Slot<Fingers>(); }

Fingers* Fingers::Find()
{
    App* app = App::TryCurrent();
    return app ? app->FindSlot<Fingers>() : nullptr;
}

void Fingers::Update()
{
    // Last frame's released fingers are gone now.
    m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(), [](const auto& f) { return f->up; }), m_fingers.end());
    for (auto& f : m_fingers) {
        // Both are reset before the touches are read, so down lasts one frame and screenDelta
        // covers this frame's movement.
        f->down = false;
        f->lastScreenPosition = f->screenPosition;
    }

    const Input& input = Input::Get();
    const EventSystem* events = EventSystem::Find();
    // Both lists point at the Finger objects, not at slots of the vector, so they stay valid while
    // m_fingers grows.
    std::vector<Finger*> fresh;
    std::vector<const Finger*> seen;
    for (const Touch& t : input.touches()) {
        Finger* f = nullptr;
        for (auto& existing : m_fingers)
            if (existing->index == t.pointerId && !existing->up) f = existing.get();
        if (!f) {
            // A touch first met in mid-press gets no finger. Ended and Canceled are let in because
            // a quick press can begin and end between two updates and then shows just its last
            // phase.
            if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
            auto made = std::make_unique<Finger>();
            made->index = t.pointerId;
            // The last position starts at the press point, so movement made within the first frame
            // counts in screenDelta.
            made->startScreenPosition = made->lastScreenPosition = t.pressPosition;
            made->startTime = t.pressTime;
            made->down = true;
            // The UI holds the pointer while the press is on it; a press that began and ended within this
            // frame is asked of the UI at its press position instead.
            made->startedOverGui = events && (events->IsPointerHeld(t.pointerId) ||
                                              ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) &&
                                               events->IsPointerOverUI(t.pressPosition)));
            f = made.get();
            m_fingers.push_back(std::move(made));
            // The claim came from the press message, before this finger existed. It is used up
            // here, so it marks one finger.
            if (auto c = std::find(m_claims.begin(), m_claims.end(), t.pointerId); c != m_claims.end()) {
                f->claimed = true;
                m_claims.erase(c);
            }
            fresh.push_back(f);
        }
        f->screenPosition = t.position;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) f->up = true;
        seen.push_back(f);
    }
    // A finger Input no longer reports (its press was taken away without a release) ends here.
    for (auto& f : m_fingers)
        if (std::find(seen.begin(), seen.end(), f.get()) == seen.end()) f->up = true;

    for (Finger* f : fresh) onFingerDown.Raise(*f);
    onGesture.Raise();
    const double now = m_app->time().realtimeSinceStartup();
    std::vector<Finger*> released;
    for (auto& f : m_fingers)
        if (f->up) released.push_back(f.get());
    // Both limits are inclusive: going up after 0.25 s and 12 points from the press is a tap,
    // after 0.25 s and 25 points it is not.
    for (Finger* f : released)
        if (now - f->startTime <= TAP_SECONDS && f->distanceFromStart() <= TAP_DISTANCE) onFingerTap.Raise(*f);
    for (Finger* f : released) onFingerUp.Raise(*f);
    m_claims.clear();   // a claim is for a press of this frame or one already running
}

// A finger already made is marked at once; otherwise the id waits for Update, listed once however
// often it is claimed.
void Fingers::ClaimPointer(int pointerId)
{
    for (auto& f : m_fingers)
        if (f->index == pointerId && !f->up) {
            f->claimed = true;
            return;
        }
    if (std::find(m_claims.begin(), m_claims.end(), pointerId) == m_claims.end()) m_claims.push_back(pointerId);
}

std::vector<const Finger*> Fingers::All() const
{
    std::vector<const Finger*> out;
    for (auto& f : m_fingers) out.push_back(f.get());
    return out;
}

std::vector<const Finger*> Fingers::GetFingers(bool includeGui, bool includeUp) const
{
    std::vector<const Finger*> out;
    for (auto& f : m_fingers) {
        if (!includeGui && f->startedOverGui) continue;
        if (f->claimed) continue;
        if (!includeUp && f->up) continue;
        out.push_back(f.get());
    }
    return out;
}

// Claimed fingers count here although GetFingers leaves them out, so a finger on a handle still
// keeps a second one from changing the selection.
int Fingers::CountDownOutsideGui(const Finger* except) const
{
    int n = 0;
    for (auto& f : m_fingers)
        if (f.get() != except && !f->up && !f->startedOverGui) ++n;
    return n;
}

Vec2 Fingers::ScreenCenter(const std::vector<const Finger*>& fingers)
{
    Vec2 sum;
    for (const Finger* f : fingers) sum += f->screenPosition;
    return fingers.empty() ? sum : sum / static_cast<float>(fingers.size());
}

Vec2 Fingers::LastScreenCenter(const std::vector<const Finger*>& fingers)
{
    Vec2 sum;
    for (const Finger* f : fingers) sum += f->lastScreenPosition;
    return fingers.empty() ? sum : sum / static_cast<float>(fingers.size());
}

Vec2 Fingers::ScreenDelta(const std::vector<const Finger*>& fingers)
{
    Vec2 sum;
    for (const Finger* f : fingers) sum += f->screenDelta();
    return fingers.empty() ? sum : sum / static_cast<float>(fingers.size());
}

float Fingers::PinchScale(const std::vector<const Finger*>& fingers)
{
    if (fingers.size() < 2) return 1.0f;
    const Vec2 c = ScreenCenter(fingers), lc = LastScreenCenter(fingers);
    float now = 0.0f, last = 0.0f;
    for (const Finger* f : fingers) {
        now += Vec2::Distance(f->screenPosition, c);
        last += Vec2::Distance(f->lastScreenPosition, lc);
    }
    // Two fingers 100 points apart last frame and 200 apart now give sums of 100 and 200, so the
    // scale is 2. If either spread is zero there is no usable ratio and the scale stays 1.
    return last > 0.0f && now > 0.0f ? now / last : 1.0f;
}

float Fingers::TwistDegrees(const std::vector<const Finger*>& fingers)
{
    if (fingers.size() < 2) return 0.0f;
    const Vec2 c = ScreenCenter(fingers), lc = LastScreenCenter(fingers);
    float sum = 0.0f;
    int counted = 0;
    for (const Finger* f : fingers) {
        const Vec2 a = f->lastScreenPosition - lc, b = f->screenPosition - c;
        // Too close to the centre to have a direction; such a finger is left out of the average as
        // well.
        if (a.Length() < 1e-3f || b.Length() < 1e-3f) continue;
        // The angle jumps at 180 degrees: a finger going from 179 to -179 gives -358, which the
        // loops below bring back to 2.
        float d = (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * math::RAD2DEG;
        while (d > 180.0f) d -= 360.0f;
        while (d < -180.0f) d += 360.0f;
        sum += d;
        ++counted;
    }
    return counted ? sum / static_cast<float>(counted) : 0.0f;
}

} // namespace engine
