/*
 * Builds tweens for common properties and lets callers query or stop them through light handles.
 * Each factory checks what it needs, then gives TweenManager a callback with two jobs: at
 * Step::Start it samples the property's current value, and otherwise it writes the value for
 * progress p. A Tween holds just a serial number and looks the manager up at each call, so the
 * handle owns nothing. The free functions at the end reach the manager by id or target instead.
 */
#include "engine/tween/Tween.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/PunchCurve.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::tween {

using Step = TweenManager::Step;

namespace {
Vec2 Snap(Vec2 v, bool snap) { return snap ? Vec2{std::round(v.x), std::round(v.y)} : v; }
Vec3 Snap(Vec3 v, bool snap) { return snap ? Vec3{std::round(v.x), std::round(v.y), std::round(v.z)} : v; }
// Progress outside 0..1 carries on past the ends, which overshooting curves need: from 0 to 10, t
// = 1.1 gives 11.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Logs the mistake and returns a default Tween, so the caller still gets a handle and no tween is
// added.
Tween Refuse(const char* what)
{
    Log::Error("Tween {0} has no target", what);
    return {};
}
} // namespace

// False when there is no current App or it has no TweenManager, so a handle may be asked after the
// app is gone.
bool Tween::IsActive() const
{
    App* app = App::TryCurrent();
    const auto* m = app ? app->FindSlot<TweenManager>() : nullptr;
    return m && m->IsActive(m_serial);
}

void Tween::Kill(bool complete) const
{
    App* app = App::TryCurrent();
    // Without an app or a manager there is nothing to stop, and the call does nothing.
    if (auto* m = app ? app->FindSlot<TweenManager>() : nullptr) m->Kill(m_serial, complete);
}

int Tween::id() const
{
    App* app = App::TryCurrent();
    const auto* m = app ? app->FindSlot<TweenManager>() : nullptr;
    return m ? m->IdOf(m_serial) : NO_ID;
}

Until Tween::WaitForCompletion() const
{
    // The condition keeps a copy of the handle rather than this, because the wait can outlive the
    // handle, as in Fade(...).WaitForCompletion() on a temporary.
    const Tween self = *this;
    return Until{[self] { return !self.IsActive(); }};
}

Tween Fade(CanvasGroup* group, float to, float duration, Options options)
{
    if (!group) return Refuse("Fade");
    // The callback holds an ObjRef rather than the raw pointer and asks it again at each step.
    // When it yields null, the step is skipped.
    ObjRef<CanvasGroup> ref(group);
    float from = 0.0f;
    return TweenManager::Current().Add(group, duration, std::move(options), [ref, from, to](Step step, float p) mutable {
        CanvasGroup* g = ref.Get();
        if (!g) return;
        // from is stored inside the callback, which is why the lambda is mutable. Start has to run
        // before the first write, or the fade would begin at 0 instead of the group's current
        // alpha.
        if (step == Step::Start) from = g->alpha;
        else g->alpha = math::Lerp(from, to, p);
    });
}

Tween AnchorPos(RectTransform* rect, Vec2 to, float duration, Options options)
{
    if (!rect) return Refuse("AnchorPos");
    ObjRef<RectTransform> ref(rect);
    // Copied out first, because options is moved into Add below.
    const bool snap = options.snapping;
    Vec2 from;
    return TweenManager::Current().Add(rect, duration, std::move(options), [ref, from, to, snap](Step step, float p) mutable {
        RectTransform* r = ref.Get();
        if (!r) return;
        if (step == Step::Start) from = r->anchoredPosition;
        else r->anchoredPosition = Snap(from + (to - from) * p, snap);
    });
}

