/*
 * Builds the dress room's argument for a doll and keeps, by doll id, the items waiting to be tried
 * on. HoldTryOns fills that map, HeldTryOns copies from it, and Make moves the doll's entry into
 * the argument, so held items reach one argument only.
 */
#include "game/screens/dressroom/DressRoomDoll.h"

#include "engine/core/App.h"
#include "game/savedata/CharacterData.h"

#include <map>
#include <utility>

namespace game {

namespace {

// Items held for saved dolls until they are opened, by doll id; in the App's slots, so a test's new App
// starts with none.
struct HeldTryOnItems {
    std::map<int32_t, std::vector<int32_t>> byDoll;
};

HeldTryOnItems& Held() { return engine::App::Current().Slot<HeldTryOnItems>(); }

// Erases the entry as it hands the list over: a second call for the same doll returns an empty
// list.
std::vector<int32_t> TakeHeld(int32_t dollId)
{
    auto& byDoll = Held().byDoll;
    auto it = byDoll.find(dollId);
    if (it == byDoll.end()) return {};
    std::vector<int32_t> items = std::move(it->second);
    byDoll.erase(it);
    return items;
}

} // namespace

Kiln::View::ScreenArgument DressRoomDoll::Make(const std::shared_ptr<CharacterData>& doll)
{
    return Make(doll, {}, {});
}

Kiln::View::ScreenArgument DressRoomDoll::Make(const std::shared_ptr<CharacterData>& doll, std::vector<int32_t> tryOnItems,
                                               std::string notice)
{
    if (!doll) return {};
    std::vector<int32_t> held = TakeHeld(doll->id);
    // Held items follow the caller's and duplicates stay: {5} with {5, 7} held gives {5, 5, 7}.
    tryOnItems.insert(tryOnItems.end(), held.begin(), held.end());
    return DressRoomDoll{doll->id, std::move(tryOnItems), std::move(notice)};
}

void DressRoomDoll::HoldTryOns(int32_t dollId, std::vector<int32_t> items)
{
    // Erasing here means an entry in the map is never an empty list.
    if (items.empty()) Held().byDoll.erase(dollId);
    else Held().byDoll[dollId] = std::move(items);
}

std::vector<int32_t> DressRoomDoll::HeldTryOns(int32_t dollId)
{
    const auto& byDoll = Held().byDoll;
    auto it = byDoll.find(dollId);
    return it == byDoll.end() ? std::vector<int32_t>{} : it->second;
}

} // namespace game
