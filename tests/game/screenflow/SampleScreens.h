#pragma once
// A small set of screens registered for the screen flow's tests (the game registers its own). Each records
// the calls it receives in the run's journal, so a test reads the whole flow as one list of lines:
//     "FlowHome.OnActive(a)", "FlowHome.OnShown", "FlowPopup.OnHidden", "FlowPopup.onHidden", "FlowHome.OnReFocus", ...
#include "engine/core/App.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneDefaultAnimation.h"

#include <string>
#include <vector>

namespace screenflow_test {

/// The calls of one run, in order. Lives in a slot of the current App (fresh per TestApp).
struct Journal {
    std::vector<std::string> lines;
    /// Position of the first line equal to `line`, or -1.
    int IndexOf(const std::string& line) const;
    bool Has(const std::string& line) const { return IndexOf(line) >= 0; }
    /// The lines that start with `prefix`, in order.
    std::vector<std::string> Starting(const std::string& prefix) const;
    void Add(std::string line);
};
Journal& GetJournal();

/// Writes "Name.Call" lines; arguments are shown as their string value, "-" when empty, "?" otherwise.
class SpyScreen : public Kiln::View::Controller {
public:
    std::string name;
    /// The back key closes the screen (the default); false: it is only recorded (a main screen that stays).
    bool backCloses = true;
    /// The hook ("OnActive", "OnShown", "OnHidden", "OnReFocus") that throws after recording its call; empty:
    /// none.
    std::string throwsIn;
    /// The hook that destroys the screen's object at once (DestroyImmediate) after recording its call.
    std::string destroysItselfIn;
    /// The frame number OnActive and OnShown arrived in.
    uint64_t activeFrame = 0;
    uint64_t shownFrame = 0;

    std::string SceneName() const override { return name; }
    void OnActive(const Kiln::View::ScreenArgument& data) override;
    void OnReFocus() override;
    void OnShown() override;
    void OnHidden() override;
    void OnKeyBack() override;

private:
    void Misbehave(const char* hook);
};

enum class Trigger { Base, Default, Legacy, Missing };

/// How a sample scene is built.
struct ScreenSpec {
    std::string name;
    Trigger trigger = Trigger::Base;
    Kiln::View::SceneDefaultAnimation::AnimationType type = Kiln::View::SceneDefaultAnimation::AnimationType::Scale;
    bool fullScreen = false;
    bool ownCamera = false;
    bool backCloses = true;
    bool withController = true;
    /// The canvas names a camera of its own (SetupCanvas must leave it and its order alone).
    bool canvasHasCamera = false;
    /// Copied to the SpyScreen's fields of the same names.
    std::string throwsIn;
    std::string destroysItselfIn;
    /// Sorting order authored on the canvas.
    int authoredOrder = 50;
    /// A full-screen image of this colour behind the content, when its alpha is above 0.
    engine::Color background = engine::Color::Clear();
    /// An image of this colour filling "Content" (the element the trigger moves), when its alpha is above 0.
    engine::Color contentColor = engine::Color::Clear();
};

/// Registers the scene `spec.name`, built as: root "<name>" with the SpyScreen, child "Canvas" (a screen
/// canvas), under it "Content" (400 x 300 at the centre, anchored y 40) carrying the trigger.
void RegisterSampleScreen(const ScreenSpec& spec);

/// The sample set, all named "Flow..." to stay apart from the game's own screens: "FlowHome" (main, back
/// key kept), "FlowRoom" (main with its own camera), "FlowPopup" (Scale), "FlowPanel" (FullScreen,
/// SlideFromRight), "FlowPlain" (base trigger), "FlowLegacy" (clips "Show" 0.5 s and "Hide" 0.25 s),
/// "FlowBare" (no controller), "FlowLoading" (an overlay screen), "FlowNoTrigger" (no trigger at all).
void RegisterSampleScreens();

/// The controller of the loaded scene `name` (first one, if loaded twice); null if none.
SpyScreen* Screen(const std::string& name);
/// The "Content" element of a loaded sample screen; null if none.
engine::GameObject* Content(const std::string& name);

} // namespace screenflow_test
