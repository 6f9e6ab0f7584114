/*
 * Shows a category on its tab button, with its name as both visible and spoken text and an icon
 * loaded from the category's path, and composes the tab's accessible name from the label and the
 * switcher's state.
 */
#include "game/screens/inventory/InventoryTabButton.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/Const.h"
#include "game/screens/inventory/InventoryItem.h"

#include <string>

namespace game {

void InventoryTabButton::Setup(const CosmeticCategoryData& categoryData)
{
    m_Category = Const::IntToCategory(categoryData.id);
    if (engine::Text* label = textName.Get()) label->text = categoryData.display_name;
    if (auto* spoken = GetComponent<engine::AccessibleLabel>()) spoken->text = categoryData.display_name;
    engine::Image* image = icon.Get();
    // The text is already updated here; a picture from the template or from an earlier Setup is
    // kept.
    if (!image || image->sprite) return;
    engine::ResourceStore& resources = engine::App::Current().resources();
    const std::string path = std::string(Const::PATH_COSMETIC_CATEGORY_ICON_FOLDER) + "/" + categoryData.path;
    // An empty path would name just the folder, so it goes straight to the placeholder.
    image->sprite = categoryData.path.empty() ? nullptr : resources.LoadSprite(path);
    if (image->sprite) {
        image->SetNativeSize();
        return;
    }
    engine::Log::Warning("Category icon {0} not found; the tab shows the placeholder", path);
    image->sprite = resources.LoadSprite(InventoryItem::PLACEHOLDER_SPRITE);
    // The placeholder keeps the authored rect and is fitted into it, unlike a category icon.
    image->preserveAspect = true;
}

std::string InventoryTabButton::AccessibleName() const
{
    std::string name = textName ? textName->text : ToString(m_Category);
    if (const SwitchTabButton* s = switchTabButton.Get(); s && s->isOn()) name += ", selected";
    return name;
}

} // namespace game
