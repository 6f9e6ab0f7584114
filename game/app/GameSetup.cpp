// The game's registration with the launcher: every scene and resource template of the game, its command-line
// options, and what a run sets up once the App (with its renderer, input and audio) exists.
#include "game/app/GameSetup.h"

#include "engine/core/App.h"
#include "engine/launch/Launcher.h"
#include "game/ads/AdsLaunch.h"
#include "game/app/GameProbe.h"
#include "engine/platform/AppServices.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/DataService.h"
#include "game/catalogue/GameDatabase.h"
#include "game/doll/DollTemplates.h"
#include "game/pictures/PictureLoader.h"
#include "game/screenflow/ManagerObject.h"
#include "game/screens/authoring/AuthoringScenes.h"
#include "game/screens/dialogs/DialogScenes.h"
#include "game/screens/dialogs/SaveFailureNotice.h"
#include "game/screens/dressroom/DressRoomScene.h"
#include "game/screens/gallery/GalleryScene.h"
#include "game/screens/gallery/PictureOpener.h"
#include "game/screens/inventory/InventoryTemplates.h"
#include "game/screens/sharescreenshot/ShareScreenshotScene.h"
#include "game/screens/shop/ShopScenes.h"
#include "game/screens/showroom/ShowroomScene.h"
#include "game/screens/splash/StartupScenes.h"

namespace game {

namespace {
constexpr const char* GAME_TITLE = "Poppet";
} // namespace

void RegisterGame(engine::LaunchSetup& setup)
{
    setup.title = GAME_TITLE;

    // Host objects created on first use (framework, catalogue, pictures, ads).
    Kiln::View::ManagerObject::RegisterDefaultTemplate();
    GameDatabase::RegisterTemplate();
    PictureLoader::RegisterTemplate();
    Quorvane::AdsMediation::RegisterAdsTemplates();

    // The doll, its colour panel and the showroom's effects; the inventory panel's parts.
    RegisterDollTemplates();
    RegisterInventoryTemplates();

    // Screens: the splash ("Main") and the loading overlay first, then every screen of the game.
    StartupScenes::RegisterStartupScenes();
    RegisterDialogScenes();
    RegisterShowroomScenes();
    RegisterShopScenes();
    RegisterShareScenes();
    RegisterDressRoomScenes();
    RegisterGalleryScenes();
    // The catalogue authors' tools, reached only with --author in a development build.
    AuthoringScenes::RegisterAuthoringScenes();

    StartupScenes::AddStartupOptions(setup);
    Quorvane::AdsMediation::RegisterAdsLaunchOptions(setup);
    AuthoringScenes::AddAuthoringOptions(setup);
    PictureOpener::AddLaunchOption(setup);
    // A missing or damaged catalogue would make a silent, empty game (no items, an invisible doll that can
    // still be saved over the player's dolls): the run stops before anything is written, saying what to do.
    setup.checkFiles = [](const engine::AppServices& folders, const engine::LaunchArgs& args) -> std::string {
        if (AuthoringScenes::IsAuthoringRun(args)) return {};   // builds its own scratch catalogue
        return DataService::CheckPackagedCatalogue(folders.packageFolder(), GameDatabase::databaseName);
    };
    // With --probe, the probe file also says which screens are up, the shield, ads and opened addresses.
    setup.probeWriters.push_back(WriteGameProbe);

    setup.onStart = [](engine::App& app, const engine::LaunchArgs& args) {
        SaveFailureNotice::Install();   // before anything writes: a first start on a read-only folder is told too
        // A thumbnail sheet is decoded when its tab is first shown (or ahead, by ScreenPrefetch::ThumbnailSheet):
        // the dress room opened from the showroom otherwise held all two dozen sheets beside the showroom's
        // pictures, about 20 MiB of the peak in a window.
        app.resources().ReadAtlasPicturesOnUse(Const::PATH_COSMETIC_THUMBNAIL_FOLDER);
        if (AuthoringScenes::IsAuthoringRun(args)) {
            // An authoring run opens the item maker on scratch data: no ads, no splash.
            AuthoringScenes::StartAuthoring(app, args);
            return;
        }
        Quorvane::AdsMediation::StartAds(app, args);
        StartupScenes::StartStartup(app, args);
        PictureOpener::RequestFromArgs(args);
    };
}

} // namespace game
