// The doll templates as built: every slot present, named and ordered as the art expects, the collider that
// drags the doll, the card doll's tree order, and a stage of dolls batched one draw call per atlas run.
#include "DollFixture.h"

#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/doll/CanvasImageCosmeticDisplay.h"

#include <algorithm>
#include <vector>

namespace game::test {
namespace {

using engine::GameObject;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class DollTemplatesTest : public DollFixture {};

TEST_F(DollTemplatesTest, TheStageDollHasEverySlotAtTheOrderItsArtIsDrawnFor)
{
    CharacterCosmeticControl& doll = StageDoll();
    // Walks the game's own category list, so a category added there without a display in the
    // template fails here by name.
    for (const C category : Const::AvailableCategoriesInGame) {
        ICosmeticDisplay* display = doll.GetCosmeticDisplay(category);
        ASSERT_NE(display, nullptr) << ToString(category);
        EXPECT_EQ(display->gameObject()->parent(), doll.gameObject()) << ToString(category);
        ASSERT_NE(display->GetSpriteRenderer(), nullptr) << ToString(category);
        // Read before any SetLayerOrder call, so the renderer must carry the plain category order
        // with no layer offset.
        EXPECT_EQ(display->GetSpriteRenderer()->sortingOrder, DollLayers::ForCategory(category)) << ToString(category);
        EXPECT_EQ(display->GetSpriteRenderer()->sprite, nullptr) << "nothing is worn before Setup";
    }
    EXPECT_EQ(doll.hairBack->name(), "hairBack");
    EXPECT_EQ(doll.background.Get(), nullptr);
    EXPECT_EQ(doll.pet.Get(), nullptr);
    // Back to front as the art expects: wings and back hair behind the body, the hat on top of it all.
    EXPECT_LT(DollLayers::WING, DollLayers::HAIR_BACK);
    EXPECT_LT(DollLayers::HAIR_BACK, DollLayers::BODY);
    EXPECT_LT(DollLayers::HAIR_FRONT, DollLayers::HAT);

    // The two points on the middle line check the height of the box, and the point at x 3 checks
    // that it is not too wide.
    auto* collider = doll.GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->OverlapPoint({0.0f, 5.5f})) << "the face";
    EXPECT_TRUE(collider->OverlapPoint({0.0f, 0.3f})) << "the feet";
    EXPECT_FALSE(collider->OverlapPoint({3.0f, 4.0f})) << "beside the doll";
}

// The card doll is drawn by the UI, where later siblings cover earlier ones, so sorting orders
// have to be turned into sibling positions.
TEST_F(DollTemplatesTest, TheCardDollStacksItsSlotsInTreeOrder)
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* card = GameObject::Create("Card", canvas);
    card->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {}, {200.0f, 300.0f});
    GameObject* root = game()->resources().Instantiate(DollTemplates::CARD_DOLL, card);
    ASSERT_NE(root, nullptr);
    auto& doll = *root->GetComponent<CharacterCosmeticControl>();
    auto record = NewRecord();
    record->GetEquipSlot(C::hat).SetEquipItem(Item(160));   // own order 78: under the front hair
    record->GetEquipSlot(C::hair_1).SetEquipItem(Item(49));
    doll.Setup(record);

    GameObject* artboard = root->FindChild("Artboard");
    ASSERT_NE(artboard, nullptr);
    ASSERT_EQ(artboard->childCount(), 23u);
    // Starts below zero so that a first child of order 0 passes. Equal neighbours are accepted
    // too, since only a falling order would stack wrongly.
    int previous = -1;
    for (size_t i = 0; i < artboard->childCount(); ++i) {
        const auto* display = artboard->GetChild(i)->GetComponent<CanvasImageCosmeticDisplay>();
        ASSERT_NE(display, nullptr);
        EXPECT_GE(display->defaultSortingOrder, previous) << artboard->GetChild(i)->name();
        previous = display->defaultSortingOrder;
    }
    EXPECT_LT(doll.hat->GetSiblingIndex(), doll.hairFront->GetSiblingIndex());

    // The artboard is fitted during a frame, so the scale is read only after one has run. 200 /
    // 800 gives 0.25 and 300 / 1000 gives 0.3; the smaller one fits both ways.
    game().Frame();
    const engine::Vec3 scale = artboard->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 0.25f) << "the 800 x 1000 artboard fits the 200 x 300 card by its width";
    EXPECT_FLOAT_EQ(scale.y, 0.25f);
}

TEST_F(DollTemplatesTest, AStageOfDollsDrawsOneCallPerAtlasRun)
{
    auto recorder = std::make_unique<engine::RecordingRenderer>(540, 960);
    // Install takes ownership of the recorder, so this plain pointer is kept beforehand to read
    // the calls back afterwards.
    engine::RecordingRenderer* backend = recorder.get();
    engine::RenderSystem::Install(game().app(), std::move(recorder));
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->isMainCamera = true;
    camera->orthographicSize = 6.0f;
    camera->transform().SetPosition({0.0f, 4.0f, -10.0f});

    std::vector<const engine::SpriteRenderer*> renderers;
    for (int i = 0; i < 4; ++i) {
        CharacterCosmeticControl& doll = StageDoll();
        auto record = NewRecord(i);
        for (const int id : {49, 60, 71, 113, 142, 155, 208, 245}) record->GetEquipSlot(Item(id).GetItemCategory()).SetEquipItem(Item(id));
        doll.Setup(record);
        // The dolls stand at x -1.5, -0.5, 0.5 and 1.5, close enough to overlap, with z falling by
        // 0.01 from one to the next.
        doll.transform().SetPosition({-1.5f + i * 1.0f, 0.0f, i * -0.01f});
        // Gives each doll its own range of orders. With a shared range the slots of different
        // dolls would interleave and the expected runs would change.
        doll.SetLayerOrder(i);
        for (auto* r : doll.gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->sprite) renderers.push_back(r);
    }
    game().Frame();

    // Rebuilds the expected draw order independently of the renderer: sorting order first, then
    // the sequence number to settle ties.
    std::sort(renderers.begin(), renderers.end(), [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence() < b->sequence();
    });
    std::vector<const engine::Texture*> runs;
    // Collapses neighbours with the same texture into one run. Textures A, A, B, A become A, B, A:
    // the second A cannot join the first because B is drawn between them.
    for (const auto* r : renderers)
        if (runs.empty() || runs.back() != r->sprite->texture.get()) runs.push_back(r->sprite->texture.get());
    std::vector<const engine::Texture*> calls;
    for (const auto* call : backend->GeometryCalls()) calls.push_back(call->texture);
    // Compares the textures in order and not just their number, so a batch merged across another
    // atlas fails even if the count happens to match.
    EXPECT_EQ(calls, runs) << "each doll in its own layer, every atlas run one call, in draw order";
    // Four dolls of nine pictures give 36 runs. This also guards the comparison above against
    // passing with two empty lists.
    EXPECT_EQ(runs.size(), 4u * 9u) << "nine pictures a doll (body and eight items), none sharing an atlas";
}

} // namespace
} // namespace game::test
