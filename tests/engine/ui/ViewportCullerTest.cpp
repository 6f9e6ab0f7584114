// A strip of cells in a horizontal scroll view with a culler: the cells are told when they come within
// reach of the viewport and when they leave it, once per change, and a strip at rest costs no telling.
#include "UiTestScene.h"

#include "engine/ui/ViewportCuller.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

class Cell final : public Component, public IViewportCullable {
public:
    int told = -1;   // -1: never told
    int tellings = 0;
    void OnViewportReach(bool inReach) override
    {
        told = inReach ? 1 : 0;
        ++tellings;
    }
};

struct CulledStrip {
    static constexpr int CELLS = 60;
    static constexpr float CELL = 100.0f;   // 100 wide, 8 apart: a 400-wide view shows about 4
    UiTestScene s;
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    std::vector<Cell*> cells;

    CulledStrip()
    {
        const UiTestScene::Strip strip = UiTestScene::MakeHorizontalStrip(s.root, {70, 300}, {400, 120}, 8.0f);
        scroll = strip.scroll;
        scroll->inertia = false;
        strip.view->AddComponent<ViewportCuller>();
        content = strip.content;
        for (int i = 0; i < CELLS; ++i) Add();
    }
    Cell* Add()
    {
        GameObject* cell = UiTestScene::MakeImage(content, "Cell" + std::to_string(cells.size()), {0, 0}, {CELL, CELL})->gameObject();
        cells.push_back(cell->AddComponent<Cell>());
        return cells.back();
    }
    std::vector<int> Told() const
    {
        std::vector<int> out;
        for (const Cell* c : cells) out.push_back(c->told);
        return out;
    }
    int Tellings() const
    {
        int n = 0;
        for (const Cell* c : cells) n += c->tellings;
        return n;
    }
};

// Reach 1: the 400-wide view plus 400 on each side, over cells 108 apart.
TEST(ViewportCuller, CellsAreToldTheirReachOncePerChange)
{
    CulledStrip strip;
    EXPECT_TRUE(ViewportCuller::Covers(strip.cells[0]->gameObject()));
    EXPECT_FALSE(ViewportCuller::Covers(strip.content));
    strip.s.Frames(3);
    const std::vector<int> atStart = strip.Told();
    for (int i = 0; i < CulledStrip::CELLS; ++i) {
        // Cell i spans [108 i, 108 i + 100] in the content, which starts at the view's left edge.
        const bool near = 108.0f * i < 400.0f + 400.0f;
        EXPECT_EQ(atStart[i], near ? 1 : 0) << "cell " << i;
    }
    const int tellings = strip.Tellings();
    EXPECT_EQ(tellings, CulledStrip::CELLS) << "each told once";
    strip.s.Frames(3);
    EXPECT_EQ(strip.Tellings(), tellings) << "a strip at rest tells nothing";

    strip.scroll->SetHorizontalNormalizedPosition(1.0f);
    strip.s.Frames(2);
    const std::vector<int> atEnd = strip.Told();
    EXPECT_EQ(atEnd.front(), 0) << "the first cell left";
    EXPECT_EQ(atEnd.back(), 1) << "the last cell came";
    const float width = 108.0f * CulledStrip::CELLS - 8.0f;
    for (int i = 0; i < CulledStrip::CELLS; ++i) {
        const float right = 108.0f * i + 100.0f;
        const bool near = right > width - 400.0f - 400.0f;
        EXPECT_EQ(atEnd[i], near ? 1 : 0) << "cell " << i;
    }

    Cell* late = strip.Add();
    strip.s.Frames(2);
    EXPECT_EQ(late->told, 1) << "a cell added at the end, where the view is, is told too";
}

TEST(ViewportCuller, NothingIsToldBeforeTheFirstLayout)
{
    CulledStrip strip;
    strip.s.Frame();   // the culler starts; the canvas lays the strip out only as it draws this frame
    for (int told : strip.Told()) EXPECT_EQ(told, -1);
}

} // namespace
} // namespace engine::test
