#include "game/screens/dressroom/DressRoomController.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Translation.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyModifiers.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerTransform.h"
#include "game/analytics/FirebaseManager.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/doll/CharacterCosmeticControl.h"
#include "game/doll/ColorPickerControl.h"
#include "game/doll/DollDialogs.h"
#include "game/doll/DollLayers.h"
#include "game/doll/ICosmeticDisplay.h"
#include "game/savedata/CharacterData.h"
#include "game/savedata/DecimalKeyLess.h"
#include "game/savedata/User.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/dialogs/SaveFailureNotice.h"
#include "game/screens/dressroom/DressRoomDoll.h"
#include "game/screens/dressroom/LayerNudgeControls.h"
#include "game/screens/dressroom/SurpriseControls.h"
#include "game/screens/dressroom/SurpriseLook.h"
#include "game/screens/gallery/PictureRecipes.h"
#include "game/screens/inventory/CollectionShopSceneData.h"
#include "game/screens/inventory/InventoryDisplayControl.h"
#include "game/screens/sharescreenshot/BusyButtonLook.h"
#include "game/screens/sharescreenshot/ShareScript.h"

#include <SDL_keycode.h>
#include <fmt/format.h>

#include <random>
#include <utility>
#include <string>

namespace game {

namespace {

using C = CosmeticCategories;
using Kiln::View::Manager;
namespace Ads = Quorvane::AdsMediation;

constexpr std::string_view SHOW_EVENT_SUFFIX = "_Show";

/// The live ads manager (made on first use); null, with the manager's own error line, when the ads layer is
/// not set up. Navigation never waits on a missing ads layer.
Ads::AdsManager* AdsLayer() { return Ads::AdsManager::Instance(); }

} // namespace

// ---- screen ----

void DressRoomController::OnActive(const Kiln::View::ScreenArgument& data)
{
    Controller::OnActive(data);
    const DressRoomDoll* handle = data.Get<DressRoomDoll>();
    if (handle) {
        const auto& saves = User::data().characterSaves;
        if (auto it = saves.find(DecimalKey(handle->characterID)); it != saves.end()) characterData = it->second;
        else engine::Log::Warning("Doll {0} is not in the save data", handle->characterID);
    }
    if (!characterData) {
        engine::Log::Info(NO_DATA_LOG);
        characterData = User::CreateCharacter();
    }

    InventoryDisplayControl* panel = inventoryControl.Get();
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    ColorPickerControl* picker = colorPickerControl.Get();
    if (panel) {
        panel->Setup(Const::CategoryTabsInGame, Const::AvailableCategoriesInGame);
        panel->onItemClick.Subscribe(this, &DressRoomController::OnItemClick).Release();
        panel->onTabClick.Subscribe(this, &DressRoomController::OnInventoryTabChange).Release();
        panel->onTryOn = [self = engine::ObjRef<DressRoomController>(this)](const CosmeticItemData& item) {
            if (DressRoomController* room = self.Get()) room->TryOn(item);
        };
    } else {
        engine::Log::Error("The dress room has no inventory panel");
    }
    if (doll) {
        // Subscribed before the doll is set up, so the panel highlights everything the doll is assembled with.
        if (panel) {
            doll->onItemEquip.Subscribe(panel, [panel](engine::Object*, CosmeticCategories category, const CosmeticItemData* item) {
                panel->OnItemEquipped(category, item);
            }).Release();
        }
        doll->Setup(characterData);
    } else {
        engine::Log::Error("The dress room has no doll");
    }
    if (picker) {
        // The history looks first, so a colour choice is recorded with the slot as it was before it.
        picker->onItemColorPick.Subscribe(this, [this](engine::Object*, EquipSlotSaveData* slot, engine::Color) {
            OnColorPicked(slot);
        }).Release();
        if (doll) {
            picker->onItemColorPick.Subscribe(doll, [doll](engine::Object*, EquipSlotSaveData* slot, engine::Color color) {
                doll->OnItemColorPick(slot, color);
            }).Release();
        }
    }
    if (SurpriseControls* surprise = surpriseControls.Get(); surprise && panel) surprise->AttachLocks(*panel);
    OnInventoryTabChange(nullptr, C::skin);
    RefreshHistoryButtons();
    if (handle && characterData && handle->characterID == characterData->id) {
        for (const int32_t id : handle->tryOnItems)
            if (auto row = SQLDatabaseWrapper::GetCosmeticItemData(id); row && !User::HasItem(*row)) TryOn(*row);
        m_notice = handle->notice;
    }
}

void DressRoomController::OnShown()
{
    Controller::OnShown();
    if (!m_notice.empty()) DollDialogs::ShowNotice(std::exchange(m_notice, {}));
    FirebaseManager::LogScreenView(DRESSROOM_SCENE_NAME, SCREEN_CLASS);
    FirebaseManager::LogEvent(std::string(DRESSROOM_SCENE_NAME) + std::string(SHOW_EVENT_SUFFIX));
}

void DressRoomController::OnReFocus()
{
    Controller::OnReFocus();
    if (Ads::AdsManager* ads = AdsLayer()) ads->ShowBanner(Ads::AdPlacement::Banner, Ads::BannerTransform(Ads::AdPosition::Top));
    FirebaseManager::LogScreenView(DRESSROOM_SCENE_NAME, SCREEN_CLASS);
}

void DressRoomController::OnKeyBack()
{
    // The screenshot screen must get its picture: nothing leaves while the capture is under way.
    if (m_capturing || m_leaving) return;
    EndStep();
    m_leaving = true;
    Ads::AdsManager* ads = AdsLayer();
    if (!ads || !ads->HasEnoughTimeBetweenInterstitial()) {
        LeaveToShowroom();
        return;
    }
    ads->RequestInterstitialNoShow(
        Ads::AdPlacement::Interstitial,
        [](bool loaded) {
            if (loaded) {
                if (Ads::AdsManager* manager = Ads::AdsManager::instance())
                    manager->ShowInterstitial(Ads::AdPlacement::Interstitial);
            }
            Manager::Load(SHOWROOM_SCENE_NAME);
        },
        true);
}

void DressRoomController::LeaveToShowroom() { Manager::Load(SHOWROOM_SCENE_NAME); }

// ---- items, tabs and the picker ----

void DressRoomController::OnItemClick(engine::Object* sender, const CosmeticItemData& itemData)
{
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (!doll || !characterData) return;
    const CosmeticItemData item = itemData;   // the cell's row may change under us
    m_tryOn.Forget(item.GetItemCategory(), inventoryControl.Get());
    BeginStep(item.GetItemCategory());
    doll->SetItemDisplay(sender, item);
    OnItemChange(nullptr, item);
    EndStep();
}

void DressRoomController::OnItemChange(engine::Object* /*sender*/, const CosmeticItemData& itemData)
{
    if (itemData.is_colorable && CanColour(itemData.GetItemCategory())) SetColorPickerCurrentItem(itemData.GetItemCategory());
    else ToggleColorPicker(false);
    FirebaseManager::LogEvent(fmt::format("DressRoom_ItemChange_Category{0}", itemData.category_id),
                              Const::firebaseParamItemID, std::to_string(itemData.id));
}

void DressRoomController::OnInventoryTabChange(engine::Object* /*sender*/, CosmeticCategories category)
{
    // Showing a slot is no change of the player's: a colour the picker reports back now is not an undo step.
    m_tab = category;
    const bool wasApplying = m_applyingHistory;
    m_applyingHistory = true;
    if (CanColour(category)) SetColorPickerCurrentItem(category);
    else ToggleColorPicker(false);
    m_applyingHistory = wasApplying;
}

bool DressRoomController::CanColour(CosmeticCategories category) const
{
    const CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (!doll || !characterData) return false;
    const ICosmeticDisplay* display = doll->GetCosmeticDisplay(category);
    const CosmeticItemData* shown = display ? display->GetCosmeticItemData() : nullptr;
    if (!shown || !shown->is_colorable || CosmeticItemData::IsEmptySlot(shown->filename)) return false;
    // The display may still name the item a dress or the face-decoration rule took off: the slot decides.
    const auto it = characterData->equipSlots.find(DecimalKey(Const::CategoryToInt(category)));
    return it != characterData->equipSlots.end() && it->second.item_id > 0 && it->second.item_id == shown->id;
}

void DressRoomController::SetColorPickerCurrentItem(CosmeticCategories category)
{
    ColorPickerControl* picker = colorPickerControl.Get();
    if (!picker || !characterData) return;
    // Hair front and back are one hairdo: the picker colours the other half too while its link is on, when
    // the doll wears a colourable other half.
    const std::optional<CosmeticCategories> partner = category == C::hair_1   ? std::optional(C::hair_2)
                                                      : category == C::hair_2 ? std::optional(C::hair_1)
                                                                              : std::nullopt;
    EquipSlotSaveData* linked = partner && CanColour(*partner) ? &characterData->GetEquipSlot(*partner) : nullptr;
    picker->SetCosmeticItem(&characterData->GetEquipSlot(category), linked);
    ToggleColorPicker(true);
}

void DressRoomController::ToggleColorPicker(bool value)
{
    if (!value && m_colorStepOpen) EndStep();   // closing the picker ends a colour drag
    m_pickerShown = value;
    if (ColorPickerControl* picker = colorPickerControl.Get()) picker->gameObject()->SetActive(value);
    engine::tween::Kill(moveCharTweenId);
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (!doll) return;
    const engine::Vec3 position = doll->gameObject()->transform().position();
    // Game time, the library's default ease (OutQuad), no snapping; the tween ends quietly with the doll.
    engine::tween::Move(doll->gameObject(), {value ? PICKER_DOLL_X : 0.0f, position.y, 0.0f}, MOVE_CHAR_SECONDS,
                        {.id = moveCharTweenId});
}

// ---- shop ----

void DressRoomController::OpenShop(int32_t itemToShow)
{
    auto data = std::make_shared<CollectionShopSceneData>();
    data->itemIDToShow = itemToShow;
    data->checkUnlockItemOnClose.Subscribe(this, &DressRoomController::OnShopClosed).Release();
    Manager::Add(COLLECTION_SHOP_SCENE_NAME, data);
}

void DressRoomController::OnShopClosed(engine::Object* /*sender*/, bool doRefreshItemsOwnership)
{
    if (!doRefreshItemsOwnership) return;
    if (InventoryDisplayControl* panel = inventoryControl.Get()) panel->Refresh();
}

void DressRoomController::ReloadScene()
{
    if (m_capturing || m_leaving) return;
    Manager::Load(DRESSROOM_SCENE_NAME, DressRoomDoll::Make(characterData));
}

// ---- save and capture ----

void DressRoomController::OnSaveButton()
{
    if (m_capturing || m_leaving || !characterData) return;
    EndStep();
    if (!m_tryOn.empty()) {
        AskAboutTriedOn();
        return;
    }
    bool saved = false;
    {
        SaveFailureNotice::CallerTells tells;   // this button answers every failed tap itself
        saved = User::Save();
    }
    if (!saved) {
        // The doll stays in memory, so the next tap tries again.
        engine::Log::Error("Doll {0} could not be saved; no picture is taken", characterData->id);
        Manager::Add(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, engine::Tr(SAVE_FAILED_TEXT)));
        return;
    }
    m_capturing = true;
    if (BusyButtonLook* look = saveBusyLook.Get()) look->SetBusy(true);
    StartRoutine(CoCapturePicture());
    for (const C category : Const::AvailableCategoriesInGame) {
        const std::string number = std::to_string(Const::CategoryToInt(category));
        const std::string itemId = std::to_string(characterData->GetEquipSlot(category).item_id);
        FirebaseManager::LogEvent("DressRoom_SaveEquip_Category" + number, Const::firebaseParamItemID, itemId);
        FirebaseManager::SetUserProperties("EquippedItem_Category" + number, itemId);
    }
}

