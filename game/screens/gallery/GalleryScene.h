#pragma once

namespace engine {
class Scene;
}

namespace game {

/// Builds the gallery screen (GalleryController).
void BuildGalleryScene(engine::Scene& scene);
/// Registers "Gallery": call once at start (the game's set-up does).
void RegisterGalleryScenes();

} // namespace game
