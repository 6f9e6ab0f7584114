/*
 * Keeps two parallel lists in step, the placements in the save data and the doll objects on the
 * stage, both ordered back to front, so that a position in either gives the drawing order.
 * BuildScreen fills the stage from the save data once; after that, taps, keys and popup answers
 * change both lists together and renumber the layers. Pose changes and removals also go to a
 * history that Undo and Redo replay through the same methods. Doll objects are held by references
 * that may turn null, so the lists are pruned before positions in them are used. A leaving flag
 * and a capturing flag shut out input that would clash with a scene change or a screenshot.
 */
#include "game/screens/showroom/ShowroomController.h"

#include "game/screens/dressroom/DressRoomDoll.h"
#include "game/screens/dressroom/DressRoomScene.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/gestures/FingerSelectable.h"
#include "engine/gestures/Fingers.h"
#include "engine/gestures/SelectByFinger.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/platform/Translation.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyModifiers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ViewportCuller.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/DraggableScript.h"
#include "game/doll/GenericCosmeticDisplay.h"
#include "game/doll/ObjectCosmeticDisplay.h"
#include "game/savedata/ShowroomState.h"
#include "game/savedata/User.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/gallery/PictureRecipes.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/sharescreenshot/ShareScript.h"
#include "game/screens/showroom/CharacterSaveDisplay.h"
#include "game/screens/showroom/ShowroomLayers.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <array>
#include <set>

