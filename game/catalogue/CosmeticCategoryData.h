#pragma once
#include "game/catalogue/CosmeticCategories.h"

#include <cstdint>
#include <string>

namespace game {

/// Catalogue row of a category (table CosmeticCategoryData). A fresh copy owned by whoever asked for it;
/// changing it changes the database only through SQLDatabaseWrapper::UpdateData. A NULL text column reads
/// as an empty string.
struct CosmeticCategoryData {
    /// Primary key: the category's CosmeticCategories value.
    int32_t id = 0;
    /// Label of the category's inventory tab button.
    std::string display_name;
    /// Name of the category's picture resources: item atlas "CosmeticsRes/" or "CollectionCosmeticsRes/" +
    /// path, thumbnail atlas "CosmeticsThumbnailRes/" + path, tab icon path inside "CategoriesIcons".
    std::string path;
    /// Carried by the row; the tab order comes from Const::CategoryTabsInGame, not from here.
    int32_t show_priority = 0;

    /// The inventory tab that shows a category's items: face_deco for every face-decoration sub-category
    /// (face_deco included), the category itself for every other value.
    static CosmeticCategories GetSuperCategory(CosmeticCategories category);

    bool operator==(const CosmeticCategoryData&) const = default;
};

} // namespace game
