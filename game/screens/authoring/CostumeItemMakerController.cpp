/*
 * Runs the item maker: it dresses a doll in a scratch record, remembers which slot was last
 * filled, and lets that slot be moved and its place saved. A tap in the inventory panel goes to
 * the doll, whose equip event comes back here and sets the selection that the other methods work
 * on through SelectedDisplay. Each update reads the arrow keys and then the pointer; both move the
 * slot through Nudge, which also refreshes the status text. Moves stay on the stage until
 * SavePosition writes them to the working copy and, if a source folder is set, to its overrides
 * file.
 */
#include "game/screens/authoring/CostumeItemMakerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Translation.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DollDialogs.h"
#include "game/doll/ICosmeticDisplay.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/User.h"
#include "game/screens/authoring/CatalogueSourceFiles.h"
#include "game/screens/inventory/InventoryDisplayControl.h"

#include <fmt/format.h>

namespace game {

namespace {

/// The scratch doll's id: no saved doll has a negative id, so nothing can mistake it for one.
constexpr int32_t SCRATCH_CHARACTER_ID = -1;

bool ShiftHeld(const engine::Input& input)
{
    return input.GetKey(engine::Key::LeftShift) || input.GetKey(engine::Key::RightShift);
}

} // namespace

// Gives the items, sets up the panel, dresses the doll in a new scratch record, then connects the
// two. A missing panel is logged and the rest goes on; a missing doll ends the set-up, and with no
// selection the keys, the drag and the save have nothing to act on.
void CostumeItemMakerController::OnActive(const Kiln::View::ScreenArgument& data)
{
    Controller::OnActive(data);

    InventoryDisplayControl* panel = inventoryControl.Get();
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();

    // Every item is the author's to try: given in memory only (the player's record is never saved here).
    for (CosmeticCategories category : Const::AvailableCategoriesInGame)
        for (const CosmeticItemData& item : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category))
            if (!User::HasItem(item)) User::GiveItem(item.id);

    if (panel) panel->Setup(Const::CategoryTabsInGame, Const::AvailableCategoriesInGame);
    else engine::Log::Error("The item maker has no inventory panel");

    if (!doll) {
        engine::Log::Error("The item maker has no doll");
        return;
    }
    _scratch = std::make_shared<CharacterData>(SCRATCH_CHARACTER_ID);
    doll->Setup(_scratch);

    // The tap goes straight to the doll: no colour panel, no analytics.
    if (panel) {
        panel->onItemClick.Subscribe(doll, &CharacterCosmeticControl::SetItemDisplay).Release();
    }
    // The slot last put on becomes the selected one; an emptied slot leaves the selection alone.
    doll->onItemEquip.Subscribe(this, [this, panelRef = engine::ObjRef<InventoryDisplayControl>(panel)](
                                          engine::Object*, CosmeticCategories category, const CosmeticItemData* item) {
        // The panel is held through an ObjRef, so the handler copes with a panel that has gone
        // while the doll still sends events.
        if (InventoryDisplayControl* p = panelRef.Get()) p->OnItemEquipped(category, item);
        if (!item || item->filename.empty() || item->id <= 0) return;
        // rfind with position 0 tests the start of the name: "0_hat" is skipped, "10_hat" is not.
        if (item->filename.rfind("0_", 0) == 0) return;   // the empty-slot items
        _selected = category;
        ShowStatus();
    }).Release();

    // The handler above is already connected, so equip events sent during the reset reach it. The
    // selection is therefore cleared after the reset, not before.
    doll->ResetAllItems();
    _selected = CosmeticCategories::none;
    ShowStatus();
}

// Looked up afresh on each call rather than stored, so no pointer to a display is kept between
// frames. Callers must handle null.
ICosmeticDisplay* CostumeItemMakerController::SelectedDisplay() const
{
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (!doll || _selected == CosmeticCategories::none) return nullptr;
    return doll->GetCosmeticDisplay(_selected);
}

void CostumeItemMakerController::Nudge(engine::Vec2 delta)
{
    ICosmeticDisplay* display = SelectedDisplay();
    if (!display) return;
    engine::Transform& t = display->transform();
    const engine::Vec3 p = t.localPosition();
    // The delta is in the local space of the display's parent; z is kept.
    t.SetLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
    ShowStatus();
}

