#include "game/screenflow/Manager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "game/screenflow/CameraDestroyer.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/ManagerObject.h"
#include "game/screenflow/SceneAnimation.h"
#include "game/screenflow/SortingLayers.h"

#include <deque>
#include <vector>

namespace Kiln::View {

namespace {

// One entry of the screen stack. The scene is kept beside the controller so that an entry without a
// controller (an authoring error) can still be closed and unloaded.
struct StackEntry {
    engine::ObjRef<Controller> controller;
    engine::Scene* scene = nullptr;
};

// A record in the queue, with the scene name its load asked for (to tell whether a scene without a
// controller was the one it waited for).
struct QueuedRecord {
    std::shared_ptr<Manager::Data> record;
    std::string sceneName;
};

// The manager's state for one run, in a slot of the current App.
struct ManagerState {
    bool initialised = false;
    engine::Connection sceneLoadedSubscription;

    std::vector<StackEntry> stack;                       // back() is the top
    std::deque<QueuedRecord> queue;                      // records of requested loads, oldest first
    std::shared_ptr<Manager::Data> pendingMainRecord;    // the Load waiting for the end of its fade-out
    bool loadingActive = false;
    std::string mainSceneName;
    engine::ObjRef<Controller> mainController;
    std::string loadingSceneName;
    engine::ObjRef<Controller> loadingController;
    engine::Color shieldColor = Manager::DEFAULT_SHIELD_COLOR;
    float sceneFadeDuration = Manager::DEFAULT_SCENE_FADE_DURATION;
    float sceneAnimationDuration = Manager::DEFAULT_SCENE_ANIMATION_DURATION;
    engine::ObjRef<ManagerObject> object;

    ManagerState() = default;
    ManagerState(const ManagerState&) = delete;
    ManagerState& operator=(const ManagerState&) = delete;
};

// The state without setting the manager up (paths that run from destruction, or that only read).
ManagerState* TryState()
{
    engine::App* app = engine::App::TryCurrent();
    return app ? app->FindSlot<ManagerState>() : nullptr;
}

// The state, setting the manager up on first use.
ManagerState& State()
{
    engine::App& app = engine::App::Current();
    ManagerState& state = app.Slot<ManagerState>();
    if (state.initialised) return state;
    state.initialised = true;   // before building the host object: its hooks may reach the manager

    app.time().SetTargetFrameRate(Manager::TARGET_FRAME_RATE);
    state.sceneLoadedSubscription = app.scenes().onSceneLoaded.Subscribe(
        [](engine::Scene* scene, engine::LoadSceneMode mode) { Manager::OnSceneLoaded(scene, mode); });

    ManagerObject::RegisterDefaultTemplate();
    engine::GameObject* host = app.resources().Instantiate(ManagerObject::TEMPLATE_PATH);
    ManagerObject* object = host ? host->GetComponent<ManagerObject>() : nullptr;
    if (!object) {
        engine::Log::Error("Template {0} has no ManagerObject component", ManagerObject::TEMPLATE_PATH);
        if (host) engine::GameObject::Destroy(host);
    } else {
        host->SetName(ManagerObject::TEMPLATE_PATH);
        state.object = object;
    }
    return state;
}

Controller* Top(const ManagerState& s)
{
    return s.stack.empty() ? nullptr : s.stack.back().controller.Get();
}

// Lowers a plain shield (SHIELD_ON) and leaves a fade alone.
void LowerPlainShield(ManagerState& s)
{
    if (ManagerObject* object = s.object.Get()) object->ShieldOff();
}

// Takes entry `index` off the stack and starts the asynchronous unload of its scene.
void UnloadEntry(ManagerState& s, size_t index)
{
    const StackEntry entry = s.stack[index];
    s.stack.erase(s.stack.begin() + static_cast<std::ptrdiff_t>(index));
    engine::Scene* scene = entry.scene;
    if (Controller* controller = entry.controller.Get())
        if (const auto& record = controller->Data(); record && record->scene) scene = record->scene;
    if (scene && scene->isLoaded()) engine::App::Current().scenes().UnloadSceneAsync(scene);
}

// Runs one of a screen's hooks or a record's callback. Whatever it throws is logged here, once, and goes no
// further: the manager's own steps after a hook (showing the screen, unloading it, lowering the shield) must
// still run, or one faulty screen leaves the shield up over a game that no longer takes a tap. The screen's
// name is read before the call, since the hook may destroy its own screen.
template <class F>
void Guarded(const std::string& screen, const char* hook, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::Error("Exception in {0}.{1}: {2}", screen, hook, e.what());
    } catch (...) {
        engine::Log::Error("Exception in {0}.{1}: {2}", screen, hook, "unknown exception");
    }
}

std::string NameOf(const Controller* controller)
{
    return controller ? controller->SceneName() : std::string("(no screen)");
}

void Invoke(const Manager::Callback& callback, const std::string& screen, const char* name)
{
    if (!callback) return;
    Manager::Callback copy = callback;   // the callback may drop the record that holds it
    Guarded(screen, name, copy);
}

void ReFocus(Controller* controller)
{
    if (controller) Guarded(NameOf(controller), "OnReFocus", [controller] { controller->OnReFocus(); });
}

} // namespace

