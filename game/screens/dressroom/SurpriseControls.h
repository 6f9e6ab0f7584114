#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "game/catalogue/CosmeticCategories.h"

#include <map>
#include <set>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace game {

class InventoryDisplayControl;

/// The dress room's "Surprise me" button and the small padlock in the corner of every inventory tab that
/// keeps that tab's slots out of a surprise look. Lives on the button; the locks are children of the tab
/// buttons, so they scroll with the tab strip. A lock is only remembered for the visit of the screen.
/// Main thread.
class SurpriseControls final : public engine::Component {
public:
    static constexpr const char* BUTTON_LABEL = engine::TrLater("Surprise me");
    /// The padlock's look: full while locked, faint while open.
    static constexpr float OPEN_LOCK_ALPHA = 0.35f;

    /// Builds the button under `canvas`, its right edge at the screen's right, its bottom `bottom` canvas units
    /// above the screen's bottom. Its owner subscribes to `button`'s onClick.
    static SurpriseControls* Build(engine::GameObject* canvas, float bottom);

    /// Puts a padlock on each of the panel's tab buttons (after the panel's Setup). Again: the old ones stay.
    void AttachLocks(InventoryDisplayControl& panel);

    bool IsLocked(CosmeticCategories tab) const { return m_locked.count(tab) > 0; }
    void SetLocked(CosmeticCategories tab, bool locked);
    void ToggleLock(CosmeticCategories tab) { SetLocked(tab, !IsLocked(tab)); }
    const std::set<CosmeticCategories>& lockedTabs() const { return m_locked; }

    /// The padlock of a tab (null before AttachLocks or for a tab without one).
    engine::Button* LockButton(CosmeticCategories tab) const;
    engine::ObjRef<engine::Button> button;

private:
    void RefreshLook(CosmeticCategories tab);

    std::set<CosmeticCategories> m_locked;
    std::map<CosmeticCategories, engine::ObjRef<engine::Button>> m_lockButtons;
    std::map<CosmeticCategories, engine::ObjRef<engine::Image>> m_lockImages;
    std::map<CosmeticCategories, std::string> m_tabNames;   // for the padlocks' spoken labels
};

} // namespace game
