#pragma once

namespace engine { class Scene; }

namespace game {

/// Registers the builder of the dress room "DressRoom". Call once at start, with the doll's templates
/// (DollTemplates::Register) and the inventory's (RegisterInventoryTemplates) registered too; registering
/// again replaces it.
void RegisterDressRoomScenes();

/// The scene's authored layout, for tests, tools and benchmarks.
void BuildDressRoomScene(engine::Scene& scene);

/// Starts decoding, off the main thread, what the dress room's first opening draws: its backdrop, the
/// default doll's pictures, every category's thumbnails and the tab icons. For a screen that can open the
/// dress room, while it is idle (see ScreenPrefetch). Main thread, inside a running App.
void PrefetchDressRoom();

} // namespace game
