// The monkey soak: the real game under the real launcher (headless, fixed 1/60 s frames), played by a seeded
// random player through Input's injection seams, with the game's invariants checked as it goes.
//
//   poppet_soak --inputs N --seed S --data-dir DIR [--check-every F] [--trace] [--no-resize]   plus any launcher option
//
// The player taps, double-taps, drags, pinches with two fingers, turns the wheel, presses keys (back,
// Tab / Return to walk and press the focused control, arrows, page keys, backspace), types text (ASCII and
// not), resizes the headless surface, loses and regains focus, and now and then keeps still for a second.
// Checked: every F frames, the preference file on disk reads and its save document ("USER_DATA") reads and
// matches the catalogue (every worn item exists, every placed doll is a saved doll); after each quiet second
// the screen shield is down (unless an ad holds the input) and no scene name is loaded twice; at exit the
// same file checks once more. Crashes, sanitizer reports and leaks end the process through the sanitizers
// (the dev preset builds with them); their report is preceded by the last inputs played.
// Exit status: 0 when every check held, 3 when an invariant broke, else the launcher's.
#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/launch/Launcher.h"
#include "engine/platform/AppServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "game/app/GameSetup.h"
#include "game/catalogue/SQLDatabaseWrapper.h"
#include "game/savedata/SaveDocument.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/ManagerObject.h"

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

// The sanitizer's death callback exists only when a sanitizer runtime is linked in; an optimised build
// without one (for replaying a long seed quickly) plays the same inputs without it.
#if defined(__SANITIZE_ADDRESS__)
#define POPPET_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POPPET_SOAK_SANITIZED 1
#endif
#endif
#if defined(POPPET_SOAK_SANITIZED) && defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define POPPET_SOAK_HAS_SANITIZER_API 1
#endif
#endif

namespace {

using engine::Key;
using engine::Vec2;

constexpr int QUIET_FRAMES = 60;          // a quiet second at 1/60 s a frame
constexpr int STARTUP_GRACE_FRAMES = 420; // the splash may wait up to 5 s for its ad
constexpr int DEFAULT_CHECK_EVERY = 30;   // frames between file checks
constexpr size_t TRACE_KEPT = 40;         // inputs shown before a failure
constexpr int MAX_FAILURES_SHOWN = 20;
constexpr int EXIT_INVARIANT_BROKEN = 3;

struct Size {
    int w, h;
};
// Phone portrait (the default), small and large phones, a tablet, a landscape window, an odd narrow one.
constexpr Size SIZES[] = {{540, 960}, {360, 640}, {720, 1280}, {768, 1024}, {960, 540}, {300, 900}};

const char* const TEXTS[] = {
    "a", "Mia", "Zoë 🎀", "Ünïcödé ñame", "日本語の名前", "   ", "'; DROP TABLE x;--", "%s%n{0}{}",
    "\\\"quoted\\\"", "a very long doll name that goes on and on past any field width you might think of",
    "\xF0\x9F\x91\x97\xF0\x9F\x91\x92", "12345", "\t", "<b>bold</b>",
};

/// Everything the soak knows across frames; one per process.
struct Soak {
    long long inputsWanted = 2000;
    uint64_t seed = 1;
    int checkEvery = DEFAULT_CHECK_EVERY;
    bool trace = false;
    bool noResize = false;   // --no-resize: the surface keeps its size (the same inputs otherwise)
    std::filesystem::path prefsFile;

    std::mt19937_64 rng;
    long long inputsDone = 0;
    long long frame = 0;
    std::deque<std::function<void(engine::App&)>> steps;   // one per coming frame
    std::deque<std::string> lastInputs;
    std::map<std::string, int> scenesSeen;
    std::vector<std::string> failures;
    int failureCount = 0;
    std::set<int32_t> knownItems;
    std::set<int32_t> missingItems;
    bool fingersDown = false;
    bool focusLost = false;
    int width = 540, height = 960;
    bool quitting = false;
    long long fileChecks = 0, quietChecks = 0;
    std::string lastGoodDocument;

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vec2 Point() { return {Real(0.0f, static_cast<float>(width - 1)), Real(0.0f, static_cast<float>(height - 1))}; }

