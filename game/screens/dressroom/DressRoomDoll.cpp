#include "game/screens/dressroom/DressRoomDoll.h"

#include "game/savedata/CharacterData.h"

namespace game {

Kiln::View::ScreenArgument DressRoomDoll::Make(const std::shared_ptr<CharacterData>& doll)
{
    if (!doll) return {};
    return DressRoomDoll{doll->id, {}, {}};
}

Kiln::View::ScreenArgument DressRoomDoll::Make(const std::shared_ptr<CharacterData>& doll, std::vector<int32_t> tryOnItems,
                                               std::string notice)
{
    if (!doll) return {};
    return DressRoomDoll{doll->id, std::move(tryOnItems), std::move(notice)};
}

} // namespace game
