/*
 * Reduces a doll to its id, so the argument never keeps the record alive.
 */
#include "game/screens/dressroom/DressRoomDoll.h"

#include "game/savedata/CharacterData.h"

namespace game {

Kiln::View::ScreenArgument DressRoomDoll::Make(const std::shared_ptr<CharacterData>& doll)
{
    if (!doll) return {};
    return DressRoomDoll{doll->id};
}

} // namespace game
