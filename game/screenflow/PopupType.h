#pragma once

namespace game {

/// The button layout of the message dialog "Popup". Values are stable.
enum class PopupType : int {
    OK = 0,       ///< one OK button
    YES_NO = 1,   ///< a YES and a NO button
};

} // namespace game
