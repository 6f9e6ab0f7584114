/*
 * Finds or builds the overlay's canvas and label at creation, then passes on only text that
 * differs from the last. References assigned beforehand are kept, so OnCreate fills just the gaps.
 * MakeDefaultCanvas sets both references itself, which makes the later label search unnecessary on
 * that path.
 */
#include "game/components/ShowDirectInfo.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Thimble {

namespace {
constexpr float LABEL_FONT_SIZE = 24.0f;
constexpr float LABEL_MARGIN = 12.0f;
constexpr engine::Color LABEL_COLOR = engine::Color::FromHex(0x5A2A48);   // the skin's plum ink
} // namespace

void ShowDirectInfo::OnCreate()
{
    if (!m_Canvas) {
        if (!canvasTemplate.empty()) {
            if (engine::GameObject* clone = engine::App::Current().resources().Instantiate(canvasTemplate, gameObject()))
                m_Canvas = clone->GetComponentInChildren<engine::Canvas>(true);
        }
        // Reached without a template name, and also when the clone could not be made or holds no
        // canvas.
        if (!m_Canvas) MakeDefaultCanvas();
    }
    if (!m_Text) m_Text = gameObject()->GetComponentInChildren<engine::Text>(true);
}

void ShowDirectInfo::MakeDefaultCanvas()
{
    engine::GameObject* canvasObject = engine::GameObject::Create("DirectInfoCanvas", gameObject());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->sortingOrder = OVERLAY_SORTING_ORDER;
    canvasObject->AddComponent<engine::CanvasScaler>();
    m_Canvas = canvas;

    engine::GameObject* labelObject = engine::GameObject::Create("Info", canvasObject);
    auto* rect = labelObject->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.0f, 1.0f};
    // The anchors span the parent's width, so x is a difference from it: -24 leaves 12 units free
    // on each side. The anchors share one y, so the height is simply 48.
    rect->sizeDelta = {-2.0f * LABEL_MARGIN, 2.0f * LABEL_FONT_SIZE};
    rect->anchoredPosition = {LABEL_MARGIN, -LABEL_MARGIN};
    auto* label = labelObject->AddComponent<engine::Text>();
    label->fontSize = LABEL_FONT_SIZE;
    label->color = LABEL_COLOR;
    m_Text = label;
}

void ShowDirectInfo::SetText(std::string_view str)
{
    if (str == currentText) return;
    currentText = std::string(str);
    if (engine::Text* label = m_Text.Get()) label->text = currentText;
}

} // namespace Thimble
