/*
 * Lays out one element at a time, or a whole subtree from the top down. LayoutElement settles the
 * element's size and rectangle and lets its group arrange the children; Rebuild then passes that
 * rectangle on, because a child's rectangle depends on its parent's finished one. ForceRebuild
 * starts from the parent's current rectangle and lays out nothing above the element.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void Fit(RectTransform& rt, const Rect& parentRect, bool isRoot, int axis, ContentSizeFitter::Fit fit)
{
    if (fit == ContentSizeFitter::Fit::Unconstrained) return;
    const auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    const LayoutSizes s = LayoutUtility::GetSizes(rt, a);
    const float size = fit == ContentSizeFitter::Fit::MinSize ? s.min : s.preferred;
    const float parentSize = isRoot ? 0.0f : (axis == 0 ? parentRect.width : parentRect.height);
    // sizeDelta holds only what the anchors' span does not give: with anchors 0..1 in a parent 300
    // wide, a wanted width of 120 stores -180. A root counts the parent as 0 and stores 120.
    const float span = axis == 0 ? rt.anchorMax.x - rt.anchorMin.x : rt.anchorMax.y - rt.anchorMin.y;
    (axis == 0 ? rt.sizeDelta.x : rt.sizeDelta.y) = size - span * parentSize;
}

void Rebuild(RectTransform& rt, const Rect& parentRect, bool isRoot)
{
    const Rect r = LayoutRebuilder::LayoutElement(rt, parentRect, isRoot);
    GameObject* go = rt.gameObject();
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (!child->activeSelf()) continue;
        if (auto* crt = child->GetComponent<RectTransform>()) Rebuild(*crt, r, false);
    }
}
} // namespace

Rect LayoutRebuilder::LayoutElement(RectTransform& rt, const Rect& parentRect, bool isRoot)
{
    LayoutGroup* group = nullptr;
    return LayoutElement(rt, parentRect, isRoot, group);
}

Rect LayoutRebuilder::LayoutElement(RectTransform& rt, const Rect& parentRect, bool isRoot, LayoutGroup*& group)
{
    if (auto* fitter = rt.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        Fit(rt, parentRect, isRoot, 0, fitter->horizontalFit);
        // Runs after the new width is stored, so a height that depends on the width is measured
        // against the fitted one.
        Fit(rt, parentRect, isRoot, 1, fitter->verticalFit);
    }
    const Rect r = isRoot ? rt.rect() : RectTransform::ComputeRect(parentRect, rt.anchorMin, rt.anchorMax, rt.pivot, rt.sizeDelta);
    group = rt.GetComponent<LayoutGroup>();
    if (group && !group->enabled()) group = nullptr;
    if (group) group->SetLayout(r);
    return r;
}

void LayoutRebuilder::ForceRebuild(RectTransform* rt)
{
    if (!rt) return;
    const RectTransform* parent = rt->parentRect();
    Rebuild(*rt, parent ? parent->rect() : Rect{}, parent == nullptr);
}

} // namespace engine
