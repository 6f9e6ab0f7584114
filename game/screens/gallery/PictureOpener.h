#pragma once
#include "engine/core/Component.h"
#include "engine/platform/Translation.h"
#include "game/screens/gallery/PictureRecipes.h"

#include <filesystem>
#include <string_view>

namespace engine {
struct LaunchArgs;
struct LaunchSetup;
} // namespace engine

namespace game {

/// Opens pictures as dolls on the showroom: files asked for with Request (`poppet --open FILE`, the
/// gallery's "Make this doll again") and files dropped on the window wait until the showroom is the top
/// screen with nothing under way, then are read on the job runner one at a time. A picture with a recipe
/// makes its dolls (PictureRecipes::Make): a doll picture opens its new doll in the dress room, trying on
/// what the player has not unlocked; a stage picture, once the player agrees to set the stage when dolls
/// stand on it, loads the showroom again to show them. Either says what was made. Any other file gets a
/// clear "Popup" message and changes nothing. Lives on the showroom's root; the queue lives in the
/// App, so it outlasts the screen. Main thread.
class PictureOpener final : public engine::Component {
public:
    static constexpr std::string_view REPLACE_STAGE_QUESTION =
        engine::TrLater("Set the stage as in the picture? The dolls on the stage now stay in your saved dolls.");

    /// `poppet --open FILE`: open a picture once the showroom is up.
    static constexpr const char* OPEN_OPTION = "--open";
    static void AddLaunchOption(engine::LaunchSetup& setup);
    /// Queues the --open file of the run, if any.
    static void RequestFromArgs(const engine::LaunchArgs& args);

    /// Queues a file to open.
    static void Request(std::filesystem::path file);
    /// Files queued, being read or waiting for the player's answer.
    static bool IsBusy();

protected:
    void OnUpdate() override;
    /// The next frame while a picture waits to be opened or told about; job results and dropped files wake the
    /// loop by themselves.
    engine::FrameDemand NextFrameDemand() const override;

private:
    bool HostIsReady() const;
    void OnRead(PictureRecipes::Opened opened);
    static void Apply(const PictureRecipe& recipe);
};

} // namespace game
