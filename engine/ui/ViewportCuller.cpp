/*
 * Tells the direct children of a scroll view's content when they come near the viewport or leave
 * it. Each late update first matches the entry list to the current children, then maps every
 * cullable child's rectangle into viewport space and tests it against the enlarged viewport. The
 * entries hold the last answer given, so a child hears only changes, and the static and const
 * queries read the hierarchy or those entries without computing any geometry.
 */
#include "engine/ui/ViewportCuller.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// The content's own space to the viewport's, through the transforms between the two; null when the content
// is not under the viewport.
bool ContentToView(const RectTransform& content, const RectTransform& view, Affine2D& out)
{
    Affine2D m;
    for (const RectTransform* rt = &content; rt; rt = rt->parentRect()) {
        if (rt == &view) {
            out = m;
            return true;
        }
        // Each parent's map goes on the left, so the content's own is applied first. The loop
        // returns before adding the viewport's own map, which leaves the result in viewport space.
        m = rt->LocalToParent() * m;
    }
    return false;
}

} // namespace

ScrollRect* ViewportCuller::Scroll() const { return GetComponent<ScrollRect>(); }

bool ViewportCuller::Covers(const GameObject* object)
{
    const GameObject* parent = object ? object->parent() : nullptr;
    if (!parent) return false;
    const auto* contentRect = parent->GetComponent<RectTransform>();
    if (!contentRect) return false;
    // The search goes on past cullers whose scroll view has another content, so nested scroll
    // views are told apart.
    for (const GameObject* o = parent->parent(); o; o = o->parent())
        if (const auto* culler = o->GetComponent<ViewportCuller>())
            if (const ScrollRect* scroll = culler->Scroll(); scroll && scroll->content.Get() == contentRect) return true;
    return false;
}

bool ViewportCuller::InReach(const GameObject* child) const
{
    // An entry not told yet holds -1, which counts as in reach.
    for (const Entry& e : m_entries)
        if (e.child == child->InstanceId()) return e.told != 0;
    return true;
}

bool ViewportCuller::SyncEntries(GameObject& content)
{
    // A reorder counts as a change too, since ids are compared position by position.
    bool same = m_entries.size() == content.childCount();
    for (size_t i = 0; same && i < m_entries.size(); ++i) same = m_entries[i].child == content.GetChild(i)->InstanceId();
    if (same) return false;
    // Children came, went or moved: keep what each one was told, look up the new ones' parts once.
    std::vector<Entry> next;
    next.reserve(content.childCount());
    for (size_t i = 0; i < content.childCount(); ++i) {
        GameObject* child = content.GetChild(i);
        Entry entry;
        entry.child = child->InstanceId();
        for (const Entry& old : m_entries)
            if (old.child == entry.child) {
                // The copy carries the last answer along, so a child that only moved in the order
                // is not told again.
                entry = old;
                break;
            }
        if (!entry.rectId)
            if (auto* rt = child->GetComponent<RectTransform>()) entry.rectId = rt->InstanceId();
        if (!entry.cullableId)
            for (size_t k = 0; k < child->componentCount(); ++k)
                if (auto* cullable = dynamic_cast<IViewportCullable*>(child->GetComponentAt(k))) {
                    entry.cullableId = child->GetComponentAt(k)->InstanceId();
                    entry.cullable = cullable;
                    break;
                }
        next.push_back(entry);
    }
    m_entries.swap(next);
    return true;
}

void ViewportCuller::OnLateUpdate()
{
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    RectTransform* view = scroll ? (scroll->viewport.Get() ? scroll->viewport.Get() : GetComponent<RectTransform>()) : nullptr;
    if (!content || !view) return;
    if (content->frameStamp() == 0) return;   // not laid out yet: the children's places are not known

    const Rect viewRect = view->rect();
    const Rect contentRect = content->rect();
    const bool childrenChanged = SyncEntries(*content->gameObject());
    if (m_passed && !childrenChanged && content->anchoredPosition == m_lastPosition && viewRect == m_lastView &&
        contentRect == m_lastContentRect)
        return;
    Affine2D toView;
    if (!ContentToView(*content, *view, toView)) return;

    // With reach 1, a viewport at x 0 and 200 wide gives a range from -200 to 400.
    const Rect inReach{viewRect.x - viewRect.width * reach, viewRect.y - viewRect.height * reach,
                       viewRect.width * (1.0f + 2.0f * reach), viewRect.height * (1.0f + 2.0f * reach)};
    // Telling may change the tree (a child hiding its parts); the entries are walked by index and each id
    // looked up again.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        // The id must resolve before the raw cullable pointer is used.
        if (!e.cullableId || Object::FromId(e.cullableId) == nullptr) continue;
        const auto* child = static_cast<const GameObject*>(Object::FromId(e.child));
        const auto* rt = static_cast<const RectTransform*>(Object::FromId(e.rectId));
        if (!child || !rt || child->IsDestroyRequested()) continue;
        // Computed from the anchors because the layout walk skips culled children, leaving their
        // recorded rectangles old.
        const Rect local = RectTransform::ComputeRect(contentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta);
        const Rect placed = ui::Bounds(toView * rt->LocalToParent(contentRect), local);
        const int near = placed.Overlaps(inReach) ? 1 : 0;
        // The initial -1 matches neither 0 nor 1, so the first pass tells every cullable child.
        if (near == e.told) continue;
        // Stored before the call, so InReach already gives the new answer inside the callback.
        e.told = near;
        e.cullable->OnViewportReach(near != 0);
    }
    m_passed = true;
    m_lastPosition = content->anchoredPosition;
    m_lastView = viewRect;
    m_lastContentRect = contentRect;
}

} // namespace engine
