#include "game/doll/MovableDragObject.h"

namespace game {

void MovableDragObject::Setup(const ShowroomCharacterData& /*showroomCharacterData*/) {}

} // namespace game