engine::Routine DressRoomController::CoCapturePicture()
{
    SetCanvasShown(false);
    if (Ads::AdsManager* ads = AdsLayer()) ads->HideBanner();
    co_await engine::EndOfFrame();
    // Awaited from the end of this frame, the capture reads the next one: drawn without the interface.
    ShareScript::ScreenshotToTexture2D(*this, [self = engine::ObjRef<DressRoomController>(this)](engine::PicturePtr picture) {
        if (DressRoomController* room = self.Get()) room->OnCapture(std::move(picture));
    });
    co_await engine::EndOfFrame();
    SetCanvasShown(true);   // the banner stays hidden until the screenshot screen closes
}

void DressRoomController::SetCanvasShown(bool shown)
{
    if (engine::Canvas* canvas = Canvas()) canvas->SetEnabled(shown);
}

void DressRoomController::OnCapture(engine::PicturePtr picture)
{
    if (!picture) {
        engine::Log::Error("The doll's picture could not be taken");
        m_capturing = false;
        if (BusyButtonLook* look = saveBusyLook.Get()) look->SetBusy(false);
        return;
    }
    if (characterData) PictureRecipes::Attach(*picture, PictureRecipe::ForDoll(*characterData));
    Ads::AdsManager* ads = AdsLayer();
    if (!ads || !ads->HasEnoughTimeBetweenInterstitial()) {
        OpenShareScreen(std::move(picture));
        return;
    }
    // The screenshot screen opens whatever the ad does, without waiting for it to close. A screen gone by
    // then drops the picture with this callback.
    ads->RequestInterstitialNoShow(
        Ads::AdPlacement::ClickButtonSave_Interstitial,
        [self = engine::ObjRef<DressRoomController>(this), picture](bool loaded) {
            if (loaded) {
                if (Ads::AdsManager* manager = Ads::AdsManager::instance())
                    manager->ShowInterstitial(Ads::AdPlacement::ClickButtonSave_Interstitial);
            }
            if (DressRoomController* room = self.Get()) room->OpenShareScreen(picture);
        },
        true);
}

