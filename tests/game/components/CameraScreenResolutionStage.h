#pragma once
// A small stage for the camera fitting tests: a main camera at (1, 2, -10) fitted by CameraScreenResolution,
// a backdrop that follows it with KeepScale, and markers placed with PositionRelativeToScreen. The game view
// is set before the stage is built, so the first fit already sees the shape under test.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GameView.h"
#include "game/components/CameraScreenResolution.h"
#include "game/components/KeepScale.h"
#include "game/components/PositionRelativeToScreen.h"
#include "support/TestApp.h"

#include <vector>

namespace camera_fitting_test {

/// One screen shape, as a drawable size in pixels (window points = pixels, as headless).
struct Shape {
    const char* name;
    int width;
    int height;
};
inline constexpr Shape PHONE_9_16{"9:16", 540, 960};
inline constexpr Shape PHONE_9_19_5{"9:19.5", 540, 1170};
inline constexpr Shape PHONE_9_21{"9:21", 540, 1260};
inline constexpr Shape TABLET_3_4{"3:4", 720, 960};

inline constexpr engine::Vec3 CAMERA_POS{1.0f, 2.0f, -10.0f};
inline constexpr float REFERENCE_SIZE = 6.4f;

struct FitSettings {
    bool maintainWidth = true;
    bool onlyScaleThinnerScreen = false;
    int adaptPosition = 0;
    float cameraSize = REFERENCE_SIZE;   ///< the camera's own size before any fit
};

inline void SetView(engine::test::TestApp& t, int width, int height)
{
    t->Slot<engine::GameView>().Update(width, height, width, height);
}

struct Stage {
    engine::Camera* camera = nullptr;
    game::CameraScreenResolution* fit = nullptr;
    game::KeepScale* backdrop = nullptr;
    std::vector<game::PositionRelativeToScreen*> markers;

    /// Builds the stage (components created when the build scope closes, as in a scene build) and runs
    /// one frame so every component has started.
    Stage(engine::test::TestApp& t, const FitSettings& s, std::vector<engine::Vec3> markerRatios = {})
    {
        {
            engine::GameObject::BuildScope scope;
            engine::GameObject* cam = engine::GameObject::Create("Stage Camera");
            cam->transform().SetLocalPosition(CAMERA_POS);
            camera = cam->AddComponent<engine::Camera>();
            camera->isMainCamera = true;
            camera->orthographicSize = s.cameraSize;
            fit = cam->AddComponent<game::CameraScreenResolution>();
            fit->maintainWidth = s.maintainWidth;
            fit->onlyScaleThinnerScreen = s.onlyScaleThinnerScreen;
            fit->adaptPosition = s.adaptPosition;

            // Drawn for the reference view: 7.2 x 12.8 world units centred where the camera stands.
            engine::GameObject* bg = engine::GameObject::Create("Backdrop");
            bg->transform().SetLocalPosition({CAMERA_POS.x, CAMERA_POS.y, 0.0f});
            backdrop = bg->AddComponent<game::KeepScale>();
            backdrop->cameraScreenResolution = fit;

            for (size_t i = 0; i < markerRatios.size(); ++i) {
                engine::GameObject* m = engine::GameObject::Create("Marker");
                m->transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
                auto* p = m->AddComponent<game::PositionRelativeToScreen>();
                p->relativePosRatio = markerRatios[i];
                markers.push_back(p);
            }
        }
        t.Frame();
    }

    engine::Vec3 BackdropScale() const { return backdrop->transform().localScale(); }
    engine::Vec3 BackdropPosition() const { return backdrop->transform().position(); }
};

} // namespace camera_fitting_test
