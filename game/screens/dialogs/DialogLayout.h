#pragma once
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
} // namespace engine

namespace Kiln::View {
class Controller;
class SceneDefaultAnimation;
} // namespace Kiln::View

namespace game {

/// The building blocks of the dialog scenes, in the game's pastel UI skin ("UI/<name>" sprites, Quicksand
/// fonts): a screen canvas, the cream panel that pops in and out, labels, skinned buttons (each with
/// ButtonAudio), sliders and toggles. Positions and sizes are canvas units of the 640 x 1136 reference
/// screen, y up, relative to the parent's centre. Builders call these inside their scene build; every
/// missing sprite or font is logged once by the resource store's caller and drawn as a plain colour.
class DialogLayout {
public:
    DialogLayout() = delete;

    // ---- the skin ----
    static constexpr engine::Color INK = engine::Color::FromHex(0x5A2A48);          ///< plum: body text, labels
    static constexpr engine::Color TITLE = engine::Color::FromHex(0xC2477A);        ///< deep rose: titles
    static constexpr engine::Color SOFT_INK = engine::Color::FromHex(0x8A5A78);     ///< captions
    static constexpr const char* TITLE_FONT = "Fonts/Quicksand-Bold";
    static constexpr const char* BODY_FONT = "Fonts/Quicksand-Medium";
    static constexpr float TITLE_SIZE = 46.0f;
    static constexpr float BODY_SIZE = 30.0f;
    static constexpr float LABEL_SIZE = 34.0f;
    static constexpr float CAPTION_SIZE = 22.0f;
    /// The smallest text the game draws: 18 points on a phone 540 points across. A name that does not fit
    /// its box at its size shrinks to this, then wraps onto two lines (Text::minFontSize).
    static constexpr float LEGIBLE_SIZE = 21.5f;
    static constexpr engine::Vec2 BUTTON_SIZE{220.0f, 96.0f};

    /// Button faces: the sprite, with "<sprite>_hover" and "<sprite>_pressed" looks.
    static constexpr const char* PRIMARY_BUTTON = "UI/button_primary";   ///< pink: the answer that goes on
    static constexpr const char* SECONDARY_BUTTON = "UI/button";         ///< lilac: the other answer
    static constexpr const char* CONFIRM_BUTTON = "UI/button_green";     ///< mint: accept

    /// The dialog's canvas under the screen's root: camera mode (the screen stack gives it its camera and
    /// order), scaled from the reference screen.
    static engine::GameObject* Canvas(engine::GameObject* root);
    /// The cream 9-slice panel at the centre, with a UI group, carrying the screen's show/hide trigger (a
    /// scale pop on real time) linked both ways to `controller`.
    static engine::GameObject* Panel(engine::GameObject* canvas, Kiln::View::Controller& controller, engine::Vec2 size,
                                     engine::Vec2 position = {});
    /// A text label `size` big at `position`.
    static engine::Text* Label(engine::GameObject* parent, std::string_view name, std::string_view text, engine::Vec2 position,
                               engine::Vec2 size, float fontSize = BODY_SIZE, engine::Color color = INK,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
    /// A 9-slice skinned button with a centred label child (the first text among its children) and ButtonAudio.
    static engine::Button* TextButton(engine::GameObject* parent, std::string_view name, std::string_view label,
                                      const char* sprite, engine::Vec2 position, engine::Vec2 size = BUTTON_SIZE);
    /// A round icon button ("UI/btn_close" and its pressed look) with ButtonAudio.
    static engine::Button* IconButton(engine::GameObject* parent, std::string_view name, const char* sprite,
                                      engine::Vec2 position, float diameter = 88.0f);
    /// The panel's close button in its upper-right corner.
    static engine::Button* CloseButton(engine::GameObject* panel, engine::Vec2 panelSize);
    /// A horizontal slider `width` wide: track, fill and handle of the skin.
    static engine::Slider* Slider(engine::GameObject* parent, std::string_view name, engine::Vec2 position, float width);
    /// An on/off switch of the skin (the "on" face is the toggle's graphic).
    static engine::Toggle* Toggle(engine::GameObject* parent, std::string_view name, engine::Vec2 position);
    /// An image of a sprite at its position and size (simple, or 9-slice when the sprite has borders).
    static engine::Image* Picture(engine::GameObject* parent, std::string_view name, const char* sprite, engine::Vec2 position,
                                  engine::Vec2 size);
    /// A plain block of colour (a line, a backdrop) that takes no taps.
    static engine::Image* Block(engine::GameObject* parent, std::string_view name, engine::Color color, engine::Vec2 position,
                                engine::Vec2 size);
    /// A fixed-size element at `position` from the parent's centre.
    static engine::GameObject* Element(engine::GameObject* parent, std::string_view name, engine::Vec2 position, engine::Vec2 size);
};

} // namespace game
