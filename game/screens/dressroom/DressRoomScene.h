#pragma once

namespace engine { class Scene; }

namespace game {

/// Registers the builder of the dress room "DressRoom". Call once at start, with the doll's templates
/// (DollTemplates::Register) and the inventory's (RegisterInventoryTemplates) registered too; registering
/// again replaces it.
void RegisterDressRoomScenes();

/// The scene's authored layout, for tests, tools and benchmarks.
void BuildDressRoomScene(engine::Scene& scene);

} // namespace game
