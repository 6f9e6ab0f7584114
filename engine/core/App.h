#pragma once
#include "engine/core/BuildVersion.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneManager;
class ResourceStore;
class PreferenceStore;
class AppServices;
class MainThreadDispatcher;
class JobRunner;
class RoutineScheduler;
class ILogSink;

/// Settings of one run. Defaults are a desktop run with the steady clock.
struct AppConfig {
    /// Package (read-only content) folder. Empty: "content" beside the executable.
    std::filesystem::path contentDir;
    /// Moves the private, cache and gallery folders under this folder (tests, portable installs).
    /// Empty: $XDG_DATA_HOME/poppet, $XDG_CACHE_HOME/poppet and the user's pictures folder.
    std::filesystem::path dataDir;
    /// No window: a software surface; open-address requests are recorded instead of launched.
    bool headless = false;
    /// Clocks advance only through App::Advance / the fixed step (tests, headless runs).
    bool manualClock = false;
    /// With manualClock: seconds each Tick advances when no explicit Advance preceded it (headless runs:
    /// 1/60). 0: Tick advances nothing by itself.
    double fixedStep = 0.0;
    std::string version = BuildVersion();
    std::string identifier = "com.poppet.dressup";
    bool developmentBuild = false;
    /// Network reachable at start (the `--offline` flag clears it).
    bool networkReachable = true;
    /// Log file "poppet.log" in the log folder (AppServices::logFolder).
    bool logToFile = true;
};

/// The per-run context: owns the clocks, scene manager, resource store, preference store, dispatcher, job
/// runner, application services, and typed slots for the state of higher layers (renderer, input, audio,
/// the game's static facades). One App runs at a time; App::Current() reaches it (an App made while another exists becomes
/// the current one until it is destroyed, then the previous one is current again). A test that
/// makes a new App starts from a fresh game.
///
/// One frame (Tick), in this order:
///   1. clocks advance (Time::BeginFrame)
///   2. dispatcher actions posted by other threads run
///   3. the resource store's asynchronous loads (one per frame), then onBeginFrame, stage by stage
///      (FrameStage):
///      3.1 Script: an automation script injects this frame's events
///      3.2 Input: platform events and input (window, pointer, keys; UI and world routing)
///      3.3 Ui: the UI's keyboard navigation and focus; canvases follow a newly installed renderer
///      3.4 Gestures: fingers and gesture recognisers read this frame's touches
///      3.5 Tweens: running tweens advance
///      3.6 Sdk: the sdk stand-ins deliver what is due (ads, remote config)
///      3.7 Game: the game's own per-frame hooks
///   4. OnStart for components that have not started and are active and enabled
///   5. OnUpdate
///   6. routines waiting for a frame, for game or real time, or for a condition
///   7. OnLateUpdate
///   8. scene loads requested before this frame are built; onSceneLoaded raised
///   9. onRender: cameras and canvases draw the frame
///  10. routines waiting for EndOfFrame (a capture here reads the finished frame)
///  11. onPresent: the frame is shown (overlay layer drawn, window presented)
///  12. deferred destroys (OnDisable, OnDestroy, children first), then scene unloads requested before
///      this frame complete
/// Objects created during a frame get OnStart in phase 4 of the next frame (or of this one, if created in
/// phase 2 or 3). Phases 4, 5 and 7 each walk a snapshot of the components of active objects taken when
/// the phase begins (persistent scene first, then scenes in load order, each depth first); a phase's
/// snapshot is kept from frame to frame while GameObject::TreeVersion stays the same, and leaves out the
/// components that have started (phase 4) or have no hook of their own for the phase (5, 7).
/// A scene load requested during frame N is built in phase 8 of frame N+1; an unload in phase 12 of N+1.
///
/// The idle rule (window runs; headless runs and manual clocks keep their fixed step): after each frame the
/// loop asks SecondsUntilNextFrame(). While anything moves, the answer is 0 and frames follow at the target
/// frame rate. A frame is needed next when the loop is quitting, a dispatcher action or an asynchronous
/// load is queued, a scene load, unload or destroy is pending, the object tree changed, a component has yet
/// to start, a routine waits for a frame, the end of a frame or a condition, or a started component with an
/// update hook, or a wake source (tweens, input held down, the sdk stand-ins, the script), says so
/// (Component::NextFrameDemand, AddWakeSource). Otherwise the earliest due time of them all (a routine's
/// wait on game or real time, a caret blink, an ad's latency) is when the next frame is needed, and when
/// nothing is due the loop waits for an event. It sleeps only after two such quiet frames in a row, so what
/// changed after the last frame's render phase is drawn once more before the screen is left alone, and it
/// wakes for an input event or a dispatcher post (MainThreadDispatcher::SetWakeHandler; job results come that
/// way) at once. The slept time counts in real and game time but not in the next frame's deltas (NoteIdle,
/// Time::BeginFrame), so every timing stays what it is with frames drawn and nothing jumps on waking.
///
/// Construction order: dispatcher, job runner (1 worker), application services, the log file
/// ("poppet.log" in the log folder, when logToFile), preference store
/// (<private folder>/prefs.json), resource store (the package folder), routine scheduler, scene manager.
/// Teardown (~App): Shutdown() if not done yet, onTeardown, the job runner stops and joins, the dispatcher
/// drops what is queued, every scene is destroyed (the persistent one last), the slots go in reverse order
/// of creation, then the parts in reverse order of construction; App::Current() stays valid throughout.
/// The stages of onBeginFrame (frame phase 3), in the order they run; see App.
enum class FrameStage { Script, Input, Ui, Gestures, Tweens, Sdk, Game };

