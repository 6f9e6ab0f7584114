#pragma once
#include "game/screenflow/ScreenArgument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct CharacterData;

/// The dress room's argument: a handle to one doll inside the save record, by its id. The screen looks the
/// doll up in User::data() when it opens, so it always dresses the very record the save data holds. Made
/// only by Make, which the showroom's create and edit buttons and the dress room's reload use; any other
/// argument (or a handle to a doll the save data no longer has) makes the screen create a new doll.
struct DressRoomDoll {
    int32_t characterID = -1;
    /// Items to try on as the screen opens (a doll made from a picture, with items not unlocked yet).
    std::vector<int32_t> tryOnItems;
    /// Told in a "Popup" once the screen is shown, when not empty.
    std::string notice;

    /// The argument that opens the dress room on `doll`; an empty argument (a new doll) for null.
    static Kiln::View::ScreenArgument Make(const std::shared_ptr<CharacterData>& doll);
    /// The same, trying `tryOnItems` on and then telling `notice`.
    static Kiln::View::ScreenArgument Make(const std::shared_ptr<CharacterData>& doll, std::vector<int32_t> tryOnItems,
                                           std::string notice);
};

} // namespace game
