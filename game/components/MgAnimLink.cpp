/*
 * Passes each show or hide, with its immediately flag unchanged, on to the linked MgObjects in
 * list order.
 */
#include "game/components/MgAnimLink.h"

#include "game/components/MgObject.h"

namespace game {

void MgAnimLink::Show(bool immediately)
{
    for (auto& linked : linkedObjects)
        if (MgObject* object = linked.Get()) object->Show(immediately);
}

void MgAnimLink::Hide(bool immediately)
{
    for (auto& linked : linkedObjects)
        if (MgObject* object = linked.Get()) object->Hide(immediately);
}

} // namespace game