// Tweens one Vec3 property of an object's transform from its value when the tween starts to `to`.
template <class Get, class Set>
Tween TransformTween(const char* name, GameObject* object, Vec3 to, float duration, Options options, bool snap,
                     Get get, Set set)
{
    // Checked before the reference is made; name only serves this message, so each wrapper passes
    // its own.
    if (!object) return Refuse(name);
    ObjRef<GameObject> ref(object);
    Vec3 from;
    return TweenManager::Current().Add(object, duration, std::move(options), [ref, from, to, snap, get, set](Step step, float p) mutable {
        GameObject* o = ref.Get();
        if (!o) return;
        // get and set must address the same property in the same space: Move pairs position with
        // SetPosition, MoveLocal pairs localPosition with SetLocalPosition. Mixing them would make
        // a child object jump on the first write.
        if (step == Step::Start) from = get(o->transform());
        else set(o->transform(), Snap(LerpUnclamped(from, to, p), snap));
    });
}

Tween MoveLocal(GameObject* object, Vec3 to, float duration, Options options)
{
    const bool snap = options.snapping;
    return TransformTween("MoveLocal", object, to, duration, std::move(options), snap,
                          [](const Transform& t) { return t.localPosition(); },
                          [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

Tween Move(GameObject* object, Vec3 to, float duration, Options options)
{
    const bool snap = options.snapping;
    return TransformTween("Move", object, to, duration, std::move(options), snap,
                          [](const Transform& t) { return t.position(); },
                          [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

Tween Scale(GameObject* object, float to, float duration, Options options)
{
    return Scale(object, Vec3{to, to, to}, duration, std::move(options));
}

Tween Scale(GameObject* object, Vec3 to, float duration, Options options)
{
    // Scale is never snapped to whole units.
    return TransformTween("Scale", object, to, duration, std::move(options), false,
                          [](const Transform& t) { return t.localScale(); },
                          [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

Tween PunchScale(GameObject* object, Vec3 punch, float duration, int vibrato, float elasticity, Options options)
{
    if (!object) return Refuse("PunchScale");
    ObjRef<GameObject> ref(object);
    Vec3 from;
    PunchCurve curve(vibrato, elasticity);
    return TweenManager::Current().Add(object, duration, std::move(options),
                                       [ref, from, punch, curve](Step step, float p) mutable {
        GameObject* o = ref.Get();
        if (!o) return;
        // Each step adds the curve's offset to the sampled scale, not to the last written one.
        // With scale 1, punch 0.2, vibrato 10 and elasticity 1, the first swing peaks at 1.2 and
        // the second dips to 1 - 0.2 * 0.9 = 0.82. The curve is 0 at p = 1, so the original scale
        // comes back.
        if (step == Step::Start) from = o->transform().localScale();
        else o->transform().SetLocalScale(from + punch * curve.Evaluate(p));
    });
}

Tween ColorTo(Graphic* graphic, Color to, float duration, Options options)
{
    if (!graphic) return Refuse("ColorTo");
    ObjRef<Graphic> ref(graphic);
    Color from;
    return TweenManager::Current().Add(graphic, duration, std::move(options), [ref, from, to](Step step, float p) mutable {
        Graphic* g = ref.Get();
        if (!g) return;
        if (step == Step::Start) from = g->color;
        else g->color = Color::Lerp(from, to, p);
    });
}

Tween Value(Object* owner, float from, float to, float duration, std::function<void(float)> setter, Options options)
{
    if (!setter) return Refuse("Value");
    return TweenManager::Current().Add(owner, duration, std::move(options),
                                       [from, to, setter = std::move(setter)](Step step, float p) {
        // Both ends are given by the caller, so Start has nothing to sample and the setter is not
        // called for it.
        if (step == Step::Apply) setter(math::Lerp(from, to, p));
    });
}

int Kill(int id, bool complete) { return TweenManager::Current().KillById(id, complete); }
int KillTarget(const Object* target, bool complete) { return TweenManager::Current().KillByTarget(target, complete); }
void KillAll(bool complete) { TweenManager::Current().KillAll(complete); }
// NO_ID is also what Tween::id() returns when there is no manager, so it is answered with false
// without a count. ActiveCount below has no such exception.
bool IsTweening(int id) { return id != NO_ID && TweenManager::Current().ActiveCount(id) > 0; }
int ActiveCount(int id) { return TweenManager::Current().ActiveCount(id); }

} // namespace engine::tween
