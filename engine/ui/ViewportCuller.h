#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class GameObject;
class ScrollRect;

/// Implemented by a component on a direct child of a culled scroll view's content (the child's root, the
/// one the layout group places): told when the child comes within reach of the viewport and when it
/// leaves it. A child far from view is expected to hide its parts (keeping its own rectangle, so the
/// layout stays as it is), so it costs nothing per frame.
class IViewportCullable {
public:
    virtual ~IViewportCullable() = default;
    /// Called once the child's place is known (after the first layout pass) and then at every change.
    virtual void OnViewportReach(bool inReach) = 0;
};

/// On the object of a ScrollRect (added after it, so it runs after the scroll view has moved its content
/// this frame): in LateUpdate, works out which direct children of the content lie within `reach` viewports
/// of the viewport, along both axes, and tells those that implement IViewportCullable when that changes.
/// Nothing is computed on a frame where the content's place and size, the viewport and the children are as
/// they were (the children's ids are compared, a few instructions each).
///
/// Positions are those the content's layout group gave the children in the last layout pass, with the
/// content where the scroll view has it now; before the first pass nothing is told. A reach of one viewport
/// means a glide of less than a viewport a frame never shows a child before it was told. Main thread.
class ViewportCuller final : public Component {
public:
    /// Viewports of margin on each side within which a child counts as in reach.
    float reach = 1.0f;

    /// True when `object` is a direct child of the content of a scroll view with a culler: it will be told
    /// its reach (and may wait for that before doing costly work).
    static bool Covers(const GameObject* object);
    /// What the child was last told (true for children not told yet or not cullable).
    bool InReach(const GameObject* child) const;

protected:
    void OnLateUpdate() override;
    /// None: it follows its scroll view, which moves only in frames something else asked for.
    FrameDemand NextFrameDemand() const override { return FrameDemand::None(); }

private:
    struct Entry {
        ObjectId child;
        ObjectId rectId;                      // the child's RectTransform
        ObjectId cullableId;                  // the component implementing IViewportCullable, or none
        IViewportCullable* cullable = nullptr; // valid while cullableId resolves
        int told = -1;                        // -1: not told yet; else the last reach told
    };
    ScrollRect* Scroll() const;
    /// Brings the entries in line with the content's children; true when they changed.
    bool SyncEntries(GameObject& content);

    std::vector<Entry> m_entries;   // one per child of the content, in order
    // What the last pass saw: a frame that matches it changes nothing.
    Vec2 m_lastPosition{};
    Rect m_lastView{};
    Rect m_lastContentRect{};
    bool m_passed = false;
};

} // namespace engine