void DressRoomController::OpenShareScreen(engine::PicturePtr picture)
{
    Manager::Add(SHARESCREENSHOT_SCENE_NAME, std::move(picture));
    m_capturing = false;
    if (BusyButtonLook* look = saveBusyLook.Get()) look->SetBusy(false);
}

// ---- trying on ----

void DressRoomController::TryOn(const CosmeticItemData& item)
{
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (m_capturing || m_leaving || !doll || !characterData) return;
    EndStep();
    m_tryOn.TryOn(*doll, inventoryControl.Get(), item);
    ToggleColorPicker(false);   // the picker colours what the record holds
    FirebaseManager::LogEvent("DressRoom_TryOn_Category" + std::to_string(item.category_id), Const::firebaseParamItemID,
                              std::to_string(item.id));
}

void DressRoomController::AskAboutTriedOn()
{
    // Items unlocked since they were tried on (the offer's video, the shop) are worn for real now.
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    const auto tried = m_tryOn.items();
    for (const auto& [category, item] : tried) {
        if (!User::HasItem(item) || !doll) continue;
        m_tryOn.Forget(category, inventoryControl.Get());
        BeginStep(category);
        doll->SetItemDisplay(nullptr, item);
        EndStep();
    }
    if (m_tryOn.empty()) {
        OnSaveButton();
        return;
    }
    const engine::ObjRef<DressRoomController> self(this);
    PopupData question(PopupType::YES_NO, engine::Tr(TryOnRack::SAVE_QUESTION),
                       [self] {
                           if (DressRoomController* room = self.Get()) room->UnlockTriedOn();
                       },
                       [self] {
                           DressRoomController* room = self.Get();
                           if (!room) return;
                           room->m_tryOn.Clear(room->inventoryControl.Get());
                           if (CharacterCosmeticControl* d = room->characterCosmeticControl.Get()) d->Setup(room->characterData);
                           room->OnInventoryTabChange(nullptr, room->m_tab);
                           room->OnSaveButton();
                       });
    question.okText = engine::Tr(TryOnRack::UNLOCK_LABEL);
    question.cancelText = engine::Tr(TryOnRack::SAVE_WITHOUT_LABEL);
    Manager::Add(PopupController::POPUP_SCENE_NAME, std::move(question));
}