// ---- navigation ----

void Manager::Load(std::string_view sceneName, ScreenArgument data)
{
    ManagerState& s = State();
    ManagerObject* object = s.object.Get();
    if (object && object->GetState() == ManagerObject::State::SHIELD_FADE_IN) {
        engine::Log::Warning("Scene is fading in/out, this load will be ignored");
        return;
    }
    if (!engine::SceneManager::IsSceneRegistered(sceneName)) {
        // Refused before anything fades: the old screen stays as it is, usable.
        engine::Log::Error("Scene {0} is not registered, this load will be ignored", sceneName);
        return;
    }
    // The record waits beside the fade-out and enters the queue when the load is requested (OnFadedOut), so
    // a stack request during the fade cannot take it; a second Load in the same fade-out replaces it.
    s.pendingMainRecord = std::make_shared<Data>(std::move(data));
    s.mainSceneName = std::string(sceneName);
    if (object) {
        object->FadeOutScene();
    } else {
        // No host object (it was destroyed): nothing can fade, so cut straight to the load.
        OnFadedOut();
    }
}

void Manager::Add(std::string_view sceneName, ScreenArgument data, Callback onShown, Callback onHidden)
{
    ManagerState& s = State();
    s.queue.push_back({std::make_shared<Data>(std::move(data), std::move(onShown), std::move(onHidden)),
                       std::string(sceneName)});
    if (ManagerObject* object = s.object.Get()) object->ShieldOn();
    auto op = engine::App::Current().scenes().LoadScene(sceneName, engine::LoadSceneMode::Additive);
    if (op->failed) {
        // The scene will never arrive: take back its record so it cannot go to another screen, and lower the
        // shield raised for it. The scene manager has logged the cause.
        s.queue.pop_back();
        LowerPlainShield(s);
    }
}

void Manager::Close()
{
    ManagerState& s = State();
    if (s.stack.size() >= 2) ActivatePreviousController(true);
    if (s.stack.empty()) return;
    if (ManagerObject* object = s.object.Get()) object->ShieldOn();
    Controller* top = Top(s);
    if (!top) {
        // An entry without a controller has no trigger to wait for: unload it now.
        engine::Log::Error("Closing a screen without a controller: its scene is unloaded at once");
        Unload();
        ReFocus(Top(s));
        LowerPlainShield(s);
        return;
    }
    if (!top->Animation) {
        engine::Log::Error("Screen {0} has no show/hide trigger: it closes without a transition", top->SceneName());
        OnHidden(top);
        return;
    }
    top->Hide();
}

// ---- loading overlay ----

const std::string& Manager::LoadingSceneName()
{
    return State().loadingSceneName;
}

void Manager::SetLoadingSceneName(std::string_view sceneName)
{
    ManagerState& s = State();
    s.loadingSceneName = std::string(sceneName);
    if (s.loadingSceneName.empty()) return;   // an empty name would match every nameless controller
    engine::App::Current().scenes().LoadScene(sceneName, engine::LoadSceneMode::Additive);
}

void Manager::LoadingAnimation(bool active)
{
    ManagerState& s = State();
    Controller* overlay = s.loadingController.Get();
    if (!overlay) {
        engine::Log::Error("Loading Controller has not been set");
        return;
    }
    s.loadingActive = active;
    overlay->gameObject()->SetActive(active);
}

bool Manager::IsLoadingActive()
{
    return State().loadingActive;
}

Controller* Manager::LoadingController()
{
    return State().loadingController.Get();
}

// ---- queries ----

bool Manager::IsActiveShield()
{
    ManagerState& s = State();
    ManagerObject* object = s.object.Get();
    return (object && object->Active()) || s.loadingActive;
}

Controller* Manager::TopController()
{
    return Top(State());
}

int Manager::stackCount()
{
    return static_cast<int>(State().stack.size());
}

Controller* Manager::MainController()
{
    return State().mainController.Get();
}

const std::string& Manager::MainSceneName()
{
    return State().mainSceneName;
}

