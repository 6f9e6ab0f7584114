/*
 * Takes picture files from a queue one at a time, has each read as a job and turns its recipe into
 * dolls. Request and dropped files fill the queue; OnUpdate takes a file when the host screen is
 * free, OnRead decides whether to refuse, ask or go on, and Apply makes the dolls and changes the
 * screen. `working` is set from taking a file until it is refused, declined or applied, and holds
 * back the rest. The state sits in an App slot, so a message left before the showroom loads again
 * can be told afterwards.
 */
#include "game/screens/gallery/PictureOpener.h"

#include "engine/core/App.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "engine/core/ObjRef.h"
#include "engine/input/Input.h"
#include "engine/launch/Launcher.h"
#include "engine/platform/Translation.h"
#include "game/savedata/User.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/dialogs/PopupController.h"
#include "game/screens/dressroom/DressRoomDoll.h"

#include <deque>
#include <optional>
#include <string>

namespace game {

namespace {

using Kiln::View::Manager;

constexpr const char* SHOWROOM_SCENE_NAME = "Showroom";
constexpr const char* DRESSROOM_SCENE_NAME = "DressRoom";

/// The run's queue of files and what the player is to hear once the showroom is back.
struct OpenerState {
    std::deque<std::filesystem::path> queue;
    bool working = false;   // a file is being read, or its question is up
    std::optional<std::string> message;
};

// One state per App, shared by the static functions and whichever component is alive; a local copy
// instead of the reference would lose changes.
OpenerState& State() { return engine::App::Current().Slot<OpenerState>(); }

void Tell(std::string text) { Manager::Add(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, std::move(text))); }

} // namespace

void PictureOpener::AddLaunchOption(engine::LaunchSetup& setup)
{
    setup.options.push_back({OPEN_OPTION, true, "FILE", "make the dolls of a picture the game saved, once the showroom is up"});
}

void PictureOpener::RequestFromArgs(const engine::LaunchArgs& args)
{
    if (args.Has(OPEN_OPTION)) Request(args.Get(OPEN_OPTION));
}

// Only queues, so it can be called before any showroom exists.
void PictureOpener::Request(std::filesystem::path file) { State().queue.push_back(std::move(file)); }

bool PictureOpener::IsBusy()
{
    const OpenerState& state = State();
    // An untold message counts as busy too: the dolls are made by then, but the player has not
    // heard of it.
    return state.working || !state.queue.empty() || state.message.has_value();
}

bool PictureOpener::HostIsReady() const
{
    const Kiln::View::Controller* host = GetComponent<Kiln::View::Controller>();
    // A popup or the gallery on top of the host holds the queue, and so does a screen change under
    // way. Otherwise a message or a load would land in the middle of it.
    return host && Manager::TopController() == host && Manager::MainController() == host && !Manager::IsActiveShield() &&
           Manager::PendingRecordCount() == 0 && !Manager::IsLoadingActive();
}

engine::FrameDemand PictureOpener::NextFrameDemand() const
{
    const OpenerState& state = State();
    // Does not ask HostIsReady, so frames keep coming while a file waits behind another screen and
    // the moment it becomes ready is noticed.
    return !state.working && (state.message || !state.queue.empty()) ? engine::FrameDemand::Next()
                                                                      : engine::FrameDemand::None();
}

void PictureOpener::OnUpdate()
{
    OpenerState& state = State();
    // Taken before the test below, so files dropped during a read or under a popup join the queue.
    if (engine::Input* input = engine::Input::Find())
        for (std::string& file : input->TakeDroppedFiles()) state.queue.emplace_back(std::move(file));
    if (state.working || !HostIsReady()) return;
    // The message goes out before the next file is taken, and the return leaves that file for a
    // later frame, once the popup is closed.
    if (state.message) {
        Tell(std::move(*state.message));
        // Moving the text out leaves the optional engaged; without the reset IsBusy would stay
        // true and the message would be told again.
        state.message.reset();
        return;
    }
    if (state.queue.empty()) return;
    std::filesystem::path file = std::move(state.queue.front());
    state.queue.pop_front();
    // Set before the job starts, so the next update cannot take a second file.
    state.working = true;
    engine::Log::Info("Opening the picture {0}", file.string());
    engine::App::Current().jobs().Run<PictureRecipes::Opened>(
        [file = std::move(file)] { return PictureRecipes::Read(file); },
        [self = engine::ObjRef<PictureOpener>(this)](PictureRecipes::Opened opened) {
            if (PictureOpener* opener = self.Get()) {
                opener->OnRead(std::move(opened));
            } else {
                State().working = false;   // the showroom went; the file is dropped with it
            }
        });
}

void PictureOpener::OnRead(PictureRecipes::Opened opened)
{
    OpenerState& state = State();
    if (!opened.recipe) {
        state.working = false;
        Tell(std::move(opened.problem));
        return;
    }
    // Only a stage picture replaces what stands on the stage, so a doll picture, or a stage
    // picture over an empty stage, goes ahead without a question.
    const bool stageInUse = !User::data().showroomState.charactersInScene.empty();
    if (opened.recipe->kind != PictureRecipe::Kind::Stage || !stageInUse) {
        Apply(*opened.recipe);
        return;
    }
    // The answer comes after this method has returned, so the callback shares ownership of the
    // recipe. `working` stays set until then: Apply clears it on yes, the second callback on no.
    auto recipe = std::make_shared<PictureRecipe>(std::move(*opened.recipe));
    Manager::Add(PopupController::POPUP_SCENE_NAME,
                 PopupData(PopupType::YES_NO, engine::Tr(REPLACE_STAGE_QUESTION), [recipe] { Apply(*recipe); },
                           [] { State().working = false; }));
}

void PictureOpener::Apply(const PictureRecipe& recipe)
{
    OpenerState& state = State();
    const PictureRecipes::Made made = PictureRecipes::Make(recipe);
    state.working = false;
    // Needs exactly one doll from a doll picture; anything else goes on to the showroom below.
    if (!made.stage && made.dolls.size() == 1) {
        // A doll picture opens its doll in the dress room, where what is not unlocked yet is tried on.
        Manager::Load(DRESSROOM_SCENE_NAME, DressRoomDoll::Make(User::GetCharacter(made.dolls.front()), made.triedOn,
                                                                PictureRecipes::Describe(made)));
        return;
    }
    // Kept instead of told, because the load below replaces the screen; OnUpdate tells it once the
    // showroom is ready.
    state.message = PictureRecipes::Describe(made);
    // The showroom builds itself from the save data when it loads: loading it again shows the new dolls.
    Manager::Load(SHOWROOM_SCENE_NAME);
}

} // namespace game
