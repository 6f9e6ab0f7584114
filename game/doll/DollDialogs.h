#pragma once
#include <functional>
#include <string>

namespace game {

/// The doll's questions and notices to the player, through the game's message dialog "Popup" (stacked
/// with the screen manager; the dialog is answered after it has closed). Main thread only.
class DollDialogs {
public:
    /// An OK dialog with `text`.
    static void ShowNotice(std::string text);
    /// A YES/NO dialog with `question`; `onYes` runs after the dialog has closed through YES (may be empty).
    static void Ask(std::string question, std::function<void()> onYes);
};

} // namespace game
