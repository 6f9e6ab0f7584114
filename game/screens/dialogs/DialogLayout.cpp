/*
 * Builds the common pieces of the dialog screens in code: canvas, panel, labels, pictures,
 * buttons, slider and toggle. Nearly everything goes through Element, which places a child by its
 * offset from the parent's centre; Picture and Label add an image or a text to it, and the
 * controls are put together from those. The functions keep no state and return the new component
 * or object, which the caller connects to its controller. Sprites and fonts come from the running
 * App's resources, so an App must exist before most of them are called.
 */
#include "game/screens/dialogs/DialogLayout.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/platform/Translation.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/components/ButtonAudio.h"
#include "game/screenflow/Controller.h"
#include "game/screenflow/SceneDefaultAnimation.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Dialog canvases scale the 640 x 1136 reference by about 0.845 on the game's 540 x 960 layout, so a
// control 80 units high is 67.6 of the layout's units: above a thumb's 66.
constexpr float SLIDER_HEIGHT = 36.0f;
constexpr float SLIDER_HANDLE = 64.0f;
constexpr float SLIDER_TARGET = 80.0f;   // the strip that takes presses, taller than the handle drawn
constexpr Vec2 TOGGLE_SIZE{142.0f, 80.0f};
/// Screens match the reference width and height half each, as the game's other screens do.
constexpr float CANVAS_MATCH = 0.5f;

engine::SpritePtr Sprite(std::string_view path) { return engine::App::Current().resources().LoadSprite(path); }
engine::FontPtr Font(const char* path) { return engine::App::Current().resources().Load<engine::Font>(path); }

// The button's hover and pressed faces, named after its normal face.
void SkinStates(engine::Button& button, const std::string& sprite)
{
    button.transition = engine::Selectable::Transition::SpriteSwap;
    button.spriteState.highlightedSprite = Sprite(sprite + "_hover");
    button.spriteState.pressedSprite = Sprite(sprite + "_pressed");
    // A button without a hover face shows its pressed face there.
    if (!button.spriteState.highlightedSprite) button.spriteState.highlightedSprite = button.spriteState.pressedSprite;
}

} // namespace

// Positions are offsets from the parent's centre with y going up, so a child at {0, 0} is centred
// whatever the parent's size.
GameObject* DialogLayout::Element(GameObject* parent, std::string_view name, Vec2 position, Vec2 size)
{
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
    return object;
}

GameObject* DialogLayout::Canvas(GameObject* root)
{
    GameObject* object = GameObject::Create("Canvas", root);
    object->AddComponent<engine::RectTransform>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    // Halfway between matching the width and matching the height, so a screen of another shape
    // shares the difference between both.
    scaler->matchWidthOrHeight = CANVAS_MATCH;
    return object;
}

// Makes the dialog's background and ties its show and hide animation to the controller. The two
// point at each other: the animation knows its controller, and the controller's Animation is this
// component. A second panel for the same controller would replace the first as its animation.
GameObject* DialogLayout::Panel(GameObject* canvas, Kiln::View::Controller& controller, Vec2 size, Vec2 position)
{
    GameObject* panel = Element(canvas, "Panel", position, size);
    auto* image = panel->AddComponent<engine::Image>();
    image->sprite = Sprite("UI/panel");
    image->type = engine::Image::Type::Sliced;
    // Added for the panel as a whole, so that its contents can be faded or blocked together.
    panel->AddComponent<engine::CanvasGroup>();
    auto* trigger = panel->AddComponent<Kiln::View::SceneDefaultAnimation>();
    trigger->m_AnimationType = Kiln::View::SceneDefaultAnimation::AnimationType::Scale;
    trigger->m_ShowEaseType = Kiln::View::EaseType::easeOutBack;
    trigger->m_HideEaseType = Kiln::View::EaseType::easeInBack;
    trigger->m_Controller = &controller;
    controller.Animation = trigger;
    return panel;
}

engine::Text* DialogLayout::Label(GameObject* parent, std::string_view name, std::string_view text, Vec2 position, Vec2 size,
                                  float fontSize, engine::Color color, engine::TextAnchor alignment, bool bold)
{
    GameObject* object = Element(parent, name, position, size);
    auto* label = object->AddComponent<engine::Text>();
    label->text = std::string(text);
    label->font = Font(bold ? TITLE_FONT : BODY_FONT);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    return label;
}

