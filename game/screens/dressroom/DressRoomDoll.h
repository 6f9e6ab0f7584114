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

    /// The argument that opens the dress room on `doll`; an empty argument (a new doll) for null. It takes
    /// the items held for the doll (HoldTryOns), which the dress room then tries on.
    static Kiln::View::ScreenArgument Make(const std::shared_ptr<CharacterData>& doll);
    /// The same, trying `tryOnItems` (and the items held for the doll) on and then telling `notice`.
    static Kiln::View::ScreenArgument Make(const std::shared_ptr<CharacterData>& doll, std::vector<int32_t> tryOnItems,
                                           std::string notice);

    /// Holds items for a saved doll until it is next opened in the dress room, where they are tried on: the
    /// dolls a stage picture makes go to the stage, not to the dress room, with their items not unlocked yet
    /// waiting here. Held for this run only and never in the save data, so a tried-on item is never stored
    /// as worn or owned, whatever the player saves in between. Replaces what was held for the doll; an
    /// empty list lets it go. Main thread.
    static void HoldTryOns(int32_t dollId, std::vector<int32_t> items);
    /// The items held for `dollId`, in the order given (empty when none).
    static std::vector<int32_t> HeldTryOns(int32_t dollId);
};

} // namespace game
