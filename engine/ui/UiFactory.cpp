/*
 * Builds ready-wired UI pieces out of game objects and components. Each call makes a root element,
 * adds the graphics and child elements its control needs, points the control's references at them,
 * and returns the main component, or a small struct for scroll views. Placement is applied as soon
 * as an element exists, so later steps only add looks and behaviour. Starting values go in near
 * the end through the setters that raise no event, after the parts and limits they depend on.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// In canvas units. The label inside is inset by 4 on every side, which leaves 48 of the 56 for its
// text.
constexpr float REFUSED_HINT_HEIGHT = 56.0f;
constexpr float REFUSED_HINT_FONT_SIZE = 22.0f;
constexpr float REFUSED_HINT_MIN_FONT_SIZE = 16.0f;
constexpr Color REFUSED_HINT_COLOR{0.2f, 0.2f, 0.25f, 0.92f};

// Shared first step of every element except the canvas. The RectTransform is added here, so
// callers fetch it with GetComponent and must not add another.
GameObject* MakeElement(GameObject* parent, std::string_view name, const UiPlacement& placement)
{
    GameObject* go = GameObject::Create(name, parent);
    placement.ApplyTo(*go->AddComponent<RectTransform>());
    return go;
}

// A null sprite leaves the image a plain rectangle of `color`. With a sprite, `color` is still
// applied, so callers that want the art untinted pass white.
Image* AddImage(GameObject* go, SpritePtr sprite, Color color)
{
    auto* image = go->AddComponent<Image>();
    image->color = color;
    if (sprite) {
        // The type is read from the sprite before the pointer is moved into the image; after the
        // move `sprite` can no longer be asked.
        image->type = sprite->IsSliced() ? Image::Type::Sliced : Image::Type::Simple;
        image->sprite = std::move(sprite);
    }
    return image;
}

Text* AddLabel(GameObject* parent, std::string_view name, const UiPlacement& placement, std::string_view text, float size, Color color,
               TextAnchor alignment)
{
    // Bold and font keep their defaults, so these labels are regular weight in the UI font.
    UiTextOptions o;
    o.size = size;
    o.color = color;
    o.alignment = alignment;
    return UiFactory::CreateText(parent, name, placement, text, o);
}
} // namespace

Canvas* UiFactory::CreateCanvas(std::string_view name, GameObject* parent, const UiCanvasOptions& options)
{
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = options.mode;
    canvas->sortingOrder = options.sortingOrder;
    canvas->worldCamera = options.camera;
    // Both sides must be positive to get a scaler. The default 640 x 1136 adds one; passing {0, 0}
    // leaves the canvas without it.
    if (options.referenceSize.x > 0.0f && options.referenceSize.y > 0.0f) {
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->referenceResolution = options.referenceSize;
        scaler->matchWidthOrHeight = options.matchWidthOrHeight;
    }
    return canvas;
}

RectTransform* UiFactory::CreateRect(GameObject* parent, std::string_view name, const UiPlacement& placement)
{
    return MakeElement(parent, name, placement)->GetComponent<RectTransform>();
}

Image* UiFactory::CreateImage(GameObject* parent, std::string_view name, const UiPlacement& placement, SpritePtr sprite, Color color)
{
    return AddImage(MakeElement(parent, name, placement), std::move(sprite), color);
}

Text* UiFactory::CreateText(GameObject* parent, std::string_view name, const UiPlacement& placement, std::string_view text,
                            const UiTextOptions& options)
{
    GameObject* go = MakeElement(parent, name, placement);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = options.size;
    t->color = options.color;
    t->alignment = options.alignment;
    t->bold = options.bold;
    // Null is fine here: the label then falls back to the UI font.
    t->font = options.font;
    return t;
}

Button* UiFactory::CreateButton(GameObject* parent, std::string_view name, const UiPlacement& placement, const UiButtonOptions& options)
{
    GameObject* go = MakeElement(parent, name, placement);
    // `color` counts only without a sprite; a sprite is shown in white, that is, in its own
    // colours.
    Image* image = AddImage(go, options.sprite, options.sprite ? Color::White() : options.color);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    // The pressed sprite alone decides on sprite swap. Without it the button keeps its default
    // transition and the highlighted and disabled sprites are not used. The selected look shares
    // the highlighted sprite.
    if (options.pressedSprite) {
        button->transition = Selectable::Transition::SpriteSwap;
        button->spriteState.pressedSprite = options.pressedSprite;
        button->spriteState.highlightedSprite = options.highlightedSprite;
        button->spriteState.selectedSprite = options.highlightedSprite;
        button->spriteState.disabledSprite = options.disabledSprite;
    }
    if (!options.label.empty())
        AddLabel(go, "Label", UiPlacement::Fill(8.0f), options.label, options.labelSize, options.labelColor, TextAnchor::MiddleCenter);
    return button;
}

Slider* UiFactory::CreateSlider(GameObject* parent, std::string_view name, const UiPlacement& placement, const UiSliderOptions& options)
{
    GameObject* go = MakeElement(parent, name, placement);
    auto* slider = go->AddComponent<Slider>();
    // The middle half of the slider's height: a slider 40 high gets a bar 20 high. Background and
    // fill area share it, so the fill lies exactly over the track.
    const UiPlacement track = UiPlacement::Stretch({0.0f, 0.25f}, {1.0f, 0.75f});
    CreateImage(go, "Background", track, options.backgroundSprite, options.backgroundSprite ? Color::White() : options.backgroundColor)
        ->raycastTarget = true;
    GameObject* fillArea = MakeElement(go, "Fill Area", track);
    Image* fill = CreateImage(fillArea, "Fill", UiPlacement::Fill(), options.fillSprite, options.fillSprite ? Color::White() : options.fillColor);
    // The fill lies over the background, so it is taken out of hit testing and the track below
    // receives the pointer.
    fill->raycastTarget = false;
    slider->fillRect = &fill->rectTransform();

    const bool hasHandle = options.handleSprite || options.handleSize > 0.0f;
    if (hasHandle) {
        // Insetting the area by half a handle at each end keeps a handle centred on its edge
        // inside the slider. At 200 wide with a handle of 40, the area runs from 20 to 180, so the
        // handle's outer edges reach 0 and 200.
        const float half = options.handleSize * 0.5f;
        GameObject* area = MakeElement(go, "Handle Slide Area", UiPlacement::Stretch({0, 0}, {1, 1}, {half, 0}, {-half, 0}));
        // With equal vertical anchors, size.y is the slider's real height. With stretched ones it
        // is only a difference from the parent, so handleSize stands in and the height term below
        // becomes 0.
        const float height = placement.anchorMin.y == placement.anchorMax.y ? placement.size.y : options.handleSize;
        // The second size is a difference from the slider's height: a handle of 40 on a slider 30
        // high gives 10, which adds up to 40 once the handle spans the area vertically.
        Image* handle = CreateImage(area, "Handle", UiPlacement::Center({options.handleSize, options.handleSize - height}),
                                    options.handleSprite, options.handleColor);
        slider->handleRect = &handle->rectTransform();
        slider->targetGraphic = handle;
    } else {
        // A progress bar has no handle, so the fill takes over as the graphic that shows the
        // control's state.
        slider->targetGraphic = fill;
    }
    // Range and whole-number mode are set before the value, so the value meets its final limits.
    slider->minValue = options.minValue;
    slider->maxValue = options.maxValue;
    slider->wholeNumbers = options.wholeNumbers;
    slider->SetValueWithoutNotify(options.value);
    return slider;
}

Toggle* UiFactory::CreateToggle(GameObject* parent, std::string_view name, const UiPlacement& placement, const UiToggleOptions& options)
{
    GameObject* go = MakeElement(parent, name, placement);
    auto* toggle = go->AddComponent<Toggle>();
    // Anchor and pivot are both the middle of the left edge, so the box sits flush left and
    // vertically centred at any toggle height.
    Image* box = CreateImage(go, "Background", UiPlacement::At({0.0f, 0.5f}, {0, 0}, {options.boxSize, options.boxSize}), options.boxSprite,
                             options.boxSprite ? Color::White() : options.boxColor);
    // Inset by a fifth of the box on each side: in a box of 44 that is 8.8, leaving a check mark
    // 26.4 wide.
    Image* check = CreateImage(box->gameObject(), "Checkmark", UiPlacement::Fill(options.boxSize * 0.2f), options.checkSprite,
                               options.checkSprite ? Color::White() : options.checkColor);
    check->raycastTarget = false;
    toggle->targetGraphic = box;
    toggle->graphic = check;
    if (!options.label.empty()) {
        // Starts 14 units right of the box, at 58 for a box of 44, and runs to the toggle's right
        // edge.
        Text* label = AddLabel(go, "Label", UiPlacement::Stretch({0, 0}, {1, 1}, {options.boxSize + 14.0f, 0}, {0, 0}), options.label,
                               options.labelSize, UI_LABEL_COLOR, TextAnchor::MiddleLeft);
        label->raycastTarget = true;   // a tap on the words flips it too
    }
    // Comes after `graphic` is wired, so the starting state has a check mark to act on.
    toggle->SetIsOnWithoutNotify(options.isOn);
    return toggle;
}

InputField* UiFactory::CreateInputField(GameObject* parent, std::string_view name, const UiPlacement& placement,
                                        const UiInputFieldOptions& options)
{
    GameObject* go = MakeElement(parent, name, placement);
    Image* frame = AddImage(go, options.sprite, options.color);
    auto* field = go->AddComponent<InputField>();
    field->targetGraphic = frame;
    GameObject* area = MakeElement(go, "Text Area", UiPlacement::Fill(options.padding));
    // Text and placeholder never wrap, so a long line runs past the area; the mask cuts it at the
    // padding.
    area->AddComponent<RectMask>();
    Text* placeholder = AddLabel(area, "Placeholder", UiPlacement::Fill(), options.placeholder, options.fontSize,
                                 {UI_LABEL_COLOR.r, UI_LABEL_COLOR.g, UI_LABEL_COLOR.b, 0.45f}, TextAnchor::MiddleLeft);
    placeholder->italic = true;
    placeholder->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    Text* text = AddLabel(area, "Text", UiPlacement::Fill(), "", options.fontSize, UI_LABEL_COLOR, TextAnchor::MiddleLeft);
    text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    field->textComponent = text;
    field->placeholder = placeholder;
    field->characterLimit = options.characterLimit;
    field->contentType = options.contentType;
    // The refusal hint hangs over the field's top edge, a dark tag that covers nothing a tap needs.
    GameObject* hint = MakeElement(go, "Refused Hint", {{0, 1}, {1, 1}, {0.5f, 0}, {0, 4}, {0, REFUSED_HINT_HEIGHT}});
    // The hint is a child of the field's root, not of the masked text area, so it can be drawn
    // above the field. It takes no pointer input.
    AddImage(hint, nullptr, REFUSED_HINT_COLOR)->raycastTarget = false;
    Text* hintText = AddLabel(hint, "Text", UiPlacement::Fill(4.0f), InputField::RefusedHintText(), REFUSED_HINT_FONT_SIZE,
                              Color::White(), TextAnchor::MiddleCenter);
    // Lets a long hint shrink from 22 down to 16 and then wrap onto two lines, the label's default
    // maximum.
    hintText->minFontSize = REFUSED_HINT_MIN_FONT_SIZE;
    hint->SetActive(false);
    field->refusedHint = hint;
    // Set once the text component, character limit and content type are in place.
    field->SetTextWithoutNotify(options.text);
    return field;
}

UiScrollView UiFactory::CreateScrollView(GameObject* parent, std::string_view name, const UiPlacement& placement,
                                                  const UiScrollViewOptions& options)
{
    GameObject* go = MakeElement(parent, name, placement);
    AddImage(go, options.backgroundSprite, options.backgroundSprite ? Color::White() : options.backgroundColor);
    auto* scroll = go->AddComponent<ScrollRect>();
    scroll->vertical = options.vertical;
    scroll->horizontal = options.horizontal;
    scroll->movementType = options.movement;
    GameObject* viewport = MakeElement(go, "Viewport", UiPlacement::Fill());
    viewport->AddComponent<RectMask>();
    UiPlacement contentPlacement;
    // Content hangs from the edge where scrolling starts and has zero size along the scroll axis
    // until something sizes it. Vertical only: top edge, as wide as the viewport. Horizontal only:
    // left edge, as high as the viewport. Both or neither: the top-left corner, zero in both
    // directions.
    if (options.vertical && !options.horizontal) contentPlacement = {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}};
    else if (options.horizontal && !options.vertical) contentPlacement = {{0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0}};
    else contentPlacement = {{0, 1}, {0, 1}, {0, 1}, {}, {0, 0}};
    GameObject* content = MakeElement(viewport, "Content", contentPlacement);
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->content = content->GetComponent<RectTransform>();
    return {scroll, scroll->viewport.Get(), scroll->content.Get()};
}

} // namespace engine
