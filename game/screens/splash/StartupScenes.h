#pragma once
#include "engine/core/Math.h"

namespace engine {
class App;
class Scene;
struct LaunchArgs;
struct LaunchSetup;
} // namespace engine

namespace game {

/// The game's start-up, as the launcher sees it: the scenes "Main" (the splash) and "Loading" (the loading
/// overlay), the start-up options, and what the start-up sets up once the App exists.
///
/// The game's registration calls, in this order:
///   RegisterStartupScenes();            // with the other scenes, before the first scene loads
///   AddStartupOptions(setup);           // adds --quit-when-interactive to the command line
///   ... in setup.onStart(app, args): StartStartup(app, args);
class StartupScenes {
public:
    /// Registers the builders of "Main" and "Loading" (replacing earlier registrations).
    static void RegisterStartupScenes();
    /// Adds "--quit-when-interactive" (shown by --help).
    static void AddStartupOptions(engine::LaunchSetup& setup);
    /// Once the App, its renderer and input exist: the bars' colour, and the start-up trace (interactive
    /// mark, longest frame with --timings, the run's end with --quit-when-interactive).
    static void StartStartup(engine::App& app, const engine::LaunchArgs& args);

    /// The splash: a fitted world camera over a backdrop that keeps covering the view, a screen canvas with
    /// the splash picture (the game's name is drawn in it) and the display-only loading bar with its
    /// percentage, the root with MainController and the warm-up, and "Services" (the analytics facade's
    /// component; it moves itself to the scene that survives loads).
    static void BuildMainScene(engine::Scene& scene);
    /// The loading overlay: a canvas (given order 98 by the manager) with a full-screen dim that takes every
    /// tap, and a card with a turning spinner and "Loading…" that fade in after a short delay.
    static void BuildLoadingScene(engine::Scene& scene);

    static constexpr const char* QUIT_WHEN_INTERACTIVE_OPTION = "--quit-when-interactive";
    /// The colour of the bars around a view outside 9:21..3:4: the skin's plum ink.
    static constexpr engine::Color BAR_COLOR = engine::Color::FromHex(0x6B4A63);

    // ---- the splash layout, canvas units of the 640 x 1136 reference screen ----
    static constexpr const char* SPLASH_SPRITE = "UI/splash";
    static constexpr engine::Vec2 SPLASH_SIZE{640.0f, 1136.0f};
    /// The bar's band in the splash picture: y 960..1010 from its top, centred, 440 wide.
    static constexpr float BAR_TOP = 960.0f;
    static constexpr float BAR_BOTTOM = 1010.0f;
    static constexpr float BAR_WIDTH = 440.0f;
    /// World units a splash picture pixel takes (the sprite's 100 pixels a unit) and the scale that makes
    /// the 11.36-unit-tall picture cover the reference camera's 12.8-unit view.
    static constexpr float BACKDROP_SCALE = 12.8f / 11.36f;
    /// The world camera: the stages' reference size.
    static constexpr float CAMERA_SIZE = 6.4f;

private:
    StartupScenes() = delete;
};

} // namespace game