engine::Image* DialogLayout::Picture(GameObject* parent, std::string_view name, const char* sprite, Vec2 position, Vec2 size)
{
    GameObject* object = Element(parent, name, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = Sprite(sprite);
    // Sprites with borders are stretched between them, so corners keep their shape; others are
    // drawn plain. A sprite that did not load leaves the type alone.
    if (image->sprite && image->sprite->IsSliced()) image->type = engine::Image::Type::Sliced;
    return image;
}

// A plain coloured rectangle with no sprite. It takes no presses, so it can lie over a control
// without blocking it.
engine::Image* DialogLayout::Block(GameObject* parent, std::string_view name, engine::Color color, Vec2 position, Vec2 size)
{
    auto* image = Element(parent, name, position, size)->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The picture is the button's own object, and the label is its child. The sprite's name also
// selects the hover and pressed faces, so it must be a name SkinStates can extend.
engine::Button* DialogLayout::TextButton(GameObject* parent, std::string_view name, std::string_view label, const char* sprite,
                                         Vec2 position, Vec2 size)
{
    engine::Image* face = Picture(parent, name, sprite, position, size);
    GameObject* object = face->gameObject();
    auto* button = object->AddComponent<engine::Button>();
    SkinStates(*button, sprite);
    object->AddComponent<ButtonAudio>();
    // The face's glossy top and thicker bottom edge put its visual centre a few units up.
    engine::Text* text = Label(object, "Label", label, {0.0f, 4.0f}, {size.x - 24.0f, size.y - 16.0f}, LABEL_SIZE, INK,
                               engine::TextAnchor::MiddleCenter, true);
    // A translation longer than the box runs past its sides on one line instead of wrapping.
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    return button;
}

engine::Button* DialogLayout::IconButton(GameObject* parent, std::string_view name, const char* sprite, Vec2 position,
                                         float diameter)
{
    engine::Image* face = Picture(parent, name, sprite, position, {diameter, diameter});
    GameObject* object = face->gameObject();
    auto* button = object->AddComponent<engine::Button>();
    SkinStates(*button, sprite);
    object->AddComponent<ButtonAudio>();
    return button;
}

// Sits in the upper right corner, its centre 30 units in from both edges: on a 580 x 900 panel
// that is {260, 420}. `panelSize` must be the size the panel was made with.
engine::Button* DialogLayout::CloseButton(GameObject* panel, Vec2 panelSize)
{
    engine::Button* close = IconButton(panel, "CloseButton", "UI/btn_close", {panelSize.x * 0.5f - 30.0f, panelSize.y * 0.5f - 30.0f});
    // The button shows a picture and no text, so its name for screen readers is given here.
    close->gameObject()->AddComponent<engine::AccessibleLabel>()->text = engine::Tr("Close");
    return close;
}

// Layers a track, a fill and a handle over one strip that takes the presses. The children are
// drawn in the order they are made, so the handle has to come last to lie on top.
engine::Slider* DialogLayout::Slider(GameObject* parent, std::string_view name, Vec2 position, float width)
{
    GameObject* object = Element(parent, name, position, {width, SLIDER_TARGET});
    // A transparent strip a thumb's height takes the presses; the track and the handle sit in its middle.
    auto* hitArea = object->AddComponent<engine::Image>();
    hitArea->color = engine::Color::Clear();
    auto* slider = object->AddComponent<engine::Slider>();
    slider->transition = engine::Selectable::Transition::None;

    // The track, like the fill, is left out of hit testing, so a press on it reaches the strip
    // that carries the slider.
    Picture(object, "Track", "UI/slider_track", {}, {width, SLIDER_HEIGHT})->raycastTarget = false;

    GameObject* fillArea = Element(object, "FillArea", {}, {width, SLIDER_HEIGHT});
    GameObject* fill = GameObject::Create("Fill", fillArea);
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->sizeDelta = {0.0f, 0.0f};
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->sprite = Sprite("UI/slider_fill");
    fillImage->type = engine::Image::Type::Sliced;
    fillImage->raycastTarget = false;
    // The slider resizes this rectangle inside FillArea as its value changes, so the size is not
    // set by hand here.
    slider->fillRect = fillRect;

    // The handle travels over the track less half a handle at each end, so it never hangs over the edge.
    GameObject* slideArea = Element(object, "HandleSlideArea", {}, {width - SLIDER_HANDLE, SLIDER_HANDLE});
    // For a slider 300 wide the area is 236, so the handle's centre runs from -118 to 118 and its
    // edges stop at -150 and 150, the ends of the track.
    GameObject* handle = GameObject::Create("Handle", slideArea);
    auto* handleRect = handle->AddComponent<engine::RectTransform>();
    handleRect->sizeDelta = {SLIDER_HANDLE, 0.0f};
    handle->AddComponent<engine::Image>()->sprite = Sprite("UI/slider_handle");
    slider->handleRect = handleRect;
    return slider;
}

// The "off" picture is the control itself and stays in place; the "on" picture lies over it at the
// same size and is what the toggle shows or hides. The two must cover the same area, or the off
// face would show around the on face.
engine::Toggle* DialogLayout::Toggle(GameObject* parent, std::string_view name, Vec2 position)
{
    engine::Image* off = Picture(parent, name, "UI/toggle_off", position, TOGGLE_SIZE);
    GameObject* object = off->gameObject();
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->transition = engine::Selectable::Transition::None;
    engine::Image* on = Picture(object, "On", "UI/toggle_on", {}, TOGGLE_SIZE);
    // Presses go to the object below, which carries the toggle.
    on->raycastTarget = false;
    toggle->graphic = on;
    return toggle;
}

} // namespace game