    void Note(std::string what)
    {
        const std::string line = fmt::format("#{} f{} {}", inputsDone, frame, what);
        if (trace) std::fprintf(stderr, "soak: %s\n", line.c_str());
        lastInputs.push_back(line);
        if (lastInputs.size() > TRACE_KEPT) lastInputs.pop_front();
    }

    void Fail(const std::string& what)
    {
        ++failureCount;
        const std::string screen = engine::App::TryCurrent() ? Kiln::View::Manager::MainSceneName() : "(after the run)";
        const std::string line = fmt::format("seed {} input {} frame {} screen '{}': {}", seed, inputsDone, frame,
                                             screen, what);
        std::fprintf(stderr, "SOAK FAILURE %s\n", line.c_str());
        if (failureCount <= MAX_FAILURES_SHOWN) {
            failures.push_back(line);
            DumpTrace();
        }
    }

    void DumpTrace() const
    {
        std::fprintf(stderr, "soak: last inputs (seed %llu):\n", static_cast<unsigned long long>(seed));
        for (const std::string& l : lastInputs) std::fprintf(stderr, "  %s\n", l.c_str());
    }
};

Soak* g_soak = nullptr;

#ifdef POPPET_SOAK_HAS_SANITIZER_API
void OnSanitizerDeath()
{
    if (g_soak) g_soak->DumpTrace();
}
#endif

// ---- checks ----

/// The save document in `text` reads and agrees with the catalogue. Returns the first problem, or "".
std::string CheckDocument(Soak& s, const std::string& text)
{
    const game::SaveDocument::ReadResult read = game::SaveDocument::Read(text);
    if (!read.data) return fmt::format("the save document does not read: {}", read.error);
    if (!read.warnings.empty()) return fmt::format("the save document reads with a warning: {}", read.warnings.front());
    const game::UserData& d = *read.data;
    auto itemExists = [&s](int32_t id) {
        if (id <= 0 || s.knownItems.count(id)) return true;
        if (s.missingItems.count(id)) return false;
        const bool found = game::SQLDatabaseWrapper::GetCosmeticItemData(id).has_value();
        (found ? s.knownItems : s.missingItems).insert(id);
        return found;
    };
    for (const auto& [key, doll] : d.characterSaves) {
        if (!doll) return fmt::format("doll {} is null", key);
        if (std::to_string(doll->id) != key) return fmt::format("doll under key {} has id {}", key, doll->id);
        // The counter is the next id to try (CreateCharacter skips taken ones), so the newest doll holds it.
        if (doll->id > d.totalCharactersCreated)
            return fmt::format("doll {} is beyond the creation counter {}", doll->id, d.totalCharactersCreated);
        for (const auto& [slotKey, slot] : doll->equipSlots) {
            if (std::to_string(slot.id) != slotKey) return fmt::format("doll {} slot {} has id {}", key, slotKey, slot.id);
            if (!itemExists(slot.item_id))
                return fmt::format("doll {} slot {} wears item {}, which the catalogue lacks", key, slotKey, slot.item_id);
        }
    }
    for (const auto& [slotKey, slot] : d.showroomState.equipSlots)
        if (!itemExists(slot.item_id))
            return fmt::format("showroom slot {} wears item {}, which the catalogue lacks", slotKey, slot.item_id);
    std::set<int32_t> placedOrders;
    for (const auto& placed : d.showroomState.charactersInScene) {
        if (!placed) return "a null placement";
        // Deleting a placed doll writes the document at once while its placements stay drawn until the
        // stage is next built, which drops them: a deleted doll's placement is expected, one naming a doll
        // never created (beyond the counter, which holds the newest doll's id) is not.
        const int32_t id = placed->characterDataId;
        if (!d.characterSaves.count(std::to_string(id)) && (id < 0 || id > d.totalCharactersCreated))
            return fmt::format("placed doll {} was never created (the counter is at {})", id, d.totalCharactersCreated);
    }
    for (const auto& [key, value] : d.itemsOwned)
        if (value != 1) return fmt::format("owned item {} has the value {}", key, value);
    return {};
}

/// The preference file on disk reads, and so does its save document. Missing is fine before the first save.
void CheckFiles(Soak& s, bool final)
{
    ++s.fileChecks;
    std::error_code ec;
    if (!std::filesystem::exists(s.prefsFile, ec)) {
        if (!s.lastGoodDocument.empty()) s.Fail("the preference file vanished after it had been written");
        return;
    }
    auto text = engine::ReadFileToString(s.prefsFile);
    if (!text) {
        s.Fail("the preference file cannot be read");
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        s.Fail(fmt::format("the preference file is not a JSON object ({} bytes)", text->size()));
        return;
    }
    const auto strings = j.find("strings");
    if (strings == j.end() || !strings->is_object()) {
        s.Fail("the preference file has no strings table");
        return;
    }
    const auto doc = strings->find("USER_DATA");
    if (doc == strings->end()) {
        if (!s.lastGoodDocument.empty()) s.Fail("the save document vanished after it had been written");
        return;
    }
    if (!doc->is_string()) {
        s.Fail("USER_DATA is not a string");
        return;
    }
    const std::string document = doc->get<std::string>();
    if (document.empty()) {
        s.Fail("the save document is empty");
        return;
    }
    if (document == s.lastGoodDocument && !final) return;
    if (std::string problem = CheckDocument(s, document); !problem.empty()) {
        s.Fail(problem);
        return;
    }
    s.lastGoodDocument = document;
}

/// After a quiet second: the shield is down unless an ad holds the input, and no scene is loaded twice.
void CheckQuiet(Soak& s, engine::App& app)
{
    ++s.quietChecks;
    std::map<std::string, int> names;
    std::string loaded;   // in load order, for the failure message
    for (engine::Scene* scene : app.scenes().GetLoadedScenes()) {
        ++names[scene->name()];
        loaded += " " + scene->name();
    }
    for (const auto& [name, count] : names) {
        ++s.scenesSeen[name];
        if (count > 1) {
            const Kiln::View::ManagerObject* object = Kiln::View::Manager::Object();
            const Kiln::View::Controller* top = Kiln::View::Manager::TopController();
            s.Fail(fmt::format("the scene {} is loaded {} times after a quiet second (loaded:{}; stack {}, top {}, "
                               "shield state {}, records waiting {})",
                               name, count, loaded, Kiln::View::Manager::stackCount(),
                               top ? top->SceneName() : std::string("none"),
                               object ? static_cast<int>(object->GetState()) : -1,
                               Kiln::View::Manager::PendingRecordCount()));
        }
    }
    if (s.frame < STARTUP_GRACE_FRAMES) return;
    const engine::Input& input = engine::Input::Get();
    if (Kiln::View::Manager::IsActiveShield() && !input.captured())
        s.Fail(fmt::format("the shield is still up after a quiet second (stack {}, loading overlay {})",
                           Kiln::View::Manager::stackCount(), Kiln::View::Manager::IsLoadingActive()));
}

// ---- the player ----

void Resize(Soak& s, engine::App&, Size size)
{
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    auto* soft = dynamic_cast<engine::SoftwareRenderer*>(&render->backend());
    if (!soft || !soft->Resize(size.w, size.h)) return;
    render->RefreshViewSize();
    s.width = size.w;
    s.height = size.h;
}

void WindowEvent(engine::Input& input, Uint8 event)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    input.HandleEvent(e);
}

