#pragma once
#include "engine/platform/Translation.h"
#include <string_view>

namespace game {

/// Tells the player, once, that something they did could not be written to the device: the one home of
/// "a save failed, say so". It listens to the preference store, so every write counts whoever asked for it
/// (the save data, the settings, the policy and rating flags, the launch count, App at quit or when focus is
/// lost). A change whose write failed stays in memory and goes to disk with the next write that succeeds,
/// or at the clean quit: nothing here retries.
///
/// Once per failing stretch: the first failed write asks for the OK popup TEXT; further failures say
/// nothing until a write has succeeded again. The popup waits for a settled screen (no shield or fade up,
/// a main screen loaded), and counts as told only once the player has answered it: if a screen change takes
/// it away first (the splash replacing itself), it is asked for again over the next screen. A caller that tells the player itself holds a
/// CallerTells around its save (the dress room's Save button, which answers every tap). Main thread.
class SaveFailureNotice {
public:
    static constexpr std::string_view TEXT = engine::TrLater("Your changes could not be saved. The game keeps them and tries again.");

    SaveFailureNotice() = delete;

    /// Starts listening in the running App; later calls in the same App do nothing.
    static void Install();

    /// Held around a save whose failure the caller reports to the player itself: a failure while one is
    /// held counts as told, so the player does not read the same news twice.
    class CallerTells {
    public:
        CallerTells();
        ~CallerTells();
        CallerTells(const CallerTells&) = delete;
        CallerTells& operator=(const CallerTells&) = delete;
    };
};

} // namespace game
