#pragma once
// A headless App with a screen-sized overlay canvas (540 x 960 screen points, no scaler: one canvas unit is
// one screen point) and the pointer and key helpers the UI tests share. Coordinates given to the helpers are
// screen points (bottom-left origin, y up), as the UI uses them.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/GameView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "support/TestApp.h"

#include <string>

namespace engine::test {

class UiTestScene {
public:
    static constexpr float WIDTH = 540.0f;
    static constexpr float HEIGHT = 960.0f;

    TestApp app;

    UiTestScene() { root = MakeCanvas("Canvas", 0); }

    Input& input() { return Input::Get(); }
    EventSystem& events() { return EventSystem::Current(); }

    /// A root overlay canvas with a sorting order.
    GameObject* MakeCanvas(const std::string& name, int sortingOrder)
    {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        return go;
    }
    /// An element with its lower-left corner at `pos` (in its parent's rectangle, from the parent's
    /// lower-left corner) and `size`.
    static RectTransform* Place(GameObject* go, Vec2 pos, Vec2 size)
    {
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) rt = go->AddComponent<RectTransform>();
        rt->Place({0, 0}, pos, size);
        rt->pivot = {0, 0};
        return rt;
    }
    static Image* MakeImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color color = Color::White())
    {
        GameObject* go = GameObject::Create(name, parent);
        Place(go, pos, size);
        auto* img = go->AddComponent<Image>();
        img->color = color;
        return img;
    }
    /// A button with an image; `clicks` counts its onClick.
    static Button* MakeButton(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int* clicks)
    {
        Image* img = MakeImage(parent, name, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->targetGraphic = img;
        if (clicks) b->onClick.Subscribe([clicks] { ++*clicks; }).Release();
        return b;
    }

    /// A horizontal scroll view at `pos` / `size` under a mask, its content a row of `spacing` that fits
    /// its cells; the caller adds the cells under `content`.
    struct Strip {
        ScrollRect* scroll = nullptr;
        GameObject* view = nullptr;
        GameObject* content = nullptr;
    };
    static Strip MakeHorizontalStrip(GameObject* parent, Vec2 pos, Vec2 size, float spacing)
    {
        Strip strip;
        strip.view = MakeImage(parent, "View", pos, size)->gameObject();
        strip.view->AddComponent<RectMask>();
        strip.scroll = strip.view->AddComponent<ScrollRect>();
        strip.scroll->horizontal = true;
        strip.scroll->vertical = false;
        strip.content = GameObject::Create("Content", strip.view);
        auto* rect = strip.content->AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {0, 1};
        rect->pivot = {0, 0.5f};
        rect->sizeDelta = {0, 0};
        strip.content->AddComponent<HorizontalLayoutGroup>()->spacing = spacing;
        strip.content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
        strip.scroll->viewport = strip.view->GetComponent<RectTransform>();
        strip.scroll->content = rect;
        return strip;
    }

    static Vec2 ToWindow(Vec2 screen) { return {screen.x, HEIGHT - screen.y}; }

    void Frame() { app.Frame(); }
    void Frames(int n) { app.Frames(n); }

    void Press(Vec2 at, int button = 1)
    {
        input().InjectMouseButton(ToWindow(at), true, button);
        Frame();
    }
    void MoveTo(Vec2 at)
    {
        input().InjectMouseMove(ToWindow(at));
        Frame();
    }
    void Release(Vec2 at, int button = 1)
    {
        input().InjectMouseButton(ToWindow(at), false, button);
        Frame();
    }
    void Tap(Vec2 at)
    {
        Press(at);
        Release(at);
    }
    /// Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(Vec2 from, Vec2 to, int steps = 5)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    /// A key press, optionally with a modifier held down over the frame of the press.
    void Key(engine::Key key, engine::Key modifier = engine::Key::None)
    {
        if (modifier != engine::Key::None) input().InjectKey(modifier, true);
        input().InjectKey(key, true);
        input().InjectKey(key, false);
        Frame();
        if (modifier != engine::Key::None) {
            input().InjectKey(modifier, false);
            Frame();
        }
    }
    void Type(std::string_view text)
    {
        input().InjectText(text);
        Frame();
    }
    void Wheel(Vec2 at, Vec2 delta)
    {
        input().InjectMouseMove(ToWindow(at));
        input().InjectWheel(delta);
        Frame();
    }

    GameObject* root = nullptr;
};

} // namespace engine::test
