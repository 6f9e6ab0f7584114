/*
 * Finds a category's tab by asking Const whether it is a face-decoration sub-category.
 */
#include "game/catalogue/CosmeticCategoryData.h"

#include "game/catalogue/Const.h"

namespace game {

CosmeticCategories CosmeticCategoryData::GetSuperCategory(CosmeticCategories category)
{
    return Const::IsFaceDecoSubcategory(category) ? CosmeticCategories::face_deco : category;
}

} // namespace game
