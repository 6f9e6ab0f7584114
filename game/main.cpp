// The game's entry point: the launcher runs the engine's frame loop with the game's scenes registered.
#include "engine/launch/Launcher.h"
#include "game/app/GameSetup.h"

int main(int argc, char** argv)
{
    return engine::RunLauncher(argc, argv, &game::RegisterGame);
}
