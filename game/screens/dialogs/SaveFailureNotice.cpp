#include "game/screens/dialogs/SaveFailureNotice.h"

#include "engine/core/App.h"
#include "engine/core/ObjRef.h"
#include "engine/platform/Translation.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/PopupData.h"
#include "game/screens/dialogs/PopupController.h"

#include <string>

namespace game {

namespace {

/// Per-run state (a slot of the running App). The callbacks find it through the App; the hooks it holds (the
/// store's saves and the frame) end with it.
struct NoticeState {
    bool installed = false;
    engine::Connections hooks;
    /// The last write failed.
    bool failing = false;
    /// The player has been told about this failing stretch.
    bool told = false;
    /// CallerTells held.
    int callerTells = 0;
    /// The popup was asked for over this main screen and has not been answered yet.
    bool requested = false;
    engine::ObjRef<Kiln::View::Controller> requestedOver;
};

NoticeState* Find()
{
    engine::App* app = engine::App::TryCurrent();
    return app ? app->FindSlot<NoticeState>() : nullptr;
}

void OnSaved(bool saved)
{
    NoticeState* s = Find();
    if (!s) return;
    s->failing = !saved;
    if (saved) s->told = false;
    else if (s->callerTells > 0) s->told = true;
}

void OnBeginFrame()
{
    NoticeState* s = Find();
    if (!s || !s->failing || s->told) return;
    Kiln::View::Controller* main = Kiln::View::Manager::MainController();
    if (s->requested) {
        if (main == s->requestedOver.Get()) return;   // still on its way
        s->requested = false;                         // the screen it was asked over was replaced, and it with it
    }
    if (!main || Kiln::View::Manager::IsActiveShield()) return;
    s->requested = true;
    s->requestedOver = engine::ObjRef<Kiln::View::Controller>(main);
    // Told once the player has answered it: a popup the splash's own replacement takes away after a glimpse
    // does not count.
    Kiln::View::Manager::Add(PopupController::POPUP_SCENE_NAME,
                             PopupData(PopupType::OK, engine::Tr(SaveFailureNotice::TEXT), [] {
                                 if (NoticeState* answered = Find()) {
                                     answered->told = true;
                                     answered->requested = false;
                                 }
                             }));
}

} // namespace

void SaveFailureNotice::Install()
{
    engine::App& app = engine::App::Current();
    NoticeState& s = app.Slot<NoticeState>();
    if (s.installed) return;
    s.installed = true;
    s.hooks += app.prefs().onSaved.Subscribe(OnSaved);
    s.hooks += app.onBeginFrame.Subscribe(engine::FrameStage::Game, OnBeginFrame);
    // Until the notice is asked for, each frame looks for a main screen without a shield to put it on.
    s.hooks += app.AddWakeSource([] {
        const NoticeState* n = Find();
        return n && n->failing && !n->told && !n->requested ? engine::FrameDemand::Next() : engine::FrameDemand::None();
    });
}

SaveFailureNotice::CallerTells::CallerTells()
{
    if (NoticeState* s = Find()) ++s->callerTells;
}

SaveFailureNotice::CallerTells::~CallerTells()
{
    if (NoticeState* s = Find(); s && s->callerTells > 0) --s->callerTells;
}

} // namespace game
