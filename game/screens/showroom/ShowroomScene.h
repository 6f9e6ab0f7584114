#pragma once
#include "engine/core/Math.h"

#include <string_view>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

/// The showroom's scene and its two resource templates, in the game's pastel skin.
///
///   "Showroom"                 the screen: the stage camera and stage (two background renderers, the
///                              effect, the placed dolls), and the canvas with the buttons, the card strip
///                              and the background/effect panel
///   "Showroom/PlacedCharacter" one doll on the stage (ShowroomCharacter)
///   "Showroom/SaveCard"        one saved-doll card (CharacterSaveDisplay)
///
/// The stage is drawn for the 9:16 reference screen: its camera shows STAGE_SIZE world units (a background
/// picture exactly) centred at STAGE_CENTRE; a wider or taller window sees the enlarged second background
/// around it. World (0, 0), where a new placement stands, is the top of the card strip.
class ShowroomScene {
public:
    ShowroomScene() = delete;
    static constexpr std::string_view PLACED_CHARACTER = "Showroom/PlacedCharacter";
    static constexpr std::string_view SAVE_CARD = "Showroom/SaveCard";
    /// World units of the stage's reference frame and its centre.
    static constexpr engine::Vec2 STAGE_SIZE{6.4f, 11.36f};
    /// Canvas units of the card strip along the bottom edge, and of one card: three thumb-sized buttons
    /// (80 units, 68 points on a phone) side by side under a name field as tall.
    static constexpr float STRIP_HEIGHT = 308.0f;
    static constexpr engine::Vec2 CARD_SIZE{272.0f, 290.0f};
    /// The frame's centre puts world y 0 on the strip's top edge (100 canvas units a world unit).
    static constexpr engine::Vec2 STAGE_CENTRE{0.0f, STAGE_SIZE.y * 0.5f - STRIP_HEIGHT / 100.0f};

    static void Build(engine::Scene& scene);
    static engine::GameObject* BuildPlacedCharacter(engine::GameObject* parent);
    static engine::GameObject* BuildSaveCard(engine::GameObject* parent);
    /// Registers the scene and the two templates (registering again replaces them).
    static void Register();
};

/// The game's set-up calls this once: registers "Showroom" and its templates.
void RegisterShowroomScenes();

} // namespace game
