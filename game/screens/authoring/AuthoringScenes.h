#pragma once
#include <string>

namespace engine {
class App;
class Scene;
struct LaunchArgs;
struct LaunchSetup;
} // namespace engine

namespace game {

/// The authoring screens and the `--author` run that opens them.
///
///   poppet --author [--catalogue-source DIR] [--data-dir DIR]
///
/// Development builds only. The run starts at "CostumeItemMaker" instead of "Main", with debug mode on
/// and, unless --data-dir names one, a new temporary data folder, so the player's save data and
/// preference file are never opened.
class AuthoringScenes {
public:
    AuthoringScenes() = delete;

    static constexpr const char* AUTHOR_OPTION = "--author";
    static constexpr const char* CATALOGUE_SOURCE_OPTION = "--catalogue-source";
    static constexpr const char* RELEASE_REFUSAL = "--author is for development builds only";

    /// Registers "CostumeItemMaker" and "AddCosmeticItemDialog". Needs the doll's and the inventory's
    /// templates registered too.
    static void RegisterAuthoringScenes();
    /// Adds --author and --catalogue-source to the command line, and chains a hook onto setup.onArgs that
    /// prepares an --author run (PrepareAuthoringRun). Call after every other onArgs is set.
    static void AddAuthoringOptions(engine::LaunchSetup& setup);
    /// True when the run was started with --author.
    static bool IsAuthoringRun(const engine::LaunchArgs& args);
    /// For an --author run: refuses it (false, `error` set) in a release build; otherwise sets the first scene,
    /// the development flag and, when no --data-dir was given, a new temporary data folder. Other runs
    /// are left as they are (true). --catalogue-source without --author, or naming a missing folder, is refused.
    static bool PrepareAuthoringRun(engine::LaunchArgs& args, bool developmentBuild, std::string& error);
    /// Whether this program was built for development (no NDEBUG).
    static bool IsDevelopmentBuild();
    /// For an --author run, once the App exists (call from onStart instead of the start-up screens and the
    /// ads): debug mode on, the catalogue source folder remembered. Nothing for other runs.
    static void StartAuthoring(engine::App& app, const engine::LaunchArgs& args);

    /// The scenes' authored layouts, for tests and benchmarks.
    static void BuildCostumeItemMakerScene(engine::Scene& scene);
    static void BuildAddCosmeticItemDialogScene(engine::Scene& scene);
};

} // namespace game
