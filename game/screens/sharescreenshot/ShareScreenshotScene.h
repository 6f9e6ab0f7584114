#pragma once

namespace engine { class Scene; }

namespace game {

/// Registers the builder of the screenshot screen "ShareScreenshot". Call once at start, before a capture
/// opens it; registering again replaces it.
void RegisterShareScenes();

/// The scene's authored layout, for tests and tools.
void BuildShareScreenshotScene(engine::Scene& scene);

} // namespace game