namespace game {

using Kiln::View::Manager;
namespace Ads = Quorvane::AdsMediation;

namespace {
// The panel is set up with this list and SetupInventory walks it to restore the saved slots. A
// category added here also needs a branch in SetupInventory and in OnItemClick, which tell just
// background and effect apart.
constexpr std::array<CosmeticCategories, 2> SHOWROOM_CATEGORIES = {CosmeticCategories::background, CosmeticCategories::effect};

// Reads the keys as held at this moment, not as events. Without an input object it answers false,
// so plain dragging still works.
bool IsShiftOrCtrlHeld()
{
    const engine::Input* input = engine::Input::Find();
    return input && (input->GetKey(engine::Key::LeftShift) || input->GetKey(engine::Key::RightShift) ||
                     input->GetKey(engine::Key::LeftCtrl) || input->GetKey(engine::Key::RightCtrl));
}
} // namespace

// ---- lifecycle ----

void ShowroomController::OnActive(const Kiln::View::ScreenArgument& data)
{
    Controller::OnActive(data);
    // The previous screen's pictures: nothing on this screen holds them any more.
    engine::App::Current().resources().UnloadUnused();
}

void ShowroomController::OnShown()
{
    Controller::OnShown();
    // The missing preference reads as 0, so the policy screen is added at each showing until the
    // stored value is 1.
    if (engine::App::Current().prefs().GetInt(PREF_HAS_ACCEPTED_POLICY, 0) != 1) Manager::Add(POLICY_SCENE_NAME);
    if (Ads::AdsManager* ads = Ads::AdsManager::instance())
        ads->ShowBanner(Ads::AdPlacement::Banner, Ads::BannerTransform(Ads::AdPosition::Top));
    FirebaseManager::LogScreenView(SHOWROOM_SCENE_NAME, SCREEN_CLASS);
    // The player looks at the stage now: the dress room's first pictures decode on the resource workers,
    // so its first opening finds them ready.
    if (engine::SceneManager::IsSceneRegistered(DRESSROOM_SCENE_NAME)) PrefetchDressRoom();
    FirebaseManager::LogEvent(std::string(SHOWROOM_SCENE_NAME) + "_Show");
}

void ShowroomController::OnReFocus()
{
    Controller::OnReFocus();
    // The banner has to be asked for again here because CoCapturePicture hides it before taking a
    // picture.
    if (Ads::AdsManager* ads = Ads::AdsManager::instance())
        ads->ShowBanner(Ads::AdPlacement::Banner, Ads::BannerTransform(Ads::AdPosition::Top));
    FirebaseManager::LogScreenView(SHOWROOM_SCENE_NAME, SCREEN_CLASS);
}

void ShowroomController::OnEnable()
{
    // The selection follows every finger that goes down; SelectByFinger leaves fingers the UI took alone.
    m_fingerDownSubscription = engine::Fingers::Current().onFingerDown.Subscribe(this, [this](engine::Finger& finger) {
        if (engine::SelectByFinger* selector = fingerSelector.Get()) selector->SelectFinger(finger);
    });
}

void ShowroomController::OnDisable()
{
    // This connection is kept in a member, unlike the doll and card subscriptions, so that it can
    // end here. OnEnable makes a new one, and without the disconnect a second enabling could leave
    // two handlers for one finger.
    m_fingerDownSubscription.Disconnect();
}

void ShowroomController::OnStart()
{
    BuildScreen();
}

// Destroyed dolls are dropped first, then keys run, since they may remove or add dolls. The free
// area is worked out after that and handed to the dolls that remain, so a doll brought back by
// undo gets its limits in the same frame.
void ShowroomController::OnUpdate()
{
    PruneDestroyed();
    HandleKeys();
    if (engine::GameObject* callout = firstDollCallout.Get()) {
        const bool firstDoll = User::data().characterSaves.empty();
        // SetActive is called just when the state has to change, not in each frame.
        if (callout->activeSelf() != firstDoll) callout->SetActive(firstDoll);
    }
    const engine::Rect area = FreeStageArea();
    const std::vector<engine::Rect> obstacles = StageObstacles();
    for (const auto& r : showroomCharacters)
        if (ShowroomCharacter* doll = r.Get()) {
            doll->controlArea = area;
            doll->controlObstacles = obstacles;
        }
}

// Turns two opposite screen corners of each button into world points and builds a rectangle from
// them. Buttons without a layout yet (frame stamp 0) or hidden ones are left out, as they cover
// nothing. Without a camera the list is empty, which means no obstacles.
std::vector<engine::Rect> ShowroomController::StageObstacles() const
{
    std::vector<engine::Rect> out;
    const engine::Camera* camera = Camera();
    if (!camera) return out;
    for (const auto& ref : bottomButtons) {
        const engine::RectTransform* button = ref.Get();
        if (!button || button->frameStamp() == 0 || !button->gameObject()->activeInHierarchy()) continue;
        const engine::Rect r = button->frameScreenRect();
        const engine::Vec3 low = camera->ScreenToWorldPoint({r.x, r.y, 0.0f});
        const engine::Vec3 high = camera->ScreenToWorldPoint({r.xMax(), r.yMax(), 0.0f});
        out.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
    }
    return out;
}

// Screen y grows upwards here, so the top limit is the lowest bottom edge among the top buttons,
// and the bottom limit is the upper edge of the card strip. With a view from 0 to 1920, top
// buttons starting at 1780 and 1800 and a strip ending at 300, the free band runs from 300 to 1780
// before it is turned into world units.
engine::Rect ShowroomController::FreeStageArea() const
{
    const engine::Camera* camera = Camera();
    const engine::RectTransform* strip = cardStrip.Get();
    if (!camera || !strip || strip->frameStamp() == 0) return {};
    const engine::Rect view = camera->pixelRect();
    float top = view.yMax();
    for (const auto& ref : topButtons)
        if (const engine::RectTransform* button = ref.Get(); button && button->frameStamp() != 0)
            top = std::min(top, button->frameScreenRect().y);
    // The view's own lower edge is the floor, so a strip lying partly or wholly below the view
    // cannot push the area out of sight.
    const float bottom = std::max(view.y, strip->frameScreenRect().yMax());
    // Buttons and strip may meet or overlap in a very low window; an empty rectangle is returned
    // then instead of one with a negative height.
    if (top <= bottom) return {};
    const engine::Vec3 low = camera->ScreenToWorldPoint({view.x, bottom, 0.0f});
    const engine::Vec3 high = camera->ScreenToWorldPoint({view.xMax(), top, 0.0f});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// ---- the build ----

void ShowroomController::BuildScreen()
{
    // A second call must not add the cards again or subscribe to them twice.
    if (m_built) return;
    m_built = true;
    UserData& data = User::data();

    // 1. Cards, in the order of the saved-doll map (ascending id: creation order). The cards far from the
    // strip's view hide their parts and wait with their previews (a thousand saved dolls opened in 1.4 s).
    if (savedCharactersContainer)
        if (auto* scroll = savedCharactersContainer->GetComponentInParent<engine::ScrollRect>();
            scroll && !scroll->GetComponent<engine::ViewportCuller>())
            scroll->gameObject()->AddComponent<engine::ViewportCuller>();
    // The map is keyed by the id written as decimal text; entries without a doll get no card.
    if (savedCharactersContainer)
        for (const auto& [key, doll] : data.characterSaves) {
            if (!doll) continue;
            engine::GameObject* object = engine::GameObject::Instantiate(saveDisplayTemplate, savedCharactersContainer->gameObject());
            auto* card = object ? object->GetComponent<CharacterSaveDisplay>() : nullptr;
            if (!card) {
                engine::Log::Error("Card template {0} has no CharacterSaveDisplay", saveDisplayTemplate);
                // The cards share one template, so a failure here would repeat for each remaining
                // doll; the loop stops after one log line.
                break;
            }
            // The card holds a reference that can turn null instead of a bare pointer, so it
            // refuses to act once the controller is gone as well as once it is leaving.
            card->canAct = [ref = engine::ObjRef<ShowroomController>(this)] { return ref && !ref->m_leaving; };
            card->Setup(doll);
            card->onAddToDisplay.Subscribe(this, [this](engine::Object* sender, std::shared_ptr<CharacterData> doll) {
                AddCharacterToDisplay(sender, std::move(doll));
            }).Release();
            card->onEditCharacter.Subscribe(this, [this](engine::Object*, std::shared_ptr<CharacterData> doll) {
                if (doll && !m_leaving) LeaveTo(std::move(doll));
            }).Release();
        }

    // 2. Placements of dolls that no longer exist: logged once per id, then removed (in memory only).
    ShowroomState& state = GetShowroomState();
    // Ids are gathered first and deleted after the loop, so the list is not changed while it is
    // being walked. With placements of dolls 4, 9 and 9 and just 4 saved, 9 is logged once and
    // listed once.
    std::vector<int32_t> missing;
    std::set<int32_t> seen;
    for (const auto& placement : state.charactersInScene) {
        const int32_t id = placement->characterDataId;
        if (seen.count(id)) continue;
        if (data.characterSaves.count(std::to_string(id))) continue;
        seen.insert(id);
        missing.push_back(id);
        engine::Log::Warning("Character {0} does not exist in data", id);
    }
    for (int32_t id : missing) User::DeleteShowroomCharacter(id);

    // 3-4. The placed dolls, back to front.
    showroomCharacters.clear();
    showroomCharacters.reserve(state.charactersInScene.size());
    const auto placements = state.charactersInScene;   // copy: placing never changes the list, but be safe
    // at() throws for an unknown key, so this line depends on the clean-up above having removed
    // the placements whose doll is missing. Keep the two steps in this order.
    for (const auto& placement : placements) AddCharacterToDisplay(placement, data.characterSaves.at(std::to_string(placement->characterDataId)));
    // The clean-up leaves gaps in the orders; consecutive ones keep the next doll from a card off them.
    UpdateShowroomCharactersLayerOrder();

    // 5-6.
    SetupInventory();
    engine::AudioManager::Get().PlayMusic(Const::BGM_MAIN, 1.0f);
}

// Makes the stage object for a placement that is already in the save data; it does not touch the
// placement list itself. The new doll goes to the end of showroomCharacters, which is the front. A
// caller that wants it elsewhere, as Undo does, has to move it afterwards.
ShowroomCharacter* ShowroomController::AddCharacterToDisplay(std::shared_ptr<ShowroomCharacterData> showroomCharData,
                                                             std::shared_ptr<CharacterData> characterData)
{
    if (!showroomCharData) return nullptr;
    engine::GameObject* object =
        engine::GameObject::Instantiate(showroomCharTemplate, showroomCharContainer.Get(), showroomCharData->GetPosition());
    auto* doll = object ? object->GetComponent<ShowroomCharacter>() : nullptr;
    if (!doll) {
        engine::Log::Error("Placed-doll template {0} has no ShowroomCharacter", showroomCharTemplate);
        // An object made from a template without the needed component would stay on the stage with
        // nothing in the list to remove it.
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->transform().SetRotation(showroomCharData->rotation);
    if (DraggableScript* drag = doll->GetDraggableScript()) {
        // The rectangle is copied into the handler, so the check does not reach back to the
        // controller. A later change of stageRect does not affect dolls already placed.
        const engine::Rect stage = stageRect;
        drag->onReleaseIsValid = [stage](DraggableScript* sender) {
            auto* placed = sender->GetComponent<ShowroomCharacter>();
            // An object that carries no ShowroomCharacter has no centre to test, so its release
            // counts as valid.
            return !placed || stage.Contains(placed->WorldCentre());
        };
        // A Shift or Ctrl mouse drag scales or turns the doll: it must not also move it.
        drag->onMouseDownIsPossible = [](DraggableScript*) { return !IsShiftOrCtrlHeld(); };
    }
    doll->Setup(showroomCharData, std::move(characterData));
    doll->onSelect.Subscribe(this, &ShowroomController::OnCharacterSelect).Release();
    doll->onRemove.Subscribe(this, &ShowroomController::OnRemovingCharacter).Release();
    // Turns a saved pose into an undo step, with the old pose from the event and the new one read
    // from the doll. Saves made while Undo or Redo replay a step are skipped; recording them would
    // turn the replay itself into a new step. The doll is held by reference because it may be
    // destroyed before the handler runs.
    doll->onPoseSaved.Subscribe(this, [this, ref = engine::ObjRef<ShowroomCharacter>(doll)](engine::Object*, ShowroomCharacter::Pose before) {
        ShowroomCharacter* d = ref.Get();
        if (!d || m_applyingHistory || !d->showroomCharData) return;
        ShowroomHistory::Step step;
        step.kind = ShowroomHistory::Step::Kind::Pose;
        step.placement = d->showroomCharData;
        step.before = before;
        step.after = d->SavedPose();
        m_history.Push(std::move(step));
    }).Release();
    showroomCharacters.emplace_back(doll);
    return doll;
}

// Handles a card tap: the save data gets its placement first, then the stage object is built
// around that same shared placement. If the object cannot be made, the current selection stays as
// it was.
void ShowroomController::AddCharacterToDisplay(engine::Object*, std::shared_ptr<CharacterData> characterData)
{
    if (!characterData || m_leaving) return;
    std::shared_ptr<ShowroomCharacterData> placement = User::AddShowroomCharacter(characterData->id);
    if (!AddCharacterToDisplay(std::move(placement), std::move(characterData))) return;
    // The new doll arrives in front of the others: the selected one's controls would float over it and
    // take taps meant for it, so the selection ends here (the next tap on a doll starts one).
    if (engine::SelectByFinger* selector = fingerSelector.Get()) selector->Deselect();
}

// Brings the selected doll to the front by moving it to the end of both lists. Selecting B in A,
// B, C, D gives A, C, D, B; the others keep their relative order. Both lists must turn the same
// way, or the dolls would be stacked differently after the next build.
void ShowroomController::OnCharacterSelect(engine::Object* sender)
{
    auto* doll = dynamic_cast<ShowroomCharacter*>(sender);
    if (!doll || !doll->showroomCharData) return;
    PruneDestroyed();
    auto it = std::find_if(showroomCharacters.begin(), showroomCharacters.end(), [doll](const auto& r) { return r.Get() == doll; });
    if (it == showroomCharacters.end()) return;
    std::rotate(it, it + 1, showroomCharacters.end());
    auto& list = GetShowroomState().charactersInScene;
    // Placements are compared by shared pointer, not by doll id, since the same doll can stand on
    // the stage more than once.
    auto placement = std::find(list.begin(), list.end(), doll->showroomCharData);
    if (placement != list.end()) std::rotate(placement, placement + 1, list.end());
    UpdateShowroomCharactersLayerOrder();
}

// Gives the dolls the orders 0, 1, 2 and so on, from the back. Pruning first keeps destroyed
// entries from leaving holes in the numbering.
void ShowroomController::UpdateShowroomCharactersLayerOrder()
{
    PruneDestroyed();
    for (size_t i = 0; i < showroomCharacters.size(); ++i)
        if (ShowroomCharacter* doll = showroomCharacters[i].Get()) doll->SetLayerOrder(static_cast<int32_t>(i));
}

void ShowroomController::OnRemovingCharacter(engine::Object* sender, std::shared_ptr<ShowroomCharacterData>)
{
    RemoveCharacter(dynamic_cast<ShowroomCharacter*>(sender), true);
}

// Shared by the remove button, the Delete key and Redo. It unlinks the doll from both lists,
// records the step while the doll can still be read, then destroys the object, renumbers the rest
// and saves.
void ShowroomController::RemoveCharacter(ShowroomCharacter* doll, bool record)
{
    if (!doll || !doll->showroomCharData) return;
    // This copy keeps the placement alive after the list lets go of it, so the history step can
    // hold on to it.
    std::shared_ptr<ShowroomCharacterData> placement = doll->showroomCharData;
    auto& list = GetShowroomState().charactersInScene;
    auto it = std::find(list.begin(), list.end(), placement);
    // The position is taken before the erase, because Undo needs it to put the doll back between
    // the same neighbours. A placement not found in the list gets the end position.
    const size_t index = it == list.end() ? list.size() : static_cast<size_t>(it - list.begin());
    if (it != list.end()) list.erase(it);
    showroomCharacters.erase(std::remove_if(showroomCharacters.begin(), showroomCharacters.end(),
                                            [doll](const auto& r) { return r.Get() == doll; }),
                             showroomCharacters.end());
    if (record) {
        ShowroomHistory::Step step;
        step.kind = ShowroomHistory::Step::Kind::Removal;
        step.placement = placement;
        // A removal changes no pose, so both sides hold the same one; Undo restores from the
        // first.
        step.before = step.after = doll->CurrentPose();
        if (CharacterCosmeticControl* control = doll->characterCosmeticControl.Get()) step.character = control->GetCharacterData();
        step.index = index;
        m_history.Push(std::move(step));
    }
    // Disabled at once: the remove button's own finger lift this frame must not write into the placement.
    doll->Forget();
    engine::GameObject::Destroy(doll->gameObject());
    UpdateShowroomCharactersLayerOrder();
    User::Save();
}

void ShowroomController::PruneDestroyed()
{
    showroomCharacters.erase(std::remove_if(showroomCharacters.begin(), showroomCharacters.end(),
                                            [](const auto& r) { return !r.Get(); }),
                             showroomCharacters.end());
}

// Compares the placement object itself. Undoing a removal puts the same placement back under a new
// doll object, so older pose steps for it still find their doll.
ShowroomCharacter* ShowroomController::FindByPlacement(const std::shared_ptr<ShowroomCharacterData>& placement) const
{
    for (const auto& r : showroomCharacters)
        if (ShowroomCharacter* doll = r.Get(); doll && doll->showroomCharData == placement) return doll;
    return nullptr;
}

// A selection counts just while its doll still has a placement and is active, so keys cannot act
// on a doll that has been taken off the stage.
ShowroomCharacter* ShowroomController::SelectedCharacter() const
{
    const engine::SelectByFinger* selector = fingerSelector.Get();
    engine::FingerSelectable* selected = selector ? selector->selected() : nullptr;
    if (!selected) return nullptr;
    auto* doll = selected->GetComponent<ShowroomCharacter>();
    return doll && doll->showroomCharData && doll->gameObject()->activeInHierarchy() ? doll : nullptr;
}

std::vector<CharacterSaveDisplay*> ShowroomController::Cards() const
{
    std::vector<CharacterSaveDisplay*> cards;
    if (engine::RectTransform* container = savedCharactersContainer.Get())
        for (size_t i = 0; i < container->gameObject()->childCount(); ++i)
            if (auto* card = container->gameObject()->GetChild(i)->GetComponent<CharacterSaveDisplay>())
                if (!card->gameObject()->IsDestroyRequested()) cards.push_back(card);
    return cards;
}

// ---- backgrounds and effects ----

ShowroomState& ShowroomController::GetShowroomState()
{
    return User::data().showroomState;
}

// Sets up the panel, then restores each saved slot. An empty slot, or an item that does not fit
// its slot, shows the default; an id that the catalogue does not know is logged and the display is
// left as it is. The saved slots are not rewritten in any of these cases.
void ShowroomController::SetupInventory()
{
    if (InventoryDisplayControl* panel = inventoryDisplayControl.Get()) {
        panel->Setup(SHOWROOM_CATEGORIES, SHOWROOM_CATEGORIES);
        panel->onItemClick.Subscribe(this, &ShowroomController::OnItemClick).Release();
        panel->ToggleShow(false);   // the stage first; the show button brings the panel up
    }
    ShowroomState& state = GetShowroomState();
    auto showDefault = [this](CosmeticCategories category) {
        if (category == CosmeticCategories::background) {
            if (GenericCosmeticDisplay* bg = bgDisplay.Get()) bg->SetDefault();
        } else if (ObjectCosmeticDisplay* fx = effectDisplay.Get()) {
            fx->SetDefault();
        }
    };
    for (CosmeticCategories category : SHOWROOM_CATEGORIES) {
        EquipSlotSaveData& slot = state.GetEquipSlot(category);
        // Ids of zero or below stand for nothing equipped, so the database is not asked.
        if (slot.item_id <= 0) {
            showDefault(category);
            continue;
        }
        std::optional<CosmeticItemData> row = SQLDatabaseWrapper::GetCosmeticItemData(slot.item_id);
        if (!row) {
            engine::Log::Error("Error loading showroom: Cosmetic Data {0}-{1} not found.", slot.item_id, slot.item_filename.value_or(""));
            continue;
        }
        if (!row->FitsSlot(category)) {
            showDefault(category);
            continue;
        }
        if (category == CosmeticCategories::background) {
            SetBackground(*row);
        } else if (ObjectCosmeticDisplay* fx = effectDisplay.Get()) {
            fx->Setup(&*row, &slot);
            ApplyEffectLayer();
        }
    }
}

void ShowroomController::SetBackground(const CosmeticItemData& itemData)
{
    if (GenericCosmeticDisplay* bg = bgDisplay.Get()) bg->Setup(&itemData, nullptr);
    if (GenericCosmeticDisplay* scaled = scaledBgDisplay.Get()) scaled->Setup(&itemData, nullptr);
}

// Both callers run this straight after Setup, so that the particle systems belonging to the newly
// shown effect are the ones moved to the effect layer.
void ShowroomController::ApplyEffectLayer()
{
    ObjectCosmeticDisplay* fx = effectDisplay.Get();
    if (!fx) return;
    for (engine::ParticleSystem* particles : fx->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->sortingOrder = ShowroomLayers::EFFECT;
}

// Shows the item, stores it in its slot and saves, then reports it. An item of another category
// returns before the slot is touched. For item 42 with category id 7, the event is
// Showroom_ItemChange_Category7 with item_id 42, and the user property EquippedItem_Category7 is
// set to 42.
void ShowroomController::OnItemClick(engine::Object*, const CosmeticItemData& itemData)
{
    const CosmeticCategories category = itemData.GetItemCategory();
    if (category == CosmeticCategories::effect) {
        if (ObjectCosmeticDisplay* fx = effectDisplay.Get()) fx->Setup(&itemData, nullptr);
        ApplyEffectLayer();
    } else if (category == CosmeticCategories::background) {
        SetBackground(itemData);
    } else {
        engine::Log::Warning("The showroom has no slot for item {0} of category {1}", itemData.id, itemData.category_id);
        return;
    }
    GetShowroomState().GetEquipSlot(category).SetEquipItem(itemData);
    User::Save();
    const std::string suffix = std::to_string(itemData.category_id);
    FirebaseManager::LogEvent("Showroom_ItemChange_Category" + suffix, "item_id", itemData.id);
    FirebaseManager::SetUserProperties("EquippedItem_Category" + suffix, std::to_string(itemData.id));
}

// ---- buttons ----

void ShowroomController::LeaveTo(std::shared_ptr<CharacterData> doll)
{
    // The flag goes up before the scene is requested and is not lowered again in this class, so a
    // second request in the same frame stops here.
    if (m_leaving) return;
    m_leaving = true;
    Manager::Load(DRESSROOM_SCENE_NAME, DressRoomDoll::Make(doll));
}

void ShowroomController::OnCreateCharacterButton()
{
    // LeaveTo checks the flag too, but its argument is evaluated first: without this check a
    // second tap would already have created and stored another doll.
    if (m_leaving) return;
    LeaveTo(User::CreateCharacter());
}

void ShowroomController::OnResetShowroomBtn()
{
    if (m_leaving) return;
    // The popup may outlive this screen. The data is reset in either case, while the stage is
    // cleared just when the controller still exists.
    auto onOk = [ref = engine::ObjRef<ShowroomController>(this)] {
        User::ResetShowroomData();
        ShowroomController* self = ref.Get();
        if (!self) return;
        for (const auto& r : self->showroomCharacters)
            if (ShowroomCharacter* doll = r.Get()) {
                // Forget comes before Destroy, as in RemoveCharacter, so that a control still
                // being released cannot write its pose.
                doll->Forget();
                engine::GameObject::Destroy(doll->gameObject());
            }
        self->showroomCharacters.clear();
        // The steps refer to placements the reset has dropped; undoing one would bring an old doll
        // back onto the cleared stage.
        self->m_history.Clear();
    };
    Manager::Add(POPUP_SCENE_NAME, PopupData(PopupType::YES_NO, engine::Tr(CLEAR_QUESTION), std::move(onOk)));
}

void ShowroomController::OnCapturePictureButton()
{
    if (m_capturing || m_leaving) return;
    StartRoutine(CoCapturePicture());
}

void ShowroomController::OnSettingBtn()
{
    if (m_leaving) return;
    Manager::Add(SETTING_SCENE_NAME);
}

void ShowroomController::ToggleInventory(bool value)
{
    if (InventoryDisplayControl* panel = inventoryDisplayControl.Get()) panel->ToggleShow(value);
}

// Drag handles follow the flag for each doll, but the remove button returns just for the selected
// one. With three dolls and one selected, showing gives three handles and one remove button.
void ShowroomController::ShowStageControls(bool visible)
{
    for (const auto& r : showroomCharacters) {
        ShowroomCharacter* doll = r.Get();
        if (!doll) continue;
        if (engine::GameObject* handle = doll->handle.Get()) handle->SetActive(visible);
        if (engine::GameObject* button = doll->removeButton.Get()) button->SetActive(visible && doll->IsSelected());
    }
}

// Hides the interface, the dolls' controls and the banner, waits for the end of the frame so the
// picture is taken without them, and brings the canvas and controls back before opening the share
// screen. The capturing flag blocks keys and a second capture throughout.
engine::Routine ShowroomController::CoCapturePicture()
{
    m_capturing = true;
    const engine::ObjRef<engine::GameObject> canvasObject(Canvas() ? Canvas()->gameObject() : nullptr);
    if (canvasObject) canvasObject->SetActive(false);
    ShowStageControls(false);
    if (Ads::AdsManager* ads = Ads::AdsManager::instance()) ads->HideBanner();
    co_await engine::EndOfFrame();

    struct Result {
        bool arrived = false;
        engine::PicturePtr picture;
    };
    // The result is shared between the routine and the callback, so the callback can still write
    // to it if the routine has ended by then. The separate arrived flag lets a null picture, a
    // failed shot, end the wait as well.
    auto result = std::make_shared<Result>();
    ShareScript::ScreenshotToTexture2D(*this, [result](engine::PicturePtr picture) {
        result->arrived = true;
        result->picture = std::move(picture);
    });
    while (!result->arrived) co_await engine::NextFrame();

    // Restoring comes before the picture is checked, so a failed capture also gives the controls
    // back.
    if (canvasObject) canvasObject->SetActive(true);
    ShowStageControls(true);
    m_capturing = false;
    if (result->picture) {
        // The recipe is attached before the picture is handed over, so the share screen receives
        // the two together.
        PictureRecipes::Attach(*result->picture, PictureRecipe::ForStage(User::data()));
        Manager::Add(SHARESCREENSHOT_SCENE_NAME, result->picture);
    }
}

// ---- keys, undo and redo ----

bool ShowroomController::KeysAreMine() const
{
    // Keys are refused while a shield is up, while another screen lies on top and while a capture
    // runs, when a change would show in the picture.
    if (Manager::IsActiveShield() || Manager::TopController() != this || m_capturing) return false;
    // A text field blocks the keys just while it is being edited; one that is merely the selected
    // object does not.
    if (const engine::EventSystem* events = engine::EventSystem::Find())
        if (engine::GameObject* focused = events->currentSelectedGameObject())
            if (auto* field = focused->GetComponent<engine::InputField>(); field && field->isFocused()) return false;
    return true;
}

void ShowroomController::HandleKeys()
{
    engine::Input* input = engine::Input::Find();
    if (!input || !input->anyKeyDown() || !KeysAreMine()) return;
    // Presses are handled one by one, so two arrow presses in one frame move the doll twice, the
    // second starting from the pose the first left.
    for (const engine::KeyPress& k : input->keyPresses()) {
        const uint16_t mods = engine::ui::EffectiveModifiers(k, *input);
        // The SDL masks cover the left and the right key, so either one counts.
        const bool shift = mods & KMOD_SHIFT;
        const bool ctrl = mods & KMOD_CTRL;
        if (ctrl && k.key == engine::Key::Z) {
            if (shift) Redo();
            else Undo();
            continue;
        }
        if (ctrl && k.key == engine::Key::Y) {
            Redo();
            continue;
        }
        // Looked up again for each press, because an earlier one in the same frame may have
        // removed the selected doll or replaced objects through undo.
        ShowroomCharacter* doll = SelectedCharacter();
        if (!doll) continue;
        ShowroomCharacter::Pose pose = doll->CurrentPose();
        const float step = shift ? NUDGE_FAST : NUDGE;
        // The cast relies on engine key values being the same numbers as SDL keycodes.
        const SDL_Keycode code = static_cast<SDL_Keycode>(k.key);
        switch (code) {
        case SDLK_LEFT: pose.x -= step; break;
        case SDLK_RIGHT: pose.x += step; break;
        case SDLK_UP: pose.y += step; break;
        case SDLK_DOWN: pose.y -= step; break;
        case SDLK_PLUS:
        // On many keyboards plus is Shift with the equals key, and SDL reports the unshifted key,
        // so equals has to count as plus.
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: pose.scale *= KEY_SCALE_STEP; break;
        case SDLK_MINUS:
        // Division undoes the multiplication: a scale of 1.0 grows to 1.05 and comes back to 1.0,
        // apart from rounding. Subtracting a fixed amount would not cancel out.
        case SDLK_KP_MINUS: pose.scale /= KEY_SCALE_STEP; break;
        case SDLK_LEFTBRACKET: pose.rotation += KEY_ROTATE_STEP; break;
        case SDLK_RIGHTBRACKET: pose.rotation -= KEY_ROTATE_STEP; break;
        case SDLK_DELETE:
            RemoveCharacter(doll, true);
            // Skips the pose code below, since the doll has just been forgotten and marked for
            // destruction.
            continue;
        // Keys without a meaning here leave before the save, so they cause no write.
        default: continue;
        }
        doll->ApplyPose(pose);
        doll->Save();
    }
}

// Takes the newest usable step and reverses it: a pose step applies the old pose, a removal step
// puts the placement back and builds a new doll for it. Returns false just when the history runs
// out, even if steps were passed over on the way. A pose step whose placement is not on the stage
// changes nothing but still counts as undone.
bool ShowroomController::Undo()
{
    std::optional<ShowroomHistory::Step> taken;
    // A removal whose doll has been deleted since cannot come back: the stage would show a doll that is
    // no longer saved. Such steps are passed over.
    do {
        if (!(taken = m_history.Undo())) return false;
    } while (taken->kind == ShowroomHistory::Step::Kind::Removal &&
             (!taken->placement || !User::GetCharacter(taken->placement->characterDataId)));
    ShowroomHistory::Step& step = *taken;
    // Raised while the step is replayed, so that the saves below are not recorded as new steps.
    m_applyingHistory = true;
    if (step.kind == ShowroomHistory::Step::Kind::Pose) {
        if (ShowroomCharacter* doll = FindByPlacement(step.placement)) {
            doll->ApplyPose(step.before);
            doll->Save();
        }
    } else {
        // The removed doll comes back where it stood in the list, with its pose.
        auto& list = GetShowroomState().charactersInScene;
        // The list may have become shorter since the removal, so the old position is limited to
        // its end.
        const size_t index = std::min(step.index, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), step.placement);
        // The pose has to be in the placement before the doll is built, because
        // AddCharacterToDisplay reads position and rotation from it.
        step.placement->SetPosition({step.before.x, step.before.y});
        step.placement->rotation = step.before.rotation;
        step.placement->scale = step.before.scale;
        if (ShowroomCharacter* doll = AddCharacterToDisplay(step.placement, step.character)) {
            PruneDestroyed();
            auto last = showroomCharacters.end() - 1;
            const size_t at = std::min(index, showroomCharacters.size() - 1);
            // The new doll was added at the end, so this moves it to its old place and shifts the
            // later ones back by one. If B was removed from A, B, C, the stage list is A, C, B at
            // this point and becomes A, B, C, matching the placement list.
            std::rotate(showroomCharacters.begin() + static_cast<std::ptrdiff_t>(at), last, showroomCharacters.end());
            (void)doll;
        }
        UpdateShowroomCharactersLayerOrder();
        User::Save();
    }
    m_applyingHistory = false;
    return true;
}

// Repeats a step that was undone, finding the doll by its placement because the object may be a
// new one. If that placement is not on the stage, nothing changes, but the step is still used up
// and the result is true.
bool ShowroomController::Redo()
{
    const std::optional<ShowroomHistory::Step> taken = m_history.Redo();
    if (!taken) return false;
    const ShowroomHistory::Step& step = *taken;
    m_applyingHistory = true;
    if (ShowroomCharacter* doll = FindByPlacement(step.placement)) {
        if (step.kind == ShowroomHistory::Step::Kind::Pose) {
            doll->ApplyPose(step.after);
            doll->Save();
        } else {
            // The step is already in the history, so the removal must not be recorded a second
            // time.
            RemoveCharacter(doll, false);
        }
    }
    m_applyingHistory = false;
    return true;
}

} // namespace game