// Saves in two steps: the working copy through the display, then the source folder's overrides.
// The first happens even when no folder is set, and the author is then told so.
void CostumeItemMakerController::SavePosition()
{
    ICosmeticDisplay* display = SelectedDisplay();
    if (!display) {
        DollDialogs::ShowNotice(engine::Tr("Put an item on the doll first"));
        return;
    }
    const CosmeticItemData* item = display->GetCosmeticItemData();
    display->SaveData();   // the invalid-id notice, the working copy, the green line
    // Nothing more to say here: SaveData has already shown its notice for an invalid id, and such
    // an id must not reach the overrides file.
    if (!item || item->id <= 0) return;
    const engine::Vec3 place = display->transform().localPosition();
    const std::filesystem::path folder = CatalogueSourceFiles::Folder();
    if (folder.empty()) {
        engine::Log::Warning("{0}", NO_SOURCE_TEXT);
        DollDialogs::ShowNotice(engine::Tr(NO_SOURCE_TEXT));
        return;
    }
    if (CatalogueSourceFiles::WritePositionOverride(folder, item->id, place.x, place.y))
        engine::Log::Info("The place of {0} is kept in {1}", item->filename,
                          (folder / CatalogueSourceFiles::POSITION_OVERRIDES_FILE).string());
    else
        DollDialogs::ShowNotice(engine::Tr("The position could not be written into the catalogue source; see the log"));
}

void CostumeItemMakerController::OnUpdate()
{
    ReadKeys();
    DragSlot();
}

void CostumeItemMakerController::ReadKeys()
{
    engine::Input* input = engine::Input::Find();
    // While the screen is shielded the arrow keys do not move the slot.
    if (!input || Shield()) return;
    const float step = ShiftHeld(*input) ? NUDGE_STEP_LARGE : NUDGE_STEP;
    // Goes through the presses one by one, so two Right presses in one frame move 0.02, or 0.2
    // with Shift.
    for (const engine::KeyPress& press : input->keyPresses()) {
        switch (press.key) {
        case engine::Key::Left: Nudge({-step, 0.0f}); break;
        case engine::Key::Right: Nudge({step, 0.0f}); break;
        case engine::Key::Up: Nudge({0.0f, step}); break;
        case engine::Key::Down: Nudge({0.0f, -step}); break;
        default: break;
        }
    }
}

// Moves the selected slot by the pointer's travel since the last frame, not to the pointer itself,
// so the item does not jump to where it was grabbed. A drag can start anywhere on the stage
// outside the interface.
void CostumeItemMakerController::DragSlot()
{
    engine::Input* input = engine::Input::Find();
    engine::Camera* camera = Camera() ? Camera() : engine::Camera::Main();
    ICosmeticDisplay* display = SelectedDisplay();
    if (!input || !camera || !display) {
        // Ends the drag, so that a display which comes back does not continue from an old pointer
        // position.
        _dragging = false;
        return;
    }
    const engine::Vec2 screen = input->pointerPosition();
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    if (input->GetPointerDown()) {
        engine::EventSystem* events = engine::EventSystem::Find();
        _dragging = !(events && events->IsPointerOverUI(screen));   // a tap on the panel is the panel's
        // The press records the starting point and moves nothing; movement begins with the next
        // frame.
        _dragLastWorld = world;
        return;
    }
    if (!input->GetPointer()) {
        _dragging = false;
        return;
    }
    if (!_dragging) return;
    engine::Transform& t = display->transform();
    engine::Transform* parent = t.parent();
    if (!parent) return;
    // Both points are taken into the parent's space because Nudge works in local units. Under a
    // parent scaled to 0.7, a pointer move of 0.07 world units is a nudge of 0.1.
    const engine::Vec3 from = parent->InverseTransformPoint(_dragLastWorld);
    const engine::Vec3 to = parent->InverseTransformPoint(world);
    _dragLastWorld = world;
    if (from.x == to.x && from.y == to.y) return;
    Nudge({to.x - from.x, to.y - from.y});
}

// Also covers a display without an item, which gets the same hint as no selection. Otherwise the
// text reads like "hat_new (12): x 0.35, y -1.20"; the rounding is for show, and a dragged place
// keeps its finer digits.
void CostumeItemMakerController::ShowStatus()
{
    engine::Text* text = statusText.Get();
    if (!text) return;
    ICosmeticDisplay* display = SelectedDisplay();
    const CosmeticItemData* item = display ? display->GetCosmeticItemData() : nullptr;
    if (!item) {
        text->text = engine::Tr("Tap an item to put it on");
        return;
    }
    const engine::Vec3 p = display->transform().localPosition();
    text->text = fmt::format("{} ({}): x {:.2f}, y {:.2f}", item->filename, item->id, p.x, p.y);
}

} // namespace game
