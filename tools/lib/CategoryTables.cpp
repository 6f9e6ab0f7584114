/*
 * Fixed tables of category ids, names and orders, with lookups that scan them from the front. Each
 * table is a function-local static, built on its first call and kept until the program ends, so
 * the references and pointers handed out stay usable. The id lists are written by hand beside the
 * main table, so a new category has to be entered in each list it belongs to.
 */
#include "tools/lib/CategoryTables.h"

#include <algorithm>
#include <string>

namespace tools {

const std::vector<CategoryTables::Category>& CategoryTables::All()
{
    // Default slot orders leave gaps so an item's order_in_layer can slip between two slots.
    static const std::vector<Category> categories = {
        {0, "none", -1},          {1, "skin", 20},          {2, "brows", 64},         {3, "eyes", 62},
        {4, "lip", 60},           {5, "face_deco", 66},     {6, "scarf", 50},         {7, "hat", 88},
        {10, "hair_1", 80},       {11, "hair_2", 10},       {20, "tshirt", 34},       {21, "pants", 30},
        {23, "dress", 38},        {24, "coat", 44},         {30, "sock", 24},         {31, "shoe", 26},
        {40, "wing", 5},          {41, "purse", 54},        {50, "background", -1},   {51, "pet", -1},
        {52, "effect", -1},       {61, "foreheadDeco", 71}, {62, "eyesDeco", 70},     {63, "cheeksDeco", 67},
        {64, "lipDeco", 69},      {65, "noseDeco", 68},     {66, "hairDeco", 84},
    };
    return categories;
}

const CategoryTables::Category* CategoryTables::Find(int32_t id)
{
    for (const Category& c : All())
        if (c.id == id)
            return &c;
    return nullptr;
}

const CategoryTables::Category* CategoryTables::FindByName(std::string_view name)
{
    for (const Category& c : All())
        if (name == c.name)
            return &c;
    return nullptr;
}

std::string CategoryTables::NameOf(int32_t id)
{
    if (const Category* c = Find(id))
        return c->name;
    return "category " + std::to_string(id);
}

const std::vector<int32_t>& CategoryTables::AvailableCategoriesInGame()
{
    // Holds exactly the ids whose order in All() is not negative, so it agrees with IsDollSlot;
    // change both together. The order differs from the tabs: 24 comes before 20 here.
    static const std::vector<int32_t> list = {1,  10, 11, 2,  3,  4,  7,  24, 20, 21, 23, 30,
                                              31, 6,  5,  41, 40, 61, 62, 63, 64, 65, 66};
    return list;
}

const std::vector<int32_t>& CategoryTables::CategoryTabsInGame()
{
    static const std::vector<int32_t> list = {1, 10, 11, 2, 3, 4, 7, 20, 21, 23, 24, 30, 31, 6, 5, 41, 40};
    return list;
}

const std::vector<int32_t>& CategoryTables::FaceDecoSubcategories()
{
    static const std::vector<int32_t> list = {5, 61, 62, 63, 64, 65, 66};
    return list;
}

const std::vector<CategoryTables::EmptySlotItem>& CategoryTables::RequiredEmptySlotItems()
{
    // One entry for each dress-room tab except skin (1).
    static const std::vector<EmptySlotItem> list = {
        {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 10},  {9, 11},
        {10, 20}, {11, 21}, {12, 23}, {13, 24}, {14, 30}, {15, 31}, {16, 40}, {17, 41},
    };
    return list;
}

// An unknown id and a category without a slot both give -1, so the result does not tell them
// apart: 50 and 99 return -1, 7 returns 88.
int32_t CategoryTables::DefaultSortingOrder(int32_t category)
{
    const Category* c = Find(category);
    return c ? c->sortingOrder : -1;
}

} // namespace tools
