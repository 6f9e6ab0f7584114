/*
 * Builds small scenes from a ScreenSpec and records the calls their controllers receive.
 * Registering stores a builder under the scene's name; when the scene is loaded, it creates the
 * objects and copies the spec's settings to the SpyScreen. Each hook then writes its line to the
 * journal of the current App and may afterwards throw or destroy its own object. Tests find the
 * live controllers by name, so an App has to be current for the journal and the lookups alike.
 */
#include "SampleScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screenflow/LegacyAnimation.h"
#include "game/screenflow/Manager.h"
#include "game/screenflow/SceneLegacyAnimation.h"

#include <memory>
#include <stdexcept>

namespace screenflow_test {

using namespace Kiln::View;

int Journal::IndexOf(const std::string& line) const
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Journal::Starting(const std::string& prefix) const
{
    std::vector<std::string> out;
    // rfind with position 0 compares at the start of the line alone, so a prefix that occurs later
    // in a line does not count. An empty prefix returns all lines.
    for (const auto& l : lines)
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

void Journal::Add(std::string line)
{
    lines.push_back(std::move(line));
}

Journal& GetJournal()
{
    return engine::App::Current().Slot<Journal>();
}

namespace {
uint64_t FrameNow()
{
    return engine::App::Current().time().frameCount();
}
} // namespace

void SpyScreen::Misbehave(const char* hook)
{
    // Destruction comes first and returns at once, because this screen is gone afterwards and its
    // name may no longer be read for a message. If both fields name the same hook, it therefore
    // destroys and does not throw. An empty field matches no hook.
    if (destroysItselfIn == hook) {
        engine::GameObject::DestroyImmediate(gameObject());
        return;
    }
    if (throwsIn == hook) throw std::runtime_error(name + "." + hook + " failed");
}

void SpyScreen::OnActive(const ScreenArgument& data)
{
    activeFrame = FrameNow();
    std::string shown = "-";
    // Get yields null both for an empty argument and for one of another type; HasValue tells them
    // apart. "a" gives "OnActive(a)", an empty argument "OnActive(-)", a struct "OnActive(?)".
    if (const auto* text = data.Get<std::string>()) shown = *text;
    else if (data.HasValue()) shown = "?";
    GetJournal().Add(name + ".OnActive(" + shown + ")");
    // This stays the last statement in each hook: the line is already written when the fault
    // happens, and no member is touched after the object may have been destroyed.
    Misbehave("OnActive");
}

void SpyScreen::OnReFocus()
{
    GetJournal().Add(name + ".OnReFocus");
    Misbehave("OnReFocus");
}

void SpyScreen::OnShown()
{
    shownFrame = FrameNow();
    GetJournal().Add(name + ".OnShown");
    Misbehave("OnShown");
}

void SpyScreen::OnHidden()
{
    GetJournal().Add(name + ".OnHidden");
    Misbehave("OnHidden");
}

void SpyScreen::OnKeyBack()
{
    GetJournal().Add(name + ".OnKeyBack");
    // The base class does the closing, so leaving the call out is all it takes for a main screen
    // to stay.
    if (backCloses) Controller::OnKeyBack();
}

void RegisterSampleScreen(const ScreenSpec& spec)
{
    // The spec is captured by value because the builder runs later, at each load of the scene,
    // when the caller's spec may be long gone.
    engine::SceneManager::RegisterScene(spec.name, [spec](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(spec.name);
        // Stays null for a scene without a controller; the wiring further down tests it before
        // use.
        SpyScreen* screen = nullptr;
        if (spec.withController) {
            screen = root->AddComponent<SpyScreen>();
            screen->name = spec.name;
            screen->backCloses = spec.backCloses;
            screen->FullScreen = spec.fullScreen;
            screen->throwsIn = spec.throwsIn;
            screen->destroysItselfIn = spec.destroysItselfIn;
        }

        // The names "Canvas" and "Content" form the path that the Content lookup uses, so renaming
        // either one here breaks it.
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", root);
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->sortingOrder = spec.authoredOrder;
        if (spec.canvasHasCamera) {
            auto* own = engine::GameObject::Create("CanvasCamera", root)->AddComponent<engine::Camera>();
            canvas->worldCamera = own;
        }

        if (spec.background.a > 0.0f) {
            engine::GameObject* background = engine::GameObject::Create("Background", canvasObject);
            background->AddComponent<engine::RectTransform>()->Stretch();
            background->AddComponent<engine::Image>()->color = spec.background;
        }

        engine::GameObject* content = engine::GameObject::Create("Content", canvasObject);
        auto* rect = content->AddComponent<engine::RectTransform>();
        rect->Place({0.5f, 0.5f}, {0.0f, 40.0f}, {400.0f, 300.0f});
        content->AddComponent<engine::CanvasGroup>();
        if (spec.contentColor.a > 0.0f) content->AddComponent<engine::Image>()->color = spec.contentColor;

        SceneAnimation* trigger = nullptr;
        switch (spec.trigger) {
        case Trigger::Base: trigger = content->AddComponent<SceneAnimation>(); break;
        case Trigger::Default: {
            auto* t = content->AddComponent<SceneDefaultAnimation>();
            t->m_AnimationType = spec.type;
            trigger = t;
            break;
        }
        case Trigger::Legacy: {
            auto* player = content->AddComponent<LegacyAnimation>();
            auto show = std::make_shared<AnimationClip>();
            show->name = "Show";
            // The element starts 300 to the right and fully transparent, and reaches its place and
            // full opacity together at 0.5 s. The Hide clip shrinks both axes to half size in 0.25
            // s, so the two directions can be told apart by length and by property.
            show->Key(AnimatedProperty::AnchoredPositionX, {{0.0f, 300.0f}, {0.5f, 0.0f}});
            show->Key(AnimatedProperty::GroupAlpha, {{0.0f, 0.0f}, {0.5f, 1.0f}});
            auto hide = std::make_shared<AnimationClip>();
            hide->name = "Hide";
            hide->Key(AnimatedProperty::ScaleX, {{0.0f, 1.0f}, {0.25f, 0.5f}});
            hide->Key(AnimatedProperty::ScaleY, {{0.0f, 1.0f}, {0.25f, 0.5f}});
            player->AddClip(show);
            player->AddClip(hide);
            trigger = content->AddComponent<SceneLegacyAnimation>();
            break;
        }
        case Trigger::Missing: break;
        }
        // Trigger and controller refer to each other, and each link is set only if its other end
        // exists. With Trigger::Missing the screen's Animation is set to null, which is the case
        // without a transition.
        if (trigger && screen) trigger->m_Controller = screen;
        if (screen) screen->Animation = trigger;

        if (spec.ownCamera && screen) {
            auto* camera = engine::GameObject::Create("RoomCamera", root)->AddComponent<engine::Camera>();
            screen->SetCamera(camera);
        }
    });
}

void RegisterSampleScreens()
{
    using Type = SceneDefaultAnimation::AnimationType;
    // Fields that are not named keep the defaults of ScreenSpec. Those that are named must follow
    // the order of their declaration there, or the initializer does not compile.
    RegisterSampleScreen({.name = "FlowHome", .backCloses = false});
    RegisterSampleScreen({.name = "FlowRoom", .ownCamera = true, .backCloses = false});
    RegisterSampleScreen({.name = "FlowPopup", .trigger = Trigger::Default, .type = Type::Scale});
    RegisterSampleScreen({.name = "FlowPanel", .trigger = Trigger::Default, .type = Type::SlideFromRight, .fullScreen = true});
    RegisterSampleScreen({.name = "FlowPlain"});
    RegisterSampleScreen({.name = "FlowLegacy", .trigger = Trigger::Legacy});
    RegisterSampleScreen({.name = "FlowBare", .withController = false});
    RegisterSampleScreen({.name = "FlowLoading"});
    RegisterSampleScreen({.name = "FlowNoTrigger", .trigger = Trigger::Missing});
}

SpyScreen* Screen(const std::string& name)
{
    engine::SceneManager& scenes = engine::App::Current().scenes();
    // The persistent scene is searched as well, so a screen that is kept across scene loads can
    // still be found by name.
    std::vector<engine::Scene*> all{&scenes.PersistentScene()};
    for (engine::Scene* s : scenes.GetLoadedScenes()) all.push_back(s);
    // Looking at root objects is enough, since the builder puts the SpyScreen on the root. An
    // object already marked for destruction is passed over, so a closed screen counts as gone even
    // if its object still exists.
    for (engine::Scene* s : all)
        for (engine::GameObject* root : s->GetRootGameObjects())
            if (auto* spy = root->GetComponent<SpyScreen>(); spy && spy->name == name && !root->IsDestroyRequested())
                return spy;
    return nullptr;
}

engine::GameObject* Content(const std::string& name)
{
    SpyScreen* screen = Screen(name);
    return screen ? screen->gameObject()->FindChild("Canvas/Content") : nullptr;
}

} // namespace screenflow_test
