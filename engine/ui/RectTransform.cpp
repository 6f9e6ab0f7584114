/*
 * Derives an element's rectangle and its maps to parent and screen space from anchors, pivot,
 * offsets and the object's Transform. Results are computed afresh by walking up the parents, so a
 * changed field shows at once in whatever hangs below it. The walk ends at a root canvas, which
 * supplies its own size and screen map, or at an element without a parent rectangle.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"

#include <typeinfo>

namespace engine {

void RectTransform::SetOffsetMin(Vec2 value)
{
    const Vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    // The pivot moves by the share of the change that keeps the opposite corner still. With width
    // 100, pivot 0.5 and position 0, moving the left offset from -50 to -30 gives width 80 and
    // position 10, so the right offset stays 10 + 40 = 50.
    anchoredPosition += Vec2{offset.x * (1.0f - pivot.x), offset.y * (1.0f - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 value)
{
    const Vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vec2{offset.x * pivot.x, offset.y * pivot.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    const int i = static_cast<int>(axis);
    // The part of the size the anchors already supply. In a parent 400 wide with anchors 0.25 to
    // 0.75 the span is 200, so a size of 300 stores sizeDelta 100. Without a parent the span is 0.
    const float span = i == 0 ? (anchorMax.x - anchorMin.x) * parentSize.x : (anchorMax.y - anchorMin.y) * parentSize.y;
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

void RectTransform::Place(Vec2 anchor, Vec2 anchoredPos, Vec2 size)
{
    anchorMin = anchorMax = anchor;
    anchoredPosition = anchoredPos;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset)
{
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    // Each setter holds the other corner, so the pair fixes both whatever the old size and
    // position were. An inset of 10 ends with sizeDelta (-20, -20).
    SetOffsetMin({inset, inset});
    SetOffsetMax({-inset, -inset});
}

Rect RectTransform::ComputeRect(const Rect& parentRect, Vec2 aMin, Vec2 aMax, Vec2 pv, Vec2 delta)
{
    const float w = parentRect.width * (aMax.x - aMin.x) + delta.x;
    const float h = parentRect.height * (aMax.y - aMin.y) + delta.y;
    return {-pv.x * w, -pv.y * h, w, h};
}

Vec2 RectTransform::ComputePivotPosition(const Rect& parentRect, Vec2 aMin, Vec2 aMax, Vec2 pv, Vec2 anchoredPos)
{
    const float refX = math::Lerp(aMin.x, aMax.x, pv.x);
    const float refY = math::Lerp(aMin.y, aMax.y, pv.y);
    return {parentRect.x + parentRect.width * refX + anchoredPos.x, parentRect.y + parentRect.height * refY + anchoredPos.y};
}

RectTransform* RectTransform::parentRect() const
{
    // A canvas at the top of its tree takes its size from the screen, not from a parent.
    if (const Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) return nullptr;
    GameObject* parent = gameObject()->parent();
    // A parent object without a RectTransform also gives null, so the element then counts as a
    // root.
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const
{
    if (const Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) {
        const Vec2 s = own->RootSize();
        return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    }
    const RectTransform* parent = parentRect();
    // With no parent rectangle the anchors have nothing to span, and sizeDelta is the whole size.
    if (!parent) return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    return ComputeRect(parent->rect(), anchorMin, anchorMax, pivot, sizeDelta);
}

RectTransform* RectTransform::Of(const GameObject* object)
{
    if (object->componentCount() > 0) {
        Component* first = object->GetComponentAt(0);
        // The exact type test is enough because RectTransform is final; an object that holds it at
        // a later index falls through to the search below.
        if (typeid(*first) == typeid(RectTransform)) return static_cast<RectTransform*>(first);
    }
    return object->GetComponent<RectTransform>();
}

Affine2D RectTransform::LocalToParent() const
{
    const RectTransform* parent = parentRect();
    if (parent) return LocalToParent(parent->rect());
    const Transform& t = gameObject()->transform();
    const Vec3 s = t.localScale();
    return Affine2D::TRS(anchoredPosition, t.localRotation(), {s.x, s.y});
}

Affine2D RectTransform::LocalToParent(const Rect& parentRect) const
{
    const Transform& t = gameObject()->transform();
    const Vec3 s = t.localScale();
    const Vec2 at = ComputePivotPosition(parentRect, anchorMin, anchorMax, pivot, anchoredPosition);
    return Affine2D::TRS(at, t.localRotation(), {s.x, s.y});
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

Affine2D RectTransform::ComputeLocalToScreen() const
{
    Affine2D m = Affine2D{};
    const RectTransform* node = this;
    // At the start of each pass m maps this element's space to node's space. A root canvas
    // finishes the map with RootToScreen, without its own LocalToParent; a parentless node leaves
    // the loop so its own placement is applied last.
    while (node) {
        if (const Canvas* own = node->GetComponent<Canvas>(); own && own->isRootCanvas())
            return own->RootToScreen() * m;
        const RectTransform* parent = node->parentRect();
        if (!parent) break;
        m = node->LocalToParent() * m;
        node = parent;
    }
    // Not under a canvas: canvas units are screen points.
    return (node ? node->LocalToParent() : Affine2D{}) * m;
}

bool RectTransform::ScreenToLocal(Vec2 screenPoint, Vec2& localPoint) const
{
    const Affine2D m = ComputeLocalToScreen();
    // A degenerate map has no inverse; localPoint is left unwritten, so callers must test the
    // result first.
    if (ui::IsDegenerate(m)) return false;
    localPoint = m.Inverse().Apply(screenPoint);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const
{
    Vec2 local;
    if (!ScreenToLocal(screenPoint, local)) return false;
    return ui::ContainsInclusive(rect(), local);
}

Rect RectTransform::ComputeScreenRect() const { return ui::Bounds(ComputeLocalToScreen(), rect()); }

} // namespace engine