void DressRoomController::UnlockTriedOn()
{
    if (m_tryOn.empty()) return;
    // One at a time, through the item's own way: the video of a reward item, the shop for a collection's.
    const CosmeticItemData item = m_tryOn.items().begin()->second;
    InventoryDisplayControl* panel = inventoryControl.Get();
    if (item.IsRewardItem() && panel) panel->WatchRewardAdToUnlock(item);
    else OpenShop(item.collection_id);
}

// ---- layers ----

bool DressRoomController::CanNudge(int direction) const
{
    const CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (!doll || !characterData || m_capturing || m_leaving || !m_tryOn.empty()) return false;
    const CosmeticCategories category = NudgeCategory();
    const auto it = characterData->equipSlots.find(DecimalKey(Const::CategoryToInt(category)));
    if (it == characterData->equipSlots.end() || it->second.item_id <= 0) return false;
    const ICosmeticDisplay* display = doll->GetCosmeticDisplay(category);
    const CosmeticItemData* shown = display ? display->GetCosmeticItemData() : nullptr;
    if (!shown || shown->id != it->second.item_id || CosmeticItemData::IsEmptySlot(shown->filename)) return false;
    const int now = it->second.layer_nudge.value_or(0);
    const int next = now + direction;
    if (next < -1 || next > 1) return false;
    const int32_t base = shown->order_in_layer != 0 ? shown->order_in_layer : DollLayers::ForCategory(category);
    return next == 0 || DollLayers::Nudged(base, next).has_value();
}

