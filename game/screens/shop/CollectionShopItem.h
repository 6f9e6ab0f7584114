#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "game/catalogue/CollectionData.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

/// One entry of the collection shop's strip: the collection's picture and name, and a padlock while it is
/// locked. Not selected, a soft wash covers it; selected, the wash goes and a frame marks it (the selection
/// is told by shape too). A tap raises onClick and selects the entry.
class CollectionShopItem final : public engine::Component {
public:
    /// The collection's picture; the template's placeholder stays until the picture arrives.
    engine::ObjRef<engine::Image> icon;
    /// Shown while the entry is not selected.
    engine::ObjRef<engine::Image> coverUnselected;
    /// Shown while the entry is selected. May be empty.
    engine::ObjRef<engine::Image> selectedFrame;
    /// Shown while the collection is locked.
    engine::ObjRef<engine::Image> lockIcon;
    engine::ObjRef<engine::Text> textName;
    engine::ObjRef<engine::Button> button;
    /// Raised by OnClick with (this entry, its collection).
    engine::Event<const CollectionData&> onClick;

    /// Keeps the collection, asks for its picture, and shows its lock state.
    void Setup(const CollectionData& collectionData);
    /// The tap handler: raises onClick, then selects the entry.
    void OnClick();
    void ToggleSelected(bool isSelected);
    /// The padlock shows exactly while the collection is locked.
    void Refresh();

    const CollectionData& collectionData() const { return m_CollectionData; }
    bool isSelected() const { return m_Selected; }
    bool isLockShown() const;
    /// The entry's state in words: "locked, 1 of 2 videos" (ads watched of those asked) while locked, then
    /// "selected" while selected; "" for neither. The entry's AccessibleLabel reads it each time it is read.
    std::string StateWords() const;
    /// The collection's name, then StateWords after a comma ("Beach Day, locked, 1 of 2 videos").
    std::string AccessibleName() const;

private:
    CollectionData m_CollectionData;
    bool m_Selected = false;
};

} // namespace game
