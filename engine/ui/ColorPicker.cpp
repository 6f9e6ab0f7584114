/*
 * Keeps the chosen colour as hue, saturation, value and alpha, and derives RGB from them on
 * demand, so the hue survives while the colour is grey or black. Player input arrives through
 * SetSaturationValue or the strip's slider, goes through SetHSV into Apply, which stores the
 * values, refreshes the parts and raises onValueChanged if the colour moved. The SetColor pair
 * converts from RGB and enters Apply with notification off. Create builds the object tree, hands
 * the parts to the picker and refreshes them last.
 */
#include "engine/ui/ColorPicker.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Texture.h"
#include "engine/ui/ColorPickerArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Pixels of the saturation/value square's texture (stretched over the square, smoothly sampled).
constexpr int SQUARE_PIXELS = 64;
constexpr int STRIP_PIXELS = 128;
// Colours closer than half an 8-bit step per channel are "the same colour".
constexpr float SAME_COLOR = 0.5f / 255.0f;

// Rounds to the nearest step after clamping, so 0.5 (127.5) becomes 128 and 1.2 becomes 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Does no bounds check: x and y must lie inside the texture. Rows are pitch() bytes apart, which
// need not equal width * 4. Alpha is written opaque whatever c.a holds.
void Put(Texture& t, int x, int y, Color c)
{
    uint8_t* p = t.pixels() + y * t.pitch() + x * 4;
    p[0] = Byte(c.r);
    p[1] = Byte(c.g);
    p[2] = Byte(c.b);
    p[3] = 255;
}

bool SameColor(Color a, Color b)
{
    return std::fabs(a.r - b.r) <= SAME_COLOR && std::fabs(a.g - b.g) <= SAME_COLOR && std::fabs(a.b - b.b) <= SAME_COLOR &&
           std::fabs(a.a - b.a) <= SAME_COLOR;
}

// fmod keeps the sign of its input, hence the added turn: 1.25 gives 0.25, -0.25 gives 0.75, and
// exactly 1 gives 0.
float WrapHue(float h)
{
    h = std::fmod(h, 1.0f);
    return h < 0.0f ? h + 1.0f : h;
}
} // namespace

void ColorPicker::OnCreate() { UpdateVisuals(); }

Color ColorPicker::color() const
{
    Color c = Color::HSVToRGB(m_h, m_s, m_v);
    c.a = m_alpha;
    return c;
}

void ColorPicker::SetColor(Color c)
{
    // Taken before m_alpha changes. Apply takes its own snapshot after that, so it would miss a
    // change of alpha alone; that is why the comparison and the event are done here.
    const Color before = color();
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    if (s <= 0.0f || v <= 0.0f) h = m_h;   // a grey has no hue: keep the strip where it is
    m_alpha = std::clamp(c.a, 0.0f, 1.0f);
    Apply(h, s, v, false);
    if (!SameColor(before, color())) onValueChanged.Raise(color());
}

void ColorPicker::SetColorWithoutNotify(Color c)
{
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    if (s <= 0.0f || v <= 0.0f) h = m_h;
    // Must precede Apply, which writes the full colour, alpha included, to the preview.
    m_alpha = std::clamp(c.a, 0.0f, 1.0f);
    Apply(h, s, v, false);
}

// The flag lives in the two controls, not in the picker, so a part assigned later brings its own
// setting.
void ColorPicker::SetInteractable(bool on)
{
    if (Slider* slider = hueSlider.Get()) slider->interactable = on;
    if (RawImage* square = svImage.Get())
        if (auto* area = square->GetComponent<ColorPickerArea>()) area->interactable = on;
}

// The strip answers for both controls; without a strip the result is true.
bool ColorPicker::interactable() const
{
    if (const Slider* slider = hueSlider.Get()) return slider->interactable;
    return true;
}

void ColorPicker::SetHSV(float h, float s, float v) { Apply(WrapHue(h), std::clamp(s, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f), true); }

void ColorPicker::SetSaturationValue(float s, float v) { SetHSV(m_h, s, v); }

void ColorPicker::Apply(float h, float s, float v, bool notify)
{
    const Color before = color();
    m_h = WrapHue(h);
    m_s = std::clamp(s, 0.0f, 1.0f);
    m_v = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
    // Raised once UpdateVisuals has finished, so a listener that sets another colour gets its
    // visuals refreshed too. A new hue on a grey moves the strip and repaints the square but
    // raises nothing, since the RGB stays the same.
    if (notify && !SameColor(before, color())) onValueChanged.Raise(color());
}