size_t Manager::PendingRecordCount()
{
    ManagerState& s = State();
    return s.queue.size() + (s.pendingMainRecord ? 1 : 0);
}

// ---- settings ----

engine::Color Manager::ShieldColor() { return State().shieldColor; }
void Manager::SetShieldColor(engine::Color color) { State().shieldColor = color; }
float Manager::SceneFadeDuration() { return State().sceneFadeDuration; }
void Manager::SetSceneFadeDuration(float seconds) { State().sceneFadeDuration = seconds; }
float Manager::SceneAnimationDuration() { return State().sceneAnimationDuration; }
void Manager::SetSceneAnimationDuration(float seconds) { State().sceneAnimationDuration = seconds; }

ManagerObject* Manager::Object()
{
    ManagerState* s = TryState();
    return s ? s->object.Get() : nullptr;
}

void Manager::SetObject(ManagerObject* object)
{
    State().object = object;
}

// ---- framework ----

Controller* Manager::GetController(engine::Scene* scene)
{
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (auto* controller = root->GetComponent<Controller>()) return controller;
    return nullptr;
}

void Manager::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode)
{
    ManagerState& s = State();
    Controller* controller = GetController(scene);
    if (!controller) {
        const std::string name = scene ? scene->name() : std::string();
        engine::Log::Error("Scene {0} has no controller on a root object", name);
        // It takes no record; but a record requested for this very scene would go to the next screen.
        if (!s.queue.empty() && s.queue.front().sceneName == name) s.queue.pop_front();
        const bool single = mode == engine::LoadSceneMode::Single;
        if (single) {
            s.stack.clear();
            s.mainController.Reset();
        }
        s.stack.push_back({nullptr, scene});
        // No show or fade-in will come from it to lower the shield: lower it, or input stays blocked.
        if (ManagerObject* object = s.object.Get(); object && single) {
            if (object->GetState() != ManagerObject::State::SHIELD_FADE_OUT) object->FadeInScene();
        } else {
            LowerPlainShield(s);
        }
        return;
    }

    if (!s.loadingSceneName.empty() && controller->SceneName() == s.loadingSceneName) {
        controller->SetupCanvas(SortingLayers::LOADING_OVERLAY);
        s.loadingController = controller;
        engine::GameObject::DontDestroyOnLoad(controller->gameObject());
        LoadingAnimation(false);
        return;
    }

    if (mode == engine::LoadSceneMode::Single) s.stack.clear();
    if (s.queue.empty()) s.queue.push_back({std::make_shared<Data>(), scene->name()});
    std::shared_ptr<Data> record = std::move(s.queue.front().record);
    s.queue.pop_front();
    record->scene = scene;

    s.stack.push_back({controller, scene});
    controller->SetData(record);
    int order = static_cast<int>(s.stack.size()) - 1;
    if (order > SortingLayers::SCREEN_MAX) {
        engine::Log::Warning("Screen stack is {0} deep: {1} shares the top screen order", s.stack.size(),
                             controller->SceneName());
        order = SortingLayers::SCREEN_MAX;
    }
    controller->SetupCanvas(order);
    controller->CreateShield();
    const engine::ObjRef<Controller> alive(controller);
    const std::string name = controller->SceneName();
    Guarded(name, "OnActive", [&] { controller->OnActive(record->data); });
    if (!alive) {
        // The screen took itself away in OnActive: nothing is left to show, so it is closed. A main screen
        // still fades in, over whatever its scene holds, so the shield does not stay opaque.
        engine::Log::Error("Screen {0} was destroyed while it was being opened: it is closed", name);
        for (size_t i = s.stack.size(); i-- > 0;) {
            if (s.stack[i].scene != scene) continue;
            if (s.stack.size() > 1) {
                UnloadEntry(s, i);
                LowerPlainShield(s);
                return;
            }
            break;
        }
        if (ManagerObject* object = s.object.Get();
            object && object->GetState() != ManagerObject::State::SHIELD_FADE_OUT)
            object->FadeInScene();
        return;
    }

    if (s.stack.size() > 1) {
        if (SceneAnimation* trigger = controller->Animation.Get()) {
            // This is phase 8 of the frame (App.h) and the scene is drawn in phase 9 of this same frame: in its
            // hidden look, not in the final pose it would otherwise show for one frame before animating in.
            trigger->EnsureHiddenBeforeShowing();
            controller->Show();
        } else {
            engine::Log::Error("Screen {0} has no show/hide trigger: it is shown without a transition",
                               controller->SceneName());
            OnShown(controller);
        }
        return;
    }

    // The new main screen.
    ManagerObject* object = s.object.Get();
    if (engine::Camera* camera = controller->Camera()) {
        if (object) object->ActivateBackgroundCamera(false);
        if (!camera->gameObject()->GetComponent<CameraDestroyer>())
            camera->gameObject()->AddComponent<CameraDestroyer>();
    }
    s.mainController = controller;
    if (!object) {
        OnFadedIn();
        return;
    }
    // A Load that came while this scene was loading is fading out already: let it run, it replaces this one.
    if (object->GetState() == ManagerObject::State::SHIELD_FADE_OUT) return;
    object->FadeInScene();
}

