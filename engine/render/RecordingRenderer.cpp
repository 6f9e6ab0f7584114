/*
 * Logs fills and geometry into a per-frame list and adds them to running statistics. SetClip holds
 * the current clip state, and later calls copy it into their records.
 */
#include "engine/render/RecordingRenderer.h"

namespace engine {

std::vector<const RecordingRenderer::Call*> RecordingRenderer::GeometryCalls() const
{
    // The pointers aim into m_calls, so recording another call or beginning a frame can invalidate
    // them.
    std::vector<const Call*> out;
    for (const auto& c : m_calls)
        if (c.kind == Call::Kind::Geometry) out.push_back(&c);
    return out;
}

void RecordingRenderer::SetClip(const RectInt* clip)
{
    m_clipped = clip != nullptr;
    // A null clip leaves the old rectangle in place, so a record's clip means something only when
    // clipped is true.
    if (clip) m_clip = *clip;
}

void RecordingRenderer::Fill(const RectInt& rect, Color color)
{
    Call c;
    c.kind = Call::Kind::Fill;
    c.rect = rect;
    c.color = color;
    c.clipped = m_clipped;
    c.clip = m_clip;
    m_calls.push_back(std::move(c));
    ++m_stats.fills;
}

void RecordingRenderer::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                                     const int* /*indices*/, int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0) return;
    ++m_stats.drawCalls;
    m_stats.vertices += vertexCount;
    m_stats.indices += indexCount;
    if (!keepVertices) return;
    Call c;
    c.texture = texture;
    c.vertexCount = vertexCount;
    c.indexCount = indexCount;
    // Byte channels are scaled to 0..1 (255 gives 1.0); the count check above guarantees vertex 0.
    c.color = {vertices[0].r / 255.0f, vertices[0].g / 255.0f, vertices[0].b / 255.0f, vertices[0].a / 255.0f};
    c.clipped = m_clipped;
    c.clip = m_clip;
    c.vertices.assign(vertices, vertices + vertexCount);
    m_calls.push_back(std::move(c));
}

} // namespace engine
