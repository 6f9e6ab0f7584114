#pragma once
// The real showroom with the shipped catalogue, the dialogs, the shop, the gallery and the picture screen,
// and the steps to stack any of them over the showroom and come back.
#include "support/ShowroomFixture.h"

#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/screens/gallery/GalleryScene.h"
#include "game/screens/shop/ShopScenes.h"

namespace game::test {

class ScreensFixture : public ShowroomFixture {
protected:
    ScreensFixture()
    {
        RegisterGalleryScenes();
        RegisterShopScenes();
    }

    /// Stacks a screen over the showroom and runs until it is the shown top screen.
    bool Stack(const char* name, Kiln::View::ScreenArgument data = {})
    {
        Kiln::View::Manager::Add(name, std::move(data));
        return t.RunUntil([name] {
            Kiln::View::Controller* top = Kiln::View::Manager::TopController();
            return top && top->SceneName() == name && !Kiln::View::Manager::IsActiveShield() && !Kiln::View::Manager::PendingRecordCount();
        });
    }
    /// An item of the shipped catalogue that a collection unlocks and the player does not own yet.
    static CosmeticItemData LockedItem()
    {
        for (const CosmeticCategoryData& category : SQLDatabaseWrapper::GetCosmeticCategories())
            for (const CosmeticItemData& item : SQLDatabaseWrapper::GetCosmeticItemsByCategory(static_cast<CosmeticCategories>(category.id)))
                if (item.collection_id > 0 && !User::HasItem(item)) return item;
        ADD_FAILURE() << "the catalogue has no locked item";
        return {};
    }
    /// Closes the top screens until the showroom is the top one again.
    void BackToShowroom()
    {
        while (Kiln::View::Manager::stackCount() > 1) {
            const int depth = Kiln::View::Manager::stackCount();
            Kiln::View::Manager::Close();
            ASSERT_TRUE(t.RunUntil([depth] { return Kiln::View::Manager::stackCount() < depth && !Kiln::View::Manager::IsActiveShield(); }));
        }
        t.Frames(2);
    }
};

} // namespace game::test
