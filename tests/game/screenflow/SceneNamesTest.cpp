// The scene names screens open each other by are the names the game registers its scenes under.
#include "game/screenflow/SceneNames.h"

#include "engine/core/SceneManager.h"
#include "engine/launch/Launcher.h"
#include "game/app/GameSetup.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneNames, EachNamesASceneTheGameRegisters)
{
    namespace names = Kiln::View::SceneNames;
    engine::LaunchSetup setup;
    game::RegisterGame(setup);
    const char* const all[] = {
        names::MAIN,         names::LOADING,         names::SHOWROOM,           names::DRESSROOM,
        names::SHARESCREENSHOT, names::COLLECTION_SHOP, names::BUYITEMPOPUP,    names::BUYCOLLECTIONPOPUP,
        names::POPUP,        names::RATEPOPUP,       names::SETTING,            names::POLICYAGREEMENT,
        names::GALLERY,      names::COSTUMEITEMMAKER, names::ADDCOSMETICITEMDIALOG,
    };
    for (const char* name : all) EXPECT_TRUE(engine::SceneManager::IsSceneRegistered(name)) << name;
}

} // namespace