class App {
public:
    explicit App(AppConfig config = {});
    ~App();   ///< stops workers, drops queued actions, destroys every scene, then the slots in reverse order
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running App. Asserts when there is none.
    static App& Current();
    /// The running App, or null.
    static App* TryCurrent();

    const AppConfig& config() const { return m_config; }
    Time& time() { return m_time; }
    SceneManager& scenes() { return *m_scenes; }
    ResourceStore& resources() { return *m_resources; }
    PreferenceStore& prefs() { return *m_prefs; }
    AppServices& services() { return *m_services; }
    MainThreadDispatcher& dispatcher() { return *m_dispatcher; }
    /// Handle for other threads; safe to use after the App is gone.
    std::weak_ptr<MainThreadDispatcher> dispatcherWeak() const { return m_dispatcher; }
    JobRunner& jobs() { return *m_jobs; }
    RoutineScheduler& routines() { return *m_routines; }

    /// One frame, as documented above. Not re-entrant (asserts when called from inside a frame).
    void Tick();
    /// Manual clock only: the next Tick's real delta is `seconds` (accumulates over several calls). Without
    /// an Advance, a Tick advances config().fixedStep.
    void Advance(double seconds);
    /// The idle rule above: seconds from now until the next frame is needed, 0 while anything moves (the next
    /// frame then follows at the normal pace), +infinity when only an event can bring one. Main thread; called
    /// once after each Tick (it counts the quiet frames).
    double SecondsUntilNextFrame();
    /// When the next frame is needed, as the parts listed in the idle rule say; no quiet-frame counting.
    FrameDemand NextFrameDemand() const;
    /// The frame loop slept `seconds` with nothing to do: the next Tick counts them in real and game time
    /// but not in its deltas.
    void NoteIdle(double seconds);
    /// A part outside the component tree that needs frames now and then (a frame hook with timers): asked
    /// after each frame in a window run, until the returned connection ends. Main thread.
    Connection AddWakeSource(std::function<FrameDemand()> source);
    /// Asks the frame loop to stop after this frame; OnApplicationQuit is delivered by Shutdown.
    void Quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    /// Clean quit: OnApplicationQuit to every active component, preferences saved. Idempotent; ~App calls it.
    void Shutdown();
    /// Delivers OnApplicationFocus(hasFocus) and raises services().onFocusChanged; the preference store is
    /// saved when focus is lost (as a phone's store does when the app goes to the background), after the
    /// components had their say. Setting the focus it already has does nothing.
    void SetFocus(bool hasFocus);
    /// True while Tick runs.
    bool inFrame() const { return m_inFrame; }
    bool hasFocus() const { return m_hasFocus; }
    bool isMainThread() const;

