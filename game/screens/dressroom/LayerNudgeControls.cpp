/*
 * Stacks two icon buttons in one holder near the canvas's bottom-right corner and turns their taps
 * into +1 or -1 for a callback. Build makes the holder first, places both arrows relative to its
 * middle and keeps them in the component it adds there; SetPossible later reaches the buttons
 * through those references.
 */
#include "game/screens/dressroom/LayerNudgeControls.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Translation.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/dialogs/DialogLayout.h"

namespace game {

namespace {

/// Canvas units (0.83 of a phone layout's unit here): 80 across is 66 units, a thumb's.
constexpr float DIAMETER = 80.0f;
constexpr float GAP = 10.0f;
constexpr float MARGIN = 12.0f;
/// Above "Surprise me" (its lift of 96 and its height of 88) and a gap.
constexpr float LIFT = 96.0f + 88.0f + 16.0f;

engine::Button* Arrow(engine::GameObject* holder, const char* name, float y, float degrees, const char* spoken)
{
    engine::Button* button = DialogLayout::IconButton(holder, name, "UI/btn_next", {0.0f, y}, DIAMETER);
    button->transform().SetLocalRotation(degrees);   // the "next" arrow turned to point up or down
    button->gameObject()->AddComponent<engine::AccessibleLabel>()->text = spoken;
    return button;
}

} // namespace

LayerNudgeControls* LayerNudgeControls::Build(engine::GameObject* canvas, float bottom, engine::Object* owner,
                                              std::function<void(int)> onNudge)
{
    const engine::Vec2 size{DIAMETER, DIAMETER * 2.0f + GAP};
    engine::GameObject* holder = engine::GameObject::Create("LayerButtons", canvas);
    // The position is that of the holder's centre, hence the half sizes: x is -12 - 40 = -52, and
    // y is bottom + 200 + 85, as the pair is 80 * 2 + 10 = 170 high.
    holder->AddComponent<engine::RectTransform>()->Place({1.0f, 0.0f}, {-MARGIN - DIAMETER * 0.5f, bottom + LIFT + size.y * 0.5f}, size);
    auto* controls = holder->AddComponent<LayerNudgeControls>();
    // The centres lie 90 apart, 45 either side of the middle, which leaves the gap of 10.
    const float half = (DIAMETER + GAP) * 0.5f;
    controls->upButton = Arrow(holder, "LayerUpButton", half, 90.0f, engine::Tr("Move up a layer"));
    controls->downButton = Arrow(holder, "LayerDownButton", -half, -90.0f, engine::Tr("Move down a layer"));
    // Each lambda keeps its own copy of onNudge, so the callback must be callable for as long as
    // taps can come.
    controls->upButton->onClick.Subscribe(owner, [onNudge] { onNudge(+1); }).Release();
    controls->downButton->onClick.Subscribe(owner, [onNudge] { onNudge(-1); }).Release();
    return controls;
}

void LayerNudgeControls::SetPossible(bool up, bool down)
{
    if (engine::Button* b = upButton.Get()) b->interactable = up;
    if (engine::Button* b = downButton.Get()) b->interactable = down;
}

} // namespace game
