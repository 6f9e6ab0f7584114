#pragma once
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// A back end that records draw calls instead of drawing: what a frame costs on the CPU (culling, sorting,
/// batching, vertex generation) and how many calls it makes can be measured on any machine, and tests can
/// check the order things are drawn in without reading pixels.
///
/// Keeps the calls of the current frame (cleared by BeginFrame) unless `keepVertices` is off, in which
/// case only the counts are kept (benchmarks). Reading pixels answers null.
class RecordingRenderer final : public Renderer {
public:
    struct Call {
        enum class Kind { Geometry, Fill } kind = Kind::Geometry;
        const Texture* texture = nullptr;   ///< not owned; only compared (may be dangling after the frame)
        int vertexCount = 0;
        int indexCount = 0;
        RectInt rect;                       ///< fills: the rectangle
        Color color;                        ///< fills: the colour; geometry: the first vertex's colour
        bool clipped = false;
        RectInt clip;
        std::vector<Vertex> vertices;       ///< geometry, when keepVertices
    };

    explicit RecordingRenderer(int width = 540, int height = 960) : m_size{static_cast<float>(width), static_cast<float>(height)} {}

    bool keepVertices = true;

    void SetOutputSize(int width, int height) { m_size = {static_cast<float>(width), static_cast<float>(height)}; }
    const std::vector<Call>& calls() const { return m_calls; }
    /// The geometry calls only, in order.
    std::vector<const Call*> GeometryCalls() const;

    Vec2 OutputSize() const override { return m_size; }
    void BeginFrame() override { m_calls.clear(); }
    void SetClip(const RectInt* clip) override;
    void Fill(const RectInt& rect, Color color) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    /// Counts the pass; the draws into the picture are recorded and counted like the frame's.
    bool BeginTarget(const Texture&, Vec2) override
    {
        ++m_stats.targetPasses;
        return true;
    }
    PicturePtr ReadPixels(const RectInt&) override { return nullptr; }
    void Present() override { ++m_stats.frames; }
    const char* Name() const override { return "recording"; }

private:
    Vec2 m_size;
    bool m_clipped = false;
    RectInt m_clip;
    std::vector<Call> m_calls;
};

} // namespace engine