void Manager::OnShown(Controller* controller)
{
    ManagerState& s = State();
    if (!controller) {
        engine::Log::Error("A show/hide trigger without a controller reported shown");
        return;
    }
    if (controller->FullScreen && s.stack.size() >= 2) ActivatePreviousController(controller, false);
    const std::string name = controller->SceneName();
    const std::shared_ptr<Data> record = controller->Data();   // kept: the hook may destroy the screen
    Guarded(name, "OnShown", [controller] { controller->OnShown(); });
    if (record) Invoke(record->onShown, name, "onShown");
    LowerPlainShield(s);
}

void Manager::OnHidden(Controller* controller)
{
    ManagerState& s = State();
    if (controller) {
        const engine::ObjRef<Controller> alive(controller);
        const std::string name = controller->SceneName();
        const std::shared_ptr<Data> record = controller->Data();   // kept: the hook may destroy the screen
        Guarded(name, "OnHidden", [controller] { controller->OnHidden(); });
        if (record) Invoke(record->onHidden, name, "onHidden");
        if (!alive) {
            // Destroyed by its own hook or callback: its entry is found by the scene the record names.
            for (size_t i = s.stack.size(); i-- > 0;) {
                if (!record || s.stack[i].scene != record->scene) continue;
                const bool top = i + 1 == s.stack.size();
                UnloadEntry(s, i);
                if (top) ReFocus(Top(s));
                break;
            }
            LowerPlainShield(s);
            return;
        }
        // The screen that hid is usually the top one; but a screen stacked while it was closing (one tap
        // that both answered a dialog and opened a shop) stands above it. That screen stays: only the one
        // that hid leaves, or the dialog would stay on the stack, answered and deaf, over a game that no
        // longer moves.
        size_t index = s.stack.size();
        while (index > 0 && s.stack[index - 1].controller.Get() != controller) --index;
        if (index == 0) {
            engine::Log::Warning("Screen {0} hid but is not on the screen stack", controller->SceneName());
            return;
        }
        if (index < s.stack.size()) {
            UnloadEntry(s, index - 1);
            return;   // the top screen is unchanged, and its own show lowers the shield
        }
    } else {
        engine::Log::Error("A show/hide trigger without a controller reported hidden");
    }
    Unload();
    ReFocus(Top(s));
    LowerPlainShield(s);
}

void Manager::OnFadedOut()
{
    ManagerState& s = State();
    if (Controller* main = s.mainController.Get()) Guarded(NameOf(main), "OnHidden", [main] { main->OnHidden(); });
    if (s.mainSceneName.empty()) return;   // a fade-out no Load asked for has nothing to load
    if (s.pendingMainRecord) s.queue.push_back({std::move(s.pendingMainRecord), s.mainSceneName});
    s.pendingMainRecord.reset();
    engine::App::Current().scenes().LoadScene(s.mainSceneName, engine::LoadSceneMode::Single);
}

void Manager::OnFadedIn()
{
    ManagerState& s = State();
    if (Controller* main = s.mainController.Get()) Guarded(NameOf(main), "OnShown", [main] { main->OnShown(); });
}

void Manager::ActivatePreviousController(bool active)
{
    ManagerState& s = State();
    if (s.stack.size() < 2) return;
    if (Controller* beneath = s.stack[s.stack.size() - 2].controller.Get()) beneath->gameObject()->SetActive(active);
}

void Manager::ActivatePreviousController(Controller* controller, bool active)
{
    ManagerState& s = State();
    // From the top down: the first entry that is `controller`, then the one directly beneath it.
    for (size_t i = s.stack.size(); i-- > 0;) {
        if (s.stack[i].controller.Get() != controller) continue;
        if (i == 0) return;
        if (Controller* beneath = s.stack[i - 1].controller.Get()) beneath->gameObject()->SetActive(active);
        return;
    }
}

void Manager::Unload()
{
    ManagerState& s = State();
    if (!s.stack.empty()) UnloadEntry(s, s.stack.size() - 1);
}

} // namespace Kiln::View