void DressRoomController::NudgeLayer(int direction)
{
    if (!CanNudge(direction)) return;
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    const CosmeticCategories category = NudgeCategory();
    EquipSlotSaveData& slot = characterData->GetEquipSlot(category);
    const CosmeticItemData item = *doll->GetCosmeticDisplay(category)->GetCosmeticItemData();
    BeginStep(category);
    const int next = slot.layer_nudge.value_or(0) + direction;
    if (next == 0) slot.layer_nudge.reset();
    else slot.layer_nudge = next;
    doll->EquipItem(category, &item, &slot);
    EndStep();
}

// ---- reset, undo and redo ----

void DressRoomController::OnResetButton()
{
    if (m_capturing || m_leaving) return;
    DollDialogs::Ask(engine::Tr(CharacterCosmeticControl::RESET_QUESTION),
                     [self = engine::ObjRef<DressRoomController>(this)] {
                         if (DressRoomController* room = self.Get()) room->ResetDoll();
                     });
}

void DressRoomController::ResetDoll()
{
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (!doll || !characterData) return;
    BeginStep(C::skin);
    m_tryOn.Clear(inventoryControl.Get());
    doll->ResetAllItems();
    // The slot the picker was colouring shows nothing any more (or its default look).
    ToggleColorPicker(false);
    EndStep();
}

void DressRoomController::BeginStep(CosmeticCategories category)
{
    if (m_applyingHistory || !characterData) return;
    EndStep();
    m_openStep = DressRoomHistory::Step{*characterData, {}, category};
}

void DressRoomController::EndStep()
{
    if (!m_openStep) return;
    DressRoomHistory::Step step = std::move(*m_openStep);
    m_openStep.reset();
    m_colorStepOpen = false;
    if (characterData) {
        step.after = *characterData;
        m_history.Push(std::move(step));
    }
    RefreshHistoryButtons();
}

void DressRoomController::OnColorPicked(EquipSlotSaveData* slot)
{
    if (m_applyingHistory || !slot) return;
    if (m_openStep) return;   // part of the change under way: an item tap, or the drag that goes on
    BeginStep(Const::IntToCategory(slot->id));
    m_colorStepOpen = true;
}

