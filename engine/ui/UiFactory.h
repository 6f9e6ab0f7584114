#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Font.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiPlacement.h"

#include <string>
#include <string_view>

namespace engine {

class Button;
class Camera;
class Image;
class Slider;
class Text;
class Toggle;

/// Dark grey of labels on the light UI art.
inline constexpr Color UI_LABEL_COLOR{0.28f, 0.24f, 0.33f, 1.0f};

// Options of the UiFactory calls; designated initializers read well: {.label = "OK"}.

struct UiCanvasOptions {
    Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Camera* camera = nullptr;
    /// A CanvasScaler with this reference size and match (none when referenceSize is 0 x 0).
    Vec2 referenceSize{640.0f, 1136.0f};
    float matchWidthOrHeight = 0.5f;
};

struct UiTextOptions {
    float size = 32.0f;
    Color color = UI_LABEL_COLOR;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    FontPtr font;
};

struct UiButtonOptions {
    SpritePtr sprite;          ///< null: a plain rectangle of `color`
    Color color{0.93f, 0.55f, 0.69f, 1.0f};
    std::string label;         ///< empty: no label
    float labelSize = 32.0f;
    Color labelColor = Color::White();
    /// Sprite swap looks (any null: colour tint instead).
    SpritePtr pressedSprite;
    SpritePtr highlightedSprite;
    SpritePtr disabledSprite;
};

struct UiSliderOptions {
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SpritePtr backgroundSprite;
    Color backgroundColor{0.88f, 0.84f, 0.92f, 1.0f};
    SpritePtr fillSprite;
    Color fillColor{0.93f, 0.55f, 0.69f, 1.0f};
    SpritePtr handleSprite;    ///< null with handleSize 0: no handle (a progress bar)
    Color handleColor = Color::White();
    float handleSize = 40.0f;
};

struct UiToggleOptions {
    std::string label;
    bool isOn = false;
    float boxSize = 44.0f;
    SpritePtr boxSprite;
    Color boxColor{0.88f, 0.84f, 0.92f, 1.0f};
    SpritePtr checkSprite;
    Color checkColor{0.93f, 0.55f, 0.69f, 1.0f};
    float labelSize = 30.0f;
};

struct UiInputFieldOptions {
    std::string text;
    std::string placeholder = "Enter text...";
    SpritePtr sprite;
    Color color = Color::White();
    float fontSize = 30.0f;
    int characterLimit = 0;
    InputField::ContentType contentType = InputField::ContentType::Standard;
    /// Canvas units between the frame and the text.
    float padding = 16.0f;
};

struct UiScrollViewOptions {
    bool vertical = true;
    bool horizontal = false;
    ScrollRect::MovementType movement = ScrollRect::MovementType::Elastic;
    SpritePtr backgroundSprite;
    Color backgroundColor{1.0f, 1.0f, 1.0f, 0.0f};   ///< transparent, but it still catches drags
};

struct UiScrollView {
    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;   ///< clips (RectMask)
    RectTransform* content = nullptr;    ///< anchored to the start edge; add a layout group + fitter
};

/// Builds the standard UI pieces with sensible defaults, as scene builders and tests use them: each call
/// creates the objects under `parent`, wires the parts together and returns the main component. Every
/// look can be changed afterwards through the returned component (or by passing sprites). Sprites with
/// 9-slice borders are drawn sliced. Main thread; inside or outside a scene build.
class UiFactory {
public:

    static Canvas* CreateCanvas(std::string_view name, GameObject* parent = nullptr, const UiCanvasOptions& options = {});

    /// An empty element (a container).
    static RectTransform* CreateRect(GameObject* parent, std::string_view name, const UiPlacement& placement);

    /// An image; without a sprite a plain rectangle of `color`.
    static Image* CreateImage(GameObject* parent, std::string_view name, const UiPlacement& placement, SpritePtr sprite = nullptr,
                              Color color = Color::White());

    static Text* CreateText(GameObject* parent, std::string_view name, const UiPlacement& placement, std::string_view text,
                            const UiTextOptions& options = {});

    static Button* CreateButton(GameObject* parent, std::string_view name, const UiPlacement& placement, const UiButtonOptions& options = {});

    static Slider* CreateSlider(GameObject* parent, std::string_view name, const UiPlacement& placement, const UiSliderOptions& options = {});

    static Toggle* CreateToggle(GameObject* parent, std::string_view name, const UiPlacement& placement, const UiToggleOptions& options = {});

    static InputField* CreateInputField(GameObject* parent, std::string_view name, const UiPlacement& placement,
                                        const UiInputFieldOptions& options = {});

    static UiScrollView CreateScrollView(GameObject* parent, std::string_view name, const UiPlacement& placement,
                                       const UiScrollViewOptions& options = {});
};

} // namespace engine
