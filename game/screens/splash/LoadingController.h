#pragma once
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneNames.h"

namespace game {

/// The controller of the loading overlay, the scene "Loading": the screen manager keeps it above every
/// screen (sorting order Kiln::View::SortingLayers::LOADING_OVERLAY, 98), outside the stack, across scene
/// loads, and switches it on while the ads layer loads an ad (Manager::LoadingAnimation). The manager tells
/// it apart from other screens by its scene name alone; its look (dim, spinner, label) is authored in the
/// scene (BuildLoadingScene) and animated by LoadingIndicator. No behaviour of its own.
class LoadingController final : public Kiln::View::Controller {
public:
    static constexpr const char* LOADING_SCENE_NAME = Kiln::View::SceneNames::LOADING;
    std::string SceneName() const override { return LOADING_SCENE_NAME; }
};

} // namespace game