    // Frame hooks for the layers above the core (input, rendering, presenting). Main thread.
    StagedSignal<FrameStage> onBeginFrame;   ///< phase 3: each hook subscribes at its stage
    Signal<> onRender;
    Signal<> onPresent;
    /// Raised at the start of ~App, before any object is destroyed: sdk threads stop and join here.
    Signal<> onTeardown;

    /// Typed per-run state. Slot<T>() default-constructs T on first use; EmplaceSlot replaces.
    /// Slots are destroyed in reverse order of creation, after every scene has been destroyed.
    template <class T> T& Slot()
    {
        if (T* t = FindSlot<T>()) return *t;
        return EmplaceSlot<T>();
    }
    template <class T, class... A> T& EmplaceSlot(A&&... args)
    {
        auto holder = std::make_shared<SlotHolder<T>>(std::forward<A>(args)...);
        T* raw = &holder->value;
        SetSlot(std::type_index(typeid(T)), std::move(holder));
        return *raw;
    }
    template <class T> T* FindSlot() const
    {
        auto it = m_slotIndex.find(std::type_index(typeid(T)));
        if (it == m_slotIndex.end()) return nullptr;
        return &static_cast<SlotHolder<T>*>(it->second.get())->value;
    }
    template <class T> void RemoveSlot() { ClearSlot(std::type_index(typeid(T))); }

private:
    struct SlotBase { virtual ~SlotBase() = default; };
    template <class T> struct SlotHolder final : SlotBase {
        template <class... A> explicit SlotHolder(A&&... a) : value(std::forward<A>(a)...) {}
        T value;
    };
    void SetSlot(std::type_index type, std::shared_ptr<SlotBase> holder);
    void ClearSlot(std::type_index type);
    enum class Phase { Start, Update, LateUpdate };
    static constexpr size_t PHASE_COUNT = 3;
    void RunComponentPhase(Phase phase);

    AppConfig m_config;
    Time m_time;
    std::unique_ptr<IClock> m_clock;
    ManualClock* m_manualClock = nullptr;   // m_clock when config.manualClock
    bool m_inFrame = false;
    std::vector<ObjectId> m_walk;           // components of active objects at m_walkVersion
    std::vector<ObjectId> m_phaseWalk[PHASE_COUNT];   // what each phase still has to call, from m_walk
    uint64_t m_walkVersion = 0;             // GameObject::TreeVersion of m_walk (0: none taken yet)
    double m_lastClock = 0.0;
    double m_pendingAdvance = 0.0;
    bool m_advanced = false;
    bool m_quitRequested = false;
    bool m_shutDown = false;
    bool m_hasFocus = true;
    double m_idleSeconds = 0.0;             // slept since the last Tick (NoteIdle)
    int m_quietFrames = 0;                  // frames in a row after which nothing needed the next frame
    std::shared_ptr<detail::SubscriberList<std::function<FrameDemand()>>> m_wakeSources =
        std::make_shared<detail::SubscriberList<std::function<FrameDemand()>>>();
    std::shared_ptr<MainThreadDispatcher> m_dispatcher;
    std::unique_ptr<JobRunner> m_jobs;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<ResourceStore> m_resources;
    std::unique_ptr<RoutineScheduler> m_routines;
    std::unique_ptr<SceneManager> m_scenes;
    std::shared_ptr<ILogSink> m_fileSink;
    std::unordered_map<std::type_index, std::shared_ptr<SlotBase>> m_slotIndex;
    std::vector<std::shared_ptr<SlotBase>> m_slotOrder;
    App* m_previous = nullptr;
    std::thread::id m_mainThread;
};

} // namespace engine
