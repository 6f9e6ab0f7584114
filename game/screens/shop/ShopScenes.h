#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

/// The collection shop's screens, in the game's pastel UI skin: "CollectionShop", "BuyItemPopup" and
/// "BuyCollectionPopup", and the shop's entry template "Shop/CollectionEntry". Also registers the
/// inventory's templates, which the shop's detail panel uses for its item cells. Call once at start (the
/// game's set-up does); registering again replaces them.
void RegisterShopScenes();

/// The builders themselves (the scenes' authored layouts), for tests and tools.
void BuildCollectionShopScene(engine::Scene& scene);
void BuildBuyItemPopupScene(engine::Scene& scene);
void BuildBuyCollectionPopupScene(engine::Scene& scene);
engine::GameObject* BuildCollectionEntry(engine::GameObject* parent);

/// Resource path of the shop's entry template.
inline constexpr const char* COLLECTION_ENTRY_TEMPLATE = "Shop/CollectionEntry";

} // namespace game
