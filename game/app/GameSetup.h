#pragma once

namespace engine { struct LaunchSetup; }

namespace game {

/// Registers the game's scenes, templates and command-line options with the launcher.
void RegisterGame(engine::LaunchSetup& setup);

} // namespace game