void DressRoomController::ApplyRecord(const CharacterData& record, CosmeticCategories category)
{
    CharacterCosmeticControl* doll = characterCosmeticControl.Get();
    if (!doll || !characterData) return;
    m_applyingHistory = true;
    m_tryOn.Clear(inventoryControl.Get());   // Setup below shows the record
    // In place, slot by slot: the picker and the doll point into these slots, so none is replaced or removed.
    characterData->displayName = record.displayName;
    for (auto& [key, slot] : characterData->equipSlots) {
        auto it = record.equipSlots.find(key);
        slot = it != record.equipSlots.end() ? it->second : EquipSlotSaveData(slot.id);
    }
    for (const auto& [key, slot] : record.equipSlots) characterData->equipSlots.try_emplace(key, slot);
    doll->Setup(characterData);
    if (CanColour(category)) {
        // The free colour control takes the slot's colour quietly first: a slot without a colour would
        // otherwise hear back the white the control reports, and differ from the step it goes back to.
        ColorPickerControl* picker = colorPickerControl.Get();
        if (engine::ColorPicker* control = picker ? picker->colorPicker.Get() : nullptr)
            control->SetColorWithoutNotify(characterData->GetEquipSlot(category).GetColor());
        SetColorPickerCurrentItem(category);
    } else {
        ToggleColorPicker(false);
    }
    m_applyingHistory = false;
}

void DressRoomController::Undo()
{
    if (m_capturing || m_leaving) return;
    EndStep();
    if (auto step = m_history.Undo()) ApplyRecord(step->before, step->category);
    RefreshHistoryButtons();
}

void DressRoomController::Redo()
{
    if (m_capturing || m_leaving) return;
    EndStep();
    if (auto step = m_history.Redo()) ApplyRecord(step->after, step->category);
    RefreshHistoryButtons();
}

void DressRoomController::OnSurpriseButton() { Surprise(std::random_device{}()); }

void DressRoomController::Surprise(uint32_t seed)
{
    if (m_capturing || m_leaving || !characterData || !characterCosmeticControl.Get()) return;
    static const std::set<CosmeticCategories> noLocks;
    const SurpriseControls* controls = surpriseControls.Get();
    const std::set<CosmeticCategories>& locks = controls ? controls->lockedTabs() : noLocks;
    CharacterData look = *characterData;
    SurpriseLook::Dress(look, SurpriseLook::OwnedWardrobe(), locks, seed);
    BeginStep(m_tab);
    ApplyRecord(look, m_tab);
    EndStep();
    FirebaseManager::LogEvent(SurpriseLook::EVENT_NAME, SurpriseLook::EVENT_PARAM_LOCKED, static_cast<int32_t>(locks.size()));
}

void DressRoomController::RefreshHistoryButtons()
{
    if (engine::Button* b = undoButton.Get()) b->interactable = m_history.canUndo() || m_openStep.has_value();
    if (engine::Button* b = redoButton.Get()) b->interactable = m_history.canRedo();
}

// ---- per frame ----

bool DressRoomController::KeysAreMine() const
{
    if (Manager::IsActiveShield() || Manager::TopController() != this) return false;
    // A full-screen ad holds every key itself: the game then hears none (Input), so it needs no check here;
    // a banner holds none.
    if (engine::EventSystem* events = engine::EventSystem::Find()) {
        if (engine::GameObject* focused = events->currentSelectedGameObject()) {
            const auto* field = focused->GetComponent<engine::InputField>();
            if (field && field->isFocused()) return false;
        }
    }
    return true;
}

void DressRoomController::OnUpdate()
{
    if (LayerNudgeControls* layers = layerControls.Get()) layers->SetPossible(CanNudge(+1), CanNudge(-1));
    engine::Input* input = engine::Input::Find();
    // A colour drag is one step: it ends when the pointer is let go.
    if (m_colorStepOpen && (!input || !input->GetPointer())) EndStep();
    if (!input || !input->anyKeyDown() || !KeysAreMine()) return;
    for (const engine::KeyPress& k : input->keyPresses()) {
        const uint16_t mods = engine::ui::EffectiveModifiers(k, *input);
        if (!(mods & KMOD_CTRL) || k.repeat) continue;
        const bool shift = (mods & KMOD_SHIFT) != 0;
        if (k.key == engine::Key::Z) {
            if (shift) Redo();
            else Undo();
        } else if (k.key == engine::Key::Y) {
            Redo();
        } else if (k.key == engine::Key::S) {
            OnSaveButton();
        }
    }
}

} // namespace game