/// Queues the frames of one random input (at least one step).
void NextInput(Soak& s)
{
    auto& q = s.steps;
    const int pick = s.Uniform(0, 99);
    if (pick < 34) {   // tap
        const Vec2 p = s.Point();
        s.Note(fmt::format("tap {:.0f} {:.0f}", p.x, p.y));
        q.push_back([p](engine::App&) {
            engine::Input::Get().InjectMouseMove(p);
            engine::Input::Get().InjectMouseButton(p, true);
        });
        q.push_back([p](engine::App&) { engine::Input::Get().InjectMouseButton(p, false); });
    } else if (pick < 38) {   // double tap, or a right/middle click
        const Vec2 p = s.Point();
        const int button = s.Uniform(0, 2) == 0 ? s.Uniform(2, 3) : 1;
        s.Note(fmt::format("double click button {} at {:.0f} {:.0f}", button, p.x, p.y));
        for (int clicks = 1; clicks <= 2; ++clicks) {
            q.push_back([p, button, clicks](engine::App&) { engine::Input::Get().InjectMouseButton(p, true, button, clicks); });
            q.push_back([p, button, clicks](engine::App&) { engine::Input::Get().InjectMouseButton(p, false, button, clicks); });
        }
    } else if (pick < 50) {   // drag (swipe or slow move)
        const Vec2 a = s.Point();
        const Vec2 b = s.Uniform(0, 2) == 0 ? Vec2{a.x + s.Real(-60, 60), a.y + s.Real(-60, 60)} : s.Point();
        const int frames = s.Uniform(1, 10);
        s.Note(fmt::format("drag {:.0f} {:.0f} -> {:.0f} {:.0f} over {}", a.x, a.y, b.x, b.y, frames));
        q.push_back([a](engine::App&) {
            engine::Input::Get().InjectMouseMove(a);
            engine::Input::Get().InjectMouseButton(a, true);
        });
        for (int i = 1; i <= frames; ++i)
            q.push_back([a, b, i, frames](engine::App&) {
                engine::Input::Get().InjectMouseMove(Vec2::Lerp(a, b, static_cast<float>(i) / frames));
            });
        q.push_back([b](engine::App&) { engine::Input::Get().InjectMouseButton(b, false); });
    } else if (pick < 56) {   // two-finger pinch / twist; sometimes one finger lifts early or is cancelled
        const Vec2 c = s.Point();
        const float r0 = s.Real(10, 200), r1 = s.Real(10, 300);
        const float a0 = s.Real(0, 6.28f), a1 = a0 + s.Real(-1.5f, 1.5f);
        const int frames = s.Uniform(2, 12);
        const bool cancel = s.Uniform(0, 9) == 0;
        s.Note(fmt::format("pinch at {:.0f} {:.0f} r {:.0f}->{:.0f} twist {:.2f} over {}{}", c.x, c.y, r0, r1, a1 - a0,
                           frames, cancel ? " cancelled" : ""));
        auto at = [c](float r, float ang, int finger) {
            const float sgn = finger == 1 ? 1.0f : -1.0f;
            return Vec2{c.x + sgn * r * std::cos(ang), c.y + sgn * r * std::sin(ang)};
        };
        q.push_back([&s, at, r0, a0](engine::App&) {
            engine::Input& in = engine::Input::Get();
            in.InjectFinger(101, at(r0, a0, 1), engine::PointerPhase::Down);
            in.InjectFinger(102, at(r0, a0, 2), engine::PointerPhase::Down);
            s.fingersDown = true;
        });
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / frames;
            const float r = r0 + (r1 - r0) * t, ang = a0 + (a1 - a0) * t;
            q.push_back([at, r, ang](engine::App&) {
                engine::Input& in = engine::Input::Get();
                in.InjectFinger(101, at(r, ang, 1), engine::PointerPhase::Move);
                in.InjectFinger(102, at(r, ang, 2), engine::PointerPhase::Move);
            });
        }
        q.push_back([&s, at, r1, a1, cancel](engine::App&) {
            engine::Input& in = engine::Input::Get();
            if (cancel) {
                in.CancelAllPointers();
            } else {
                in.InjectFinger(102, at(r1, a1, 2), engine::PointerPhase::Up);
                in.InjectFinger(101, at(r1, a1, 1), engine::PointerPhase::Up);
            }
            s.fingersDown = false;
        });
    } else if (pick < 61) {   // wheel, over a random point
        const Vec2 p = s.Point();
        const Vec2 d{s.Real(-3, 3), static_cast<float>(s.Uniform(-5, 5))};
        const int turns = s.Uniform(1, 6);
        s.Note(fmt::format("wheel {:.1f} {:.1f} x{} at {:.0f} {:.0f}", d.x, d.y, turns, p.x, p.y));
        q.push_back([p](engine::App&) { engine::Input::Get().InjectMouseMove(p); });
        for (int i = 0; i < turns; ++i) q.push_back([d](engine::App&) { engine::Input::Get().InjectWheel(d); });
    } else if (pick < 86) {   // a key
        static constexpr Key KEYS[] = {Key::Escape, Key::Escape, Key::AndroidBack, Key::AndroidBack, Key::Tab,
                                       Key::Tab, Key::Tab, Key::Return, Key::Return, Key::Space, Key::KeypadEnter,
                                       Key::Left, Key::Right, Key::Up, Key::Down, Key::PageUp, Key::PageDown,
                                       Key::Home, Key::End, Key::Backspace, Key::Delete, Key::A, Key::Alpha1};
        const Key key = KEYS[s.Uniform(0, static_cast<int>(std::size(KEYS)) - 1)];
        const bool shift = key == Key::Tab && s.Uniform(0, 3) == 0;
        const int repeats = key == Key::Backspace ? s.Uniform(0, 5) : 0;
        s.Note(fmt::format("key {}{}{}", shift ? "shift+" : "", static_cast<int>(key),
                           repeats ? fmt::format(" repeated {}", repeats) : ""));
        q.push_back([key, shift, repeats](engine::App&) {
            engine::Input& in = engine::Input::Get();
            if (shift) in.InjectKey(Key::LeftShift, true);
            in.InjectKey(key, true);
            for (int i = 0; i < repeats; ++i) in.InjectKey(key, true, true);
        });
        q.push_back([key, shift](engine::App&) {
            engine::Input& in = engine::Input::Get();
            in.InjectKey(key, false);
            if (shift) in.InjectKey(Key::LeftShift, false);
        });
    } else if (pick < 90) {   // text
        const std::string text = TEXTS[s.Uniform(0, static_cast<int>(std::size(TEXTS)) - 1)];
        s.Note(fmt::format("type '{}'", text));
        q.push_back([text](engine::App&) { engine::Input::Get().InjectText(text); });
    } else if (pick < 92) {   // resize the surface (and back, a little later)
        const Size size = SIZES[s.Uniform(0, static_cast<int>(std::size(SIZES)) - 1)];
        s.Note(fmt::format("resize {}x{}{}", size.w, size.h, s.noResize ? " (skipped)" : ""));
        q.push_back([&s, size](engine::App& app) {
            if (!s.noResize) Resize(s, app, size);
        });
    } else if (pick < 95) {   // focus lost and regained (a phone sent to the background), sometimes mid-press
        const bool midPress = s.Uniform(0, 1) == 0;
        const int away = s.Uniform(1, 12);
        const Vec2 p = s.Point();
        s.Note(fmt::format("focus lost for {} frames{}", away, midPress ? " during a press" : ""));
        if (midPress)
            q.push_back([p](engine::App&) {
                engine::Input::Get().InjectMouseMove(p);
                engine::Input::Get().InjectMouseButton(p, true);
            });
        q.push_back([&s](engine::App&) {
            WindowEvent(engine::Input::Get(), SDL_WINDOWEVENT_FOCUS_LOST);
            s.focusLost = true;
        });
        for (int i = 0; i < away; ++i) q.push_back([](engine::App&) {});
        if (midPress) q.push_back([p](engine::App&) { engine::Input::Get().InjectMouseButton(p, false); });
        q.push_back([&s](engine::App&) {
            WindowEvent(engine::Input::Get(), SDL_WINDOWEVENT_FOCUS_GAINED);
            s.focusLost = false;
        });
    } else if (pick < 97) {   // hover
        const Vec2 p = s.Point();
        s.Note(fmt::format("hover {:.0f} {:.0f}", p.x, p.y));
        q.push_back([p](engine::App&) { engine::Input::Get().InjectMouseMove(p); });
    } else {   // keep still for a second, then check
        s.Note("quiet second");
        for (int i = 0; i < QUIET_FRAMES; ++i) q.push_back([](engine::App&) {});
        q.push_back([&s](engine::App& app) {
            CheckQuiet(s, app);
            CheckFiles(s, false);
        });
    }
    ++s.inputsDone;
}