void ColorPicker::RepaintSquare()
{
    RawImage* img = svImage.Get();
    if (!img) return;
    if (!m_square) m_square = std::make_shared<Texture>(SQUARE_PIXELS, SQUARE_PIXELS);
    // Only the hue affects the pixels, so drags inside the square skip the repaint. The texture
    // test catches a replaced svImage, which still needs m_square assigned.
    if (m_paintedHue == m_h && img->texture == m_square) return;
    // Row 0 is value 1 and row 63 is value 0; dividing by 63 rather than 64 lets both ends be
    // reached exactly.
    for (int y = 0; y < SQUARE_PIXELS; ++y)
        for (int x = 0; x < SQUARE_PIXELS; ++x)
            Put(*m_square, x, y, Color::HSVToRGB(m_h, x / float(SQUARE_PIXELS - 1), 1.0f - y / float(SQUARE_PIXELS - 1)));
    m_square->MarkDirty();
    m_paintedHue = m_h;
    img->texture = m_square;
}

void ColorPicker::UpdateVisuals()
{
    if (m_applying) return;
    m_applying = true;   // the hue slider's event comes back here
    RepaintSquare();
    // Equal anchors pin the handle to a fraction of its parent, so it stays on the colour when the
    // square is resized.
    if (RectTransform* handle = svHandle.Get()) handle->anchorMin = handle->anchorMax = Vec2{m_s, m_v};
    if (Slider* slider = hueSlider.Get()) slider->SetValueWithoutNotify(m_h);
    if (Image* p = preview.Get()) p->color = color();
    m_applying = false;
}

ColorPicker* ColorPicker::Create(GameObject* parent, std::string_view name, const UiPlacement& placement, float stripWidth)
{
    RectTransform* root = UiFactory::CreateRect(parent, name, placement);
    auto* picker = root->gameObject()->AddComponent<ColorPicker>();
    // The default strip of 48 gives a gap of 19.2, so the square ends 67.2 units before the right
    // edge.
    const float gap = stripWidth * 0.4f;

    // The square.
    RectTransform* squareRt = UiFactory::CreateRect(root->gameObject(), "SaturationValue",
                                                    UiPlacement::Stretch({0, 0}, {1, 1}, {0, 0}, {-(stripWidth + gap), 0}));
    auto* square = squareRt->gameObject()->AddComponent<RawImage>();
    auto* area = squareRt->gameObject()->AddComponent<ColorPickerArea>();
    area->picker = picker;
    area->transition = Selectable::Transition::None;
    Image* ring = UiFactory::CreateImage(squareRt->gameObject(), "Handle", UiPlacement::Center({26, 26}), nullptr, Color::White());
    ring->raycastTarget = false;
    Image* dot = UiFactory::CreateImage(ring->gameObject(), "Dot", UiPlacement::Fill(4), nullptr, Color::Black());
    dot->raycastTarget = false;
    picker->svImage = square;
    picker->svHandle = &ring->rectTransform();

    // The hue strip: a vertical slider over a rainbow.
    auto strip = std::make_shared<Texture>(1, STRIP_PIXELS);
    // Hue falls from 1 in the first row to 0 in the last, matching a slider whose value grows
    // upwards.
    for (int y = 0; y < STRIP_PIXELS; ++y) Put(*strip, 0, y, Color::HSVToRGB(1.0f - y / float(STRIP_PIXELS - 1), 1.0f, 1.0f));
    strip->MarkDirty();
    RectTransform* stripRt = UiFactory::CreateRect(root->gameObject(), "Hue", UiPlacement::Stretch({1, 0}, {1, 1}, {-stripWidth, 0}, {0, 0}));
    auto* slider = stripRt->gameObject()->AddComponent<Slider>();
    slider->direction = Slider::Direction::BottomToTop;
    slider->transition = Selectable::Transition::None;
    auto* rainbow = UiFactory::CreateRect(stripRt->gameObject(), "Rainbow", UiPlacement::Fill())->gameObject()->AddComponent<RawImage>();
    rainbow->texture = strip;
    RectTransform* area2 = UiFactory::CreateRect(stripRt->gameObject(), "Handle Slide Area", UiPlacement::Fill());
    Image* bar = UiFactory::CreateImage(area2->gameObject(), "Handle", UiPlacement::Center({8, 10}), nullptr, Color::White());
    bar->raycastTarget = false;
    bar->rectTransform().sizeDelta = {8, 10};
    slider->handleRect = &bar->rectTransform();
    slider->onValueChanged.Subscribe(picker, [picker](float h) { picker->SetHSV(h, picker->saturation(), picker->value()); })
        .Release();
    picker->hueSlider = slider;
    // The references were filled in after the component was added, and UpdateVisuals skips null
    // parts, so this call gives the new parts their first state.
    picker->UpdateVisuals();
    return picker;
}

} // namespace engine
