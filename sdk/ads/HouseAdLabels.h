#pragma once
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/TextCache.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Painter;
class Texture;
} // namespace engine

namespace sdk::ads {

/// The texts of one house-ad view, rasterised once and packed into one texture, so that every label of the
/// view draws in the same batch (one draw call however many labels there are). Set the labels each frame;
/// the sheet is rebuilt only when one of them changed (a countdown: once a second).
///
/// Main thread (SDL_ttf). Without a font the labels have no picture and draw nothing.
class HouseAdLabels {
public:
    struct Label {
        std::string text;
        engine::TextStyle style;
        bool operator==(const Label&) const = default;
    };

    explicit HouseAdLabels(engine::FontPtr font) : m_font(std::move(font)) {}

    /// Replaces the labels (index = label number). Cheap when nothing changed.
    void Set(std::vector<Label> labels);
    /// Size of label `i` in pixels ({0, 0} without a picture).
    engine::Vec2 Size(size_t i) const;
    /// Draws label `i` with its top-left corner at `topLeft` (screen points, y up), scaled by `scale`.
    void Draw(engine::Painter& painter, size_t i, engine::Vec2 topLeft, engine::Color color, float scale = 1.0f) const;
    /// Draws label `i` centred on `centre`.
    void DrawCentred(engine::Painter& painter, size_t i, engine::Vec2 centre, engine::Color color,
                     float scale = 1.0f) const;
    /// How often the sheet has been rebuilt (tests, benchmarks).
    int rebuilds() const { return m_rebuilds; }

private:
    void Rebuild();

    engine::FontPtr m_font;
    std::vector<Label> m_labels;
    std::shared_ptr<engine::Texture> m_sheet;
    std::vector<engine::RectInt> m_rects;   // each label's pixels in the sheet
    int m_rebuilds = 0;
};

} // namespace sdk::ads