void OnFrame(engine::App& app)
{
    Soak& s = *g_soak;
    ++s.frame;
    if (s.quitting) return;
    if (s.checkEvery > 0 && s.frame % s.checkEvery == 0) CheckFiles(s, false);
    if (s.steps.empty()) {
        if (s.inputsDone >= s.inputsWanted) {
            // A last quiet second and its checks, then a clean quit (preferences saved, leaks checked at exit).
            s.Note("final quiet second");
            for (int i = 0; i < QUIET_FRAMES; ++i) s.steps.push_back([](engine::App&) {});
            s.steps.push_back([&s](engine::App& a) {
                CheckQuiet(s, a);
                CheckFiles(s, true);
                s.quitting = true;
                a.Quit();
            });
        } else {
            NextInput(s);
        }
    }
    auto step = std::move(s.steps.front());
    s.steps.pop_front();
    step(app);
}

bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) {
            value = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            return true;
        }
    return false;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name)
{
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i] == name) {
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

void RegisterSoak(engine::LaunchSetup& setup)
{
    game::RegisterGame(setup);
    auto gameStart = setup.onStart;
    setup.onStart = [gameStart](engine::App& app, const engine::LaunchArgs& args) {
        g_soak->prefsFile = app.services().privateFolder() / "prefs.json";
        if (g_soak->trace) {
            // With the inputs, the scenes that come and go: what a failure about the screen stack needs.
            app.scenes().onSceneLoaded.Subscribe([](engine::Scene* scene, engine::LoadSceneMode mode) {
                std::fprintf(stderr, "soak: f%lld scene %s loaded (%s)\n", g_soak->frame,
                             scene ? scene->name().c_str() : "?",
                             mode == engine::LoadSceneMode::Single ? "single" : "additive");
            }).Release();
            app.scenes().onSceneUnloaded.Subscribe([](const std::string& name) {
                std::fprintf(stderr, "soak: f%lld scene %s unloaded\n", g_soak->frame, name.c_str());
            }).Release();
        }
        if (gameStart) gameStart(app, args);
    };
    auto gameFrame = setup.onFrame;
    setup.onFrame = [gameFrame](engine::App& app) {
        if (gameFrame) gameFrame(app);
        OnFrame(app);
    };
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Soak soak;
    std::string value;
    try {
        if (TakeOption(args, "--inputs", value)) soak.inputsWanted = std::stoll(value);
        if (TakeOption(args, "--seed", value)) soak.seed = std::stoull(value);
        if (TakeOption(args, "--check-every", value)) soak.checkEvery = std::stoi(value);
    } catch (const std::exception&) {
        std::fprintf(stderr, "poppet_soak: --inputs, --seed and --check-every take whole numbers, not '%s'\n",
                     value.c_str());
        return 1;
    }
    soak.trace = TakeFlag(args, "--trace");
    soak.noResize = TakeFlag(args, "--no-resize");
    if (soak.inputsWanted < 0) soak.inputsWanted = 0;
    soak.rng.seed(soak.seed);
    g_soak = &soak;
#ifdef POPPET_SOAK_HAS_SANITIZER_API
    __sanitizer_set_death_callback(&OnSanitizerDeath);
#endif

    // The launcher's own command line: headless, and a frame limit far beyond any soak (the soak quits).
    std::vector<std::string> launch{argv[0], "--headless", "--frames", "2000000000"};
    launch.insert(launch.end(), args.begin(), args.end());
    std::vector<char*> launchArgv;
    for (std::string& a : launch) launchArgv.push_back(a.data());
    launchArgv.push_back(nullptr);

    const int status = engine::RunLauncher(static_cast<int>(launch.size()), launchArgv.data(), &RegisterSoak);
    if (!soak.prefsFile.empty() && soak.quitting) {
        // After the clean quit the file holds the final state the game saved: it still reads.
        auto text = engine::ReadFileToString(soak.prefsFile);
        const nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!text || j.is_discarded() || !j.is_object()) soak.Fail("the preference file does not read after the clean quit");
    }

    std::string scenes;
    for (const auto& [name, count] : soak.scenesSeen) scenes += fmt::format(" {}({})", name, count);
    std::fprintf(stderr,
                 "soak: seed %llu: %lld inputs, %lld frames, %lld file checks, %lld quiet checks, %d failures; "
                 "scenes seen at quiet checks:%s\n",
                 static_cast<unsigned long long>(soak.seed), soak.inputsDone, soak.frame, soak.fileChecks,
                 soak.quietChecks, soak.failureCount, scenes.c_str());
    g_soak = nullptr;
    if (status != 0) return status;
    return soak.failureCount > 0 ? EXIT_INVARIANT_BROKEN : 0;
}
