#pragma once
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Sprite.h"

#include <vector>

namespace engine {

class Texture;

/// Draws textured and coloured quads through a back end, batching consecutive quads that share a texture
/// (and a clip) into one geometry call: sprites cut from one atlas in a row of sorting order cost one call.
///
/// Every position is given in the painter's current space, which SetTransform maps to target pixels: world
/// units while a camera draws, screen points (view pixels, bottom-left origin, y up) while a canvas or the
/// overlay draws. Both spaces are y-up. Colours multiply the texture (straight alpha, blended).
///
/// Cost: vertex generation only (four corners through one affine map per quad); no allocation once the
/// buffers have grown to a frame's size. Main thread; one painter per render system.
class Painter {
public:
    explicit Painter(Renderer& backend);

    Renderer& backend() { return m_backend; }

    /// Current space -> target pixels. Changing it does not break a batch.
    void SetTransform(const Affine2D& toTarget) { m_toTarget = toTarget; }
    const Affine2D& transform() const { return m_toTarget; }

    /// A quad with corners in the current space, in the order bottom-left, bottom-right, top-right, top-left,
    /// and their texture coordinates (0..1, top-left origin). `texture` null: colour only.
    void DrawQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color);
    /// An axis-aligned rectangle of the current space; `uv` is the part of the texture (0..1, x/y = the
    /// top-left corner of the part).
    void DrawRect(const Texture* texture, const Rect& rect, const Rect& uv, Color color);
    /// A sprite stretched over a rectangle of the current space.
    void DrawSprite(const Sprite& sprite, const Rect& rect, Color color, bool flipX = false, bool flipY = false);
    /// A sprite over a quad (bottom-left, bottom-right, top-right, top-left).
    void DrawSprite(const Sprite& sprite, const Vec2 corners[4], Color color, bool flipX = false, bool flipY = false);
    /// A 9-sliced sprite over a rectangle: the corners keep their size (`unitsPerPixel` current units per
    /// sprite pixel), the edges and the centre stretch. Borders larger than the rectangle shrink to fit.
    /// A sprite without borders is drawn stretched.
    void DrawSliced(const Sprite& sprite, const Rect& rect, Color color, float unitsPerPixel, bool fillCenter = true);
    /// A blended solid rectangle (a shield, a dimmed backdrop).
    void FillRect(const Rect& rect, Color color);
    /// Raw triangles; vertex positions are in the current space and are mapped here.
    void DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);

    /// Overwrites a rectangle of target pixels with a solid colour (camera backgrounds, bars); not batched.
    void FillTarget(const RectInt& rect, Color color);

    /// Restricts drawing to a rectangle of the current space (its bounding box in target pixels),
    /// intersected with the clip already in force. Pair with PopClip.
    void PushClip(const Rect& rect);
    void PopClip();
    /// True when the clip in force is empty: nothing drawn now would show.
    bool clippedAway() const { return m_clipEmpty; }

    /// Submits the open batch. Called at every texture or clip change and at the end of each pass.
    void Flush();
    /// Starts a frame: no batch, no clip.
    void Reset();

    /// Draws into `target` (a Texture::RenderTarget standing at the frame pixel `origin`, see
    /// Renderer::BeginTarget) until EndPicture: the open batch is submitted first and the clips in force
    /// are set aside, so a picture composed in the middle of a pass holds its whole subject. False (the
    /// frame stays the target, the clips as they were) when the back end cannot make it.
    bool BeginPicture(const Texture& target, Vec2 origin);
    /// Back to the frame and its clips.
    void EndPicture();

private:
    void Append(const Texture* texture, const Vec2 targetCorners[4], const Vec2 uvs[4], uint8_t r, uint8_t g,
                uint8_t b, uint8_t a);
    void ApplyClip();

    Renderer& m_backend;
    Affine2D m_toTarget;
    const Texture* m_batchTexture = nullptr;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<RectInt> m_clips;
    std::vector<RectInt> m_pictureSavedClips;   // the frame's clips while a picture is composed
    bool m_clipEmpty = false;
};

} // namespace engine
