#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "game/catalogue/CosmeticCategories.h"
#include "game/catalogue/CosmeticCategoryData.h"
#include "game/screens/inventory/SwitchTabButton.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

/// One button of the inventory's tab strip: the category's icon and short name. Its tap reaches both
/// OnClick (the category report) and its SwitchTabButton's OnClick (the page switch): two independent
/// listeners of the same tap, wired by the template.
class InventoryTabButton final : public engine::Component {
public:
    /// Category icon; a picture already set by the template stays.
    engine::ObjRef<engine::Image> icon;
    engine::ObjRef<engine::Text> textName;
    /// The tab-switcher button on the same object.
    engine::ObjRef<SwitchTabButton> switchTabButton;
    /// The button the player taps. May be empty.
    engine::ObjRef<engine::Button> button;
    /// Raised by OnClick with (this button, its category).
    engine::Event<CosmeticCategories> onClick;

    /// Category, name, and (when the template set none) the icon "CategoriesIcons/<path>" at its native size.
    /// A missing icon draws the skin's placeholder.
    void Setup(const CosmeticCategoryData& categoryData);
    /// The tap handler: raises onClick.
    void OnClick() { onClick.Raise(this, m_Category); }

    CosmeticCategories category() const { return m_Category; }
    /// The tab's name, and ", selected" while its page shows.
    std::string AccessibleName() const;

private:
    CosmeticCategories m_Category = CosmeticCategories::none;
};

} // namespace game
