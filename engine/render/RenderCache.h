#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderable.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class GameView;
class Painter;
class SpriteRenderer;
class Texture;

class Renderer;

/// The picture a cached subtree is drawn from, and the rules for when it is composed again; one home for
/// RenderCache (world sprites) and CanvasCache (canvas images). The owner reads what its members draw and
/// says whether that changed since the last composition; the picture is then composed again when:
///   - what the members draw changed (the owner's comparison);
///   - the display scale (target pixels per unit of the root) drifts past SCALE_STEP either way, so a
///     pinch or a resize re-composes a few times on its way instead of every frame;
///   - the back end lost its targets (Renderer::targetGeneration);
///   - the root comes to rest (the same mapping two frames running) where the picture does not fall on
///     whole target pixels at the scale it was made for: once per rest.
/// Moving, turning or scaling the root within a step only moves the quad, whose filtering resamples the
/// picture while it moves. The picture is composed through the frame's own mapping shifted by whole
/// pixels, so a root at rest draws what its members would have drawn, up to 8-bit rounding at
/// translucent edges. Memory: one render target of the members' extent plus PADDING. Main thread.
class ComposedPicture {
public:
    /// Display scale change, as a factor, that the quad's filtering hides.
    static constexpr float SCALE_STEP = 1.1f;
    /// Largest side of the picture, pixels; larger subtrees draw live.
    static constexpr int MAX_SIDE = 2048;
    /// Transparent margin around the members, pixels, so the quad's filtering fades the edge as the
    /// members' own edges would.
    static constexpr int PADDING = 1;

    /// The extent of what the members draw, in target pixels.
    struct Bounds {
        float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
        void Add(Vec2 p);
        bool empty() const { return x0 > x1 || y0 > y1; }
        bool finite() const;
    };

    /// Whether to compose this frame, `rootToTarget` being the root's space to target pixels now. Called
    /// once a frame while the subtree is cached (it keeps the mapping for the rest rule).
    bool Stale(const Affine2D& rootToTarget, bool membersChanged, const Renderer& backend);
    /// Starts composing the members drawn over `bounds` (Painter::BeginPicture). False when no picture can
    /// stand for them (not finite, larger than MAX_SIDE, the back end refuses): the picture is dropped and
    /// the members draw live. True with empty(): nothing to draw, no target made. End follows a true.
    bool Begin(Painter& painter, const Bounds& bounds);
    /// Ends the composition begun at `rootToTarget` and keeps its mapping.
    void End(Painter& painter, const Affine2D& rootToTarget);
    /// Forgets the picture (a disabled or released cache holds none).
    void Drop();

    /// Nothing was drawn at the last composition.
    bool empty() const { return m_empty; }
    /// Composed and drawable (a picture, or nothing to draw).
    bool ready() const { return m_ready; }
    const Texture* texture() const { return m_ready && !m_empty ? m_texture.get() : nullptr; }
    uint64_t composeCount() const { return m_composeCount; }
    /// The picture's corners in the space `rootToSpace` maps the root to (bottom-left, bottom-right,
    /// top-right, top-left as shown). False when there is nothing to draw.
    bool Corners(const Affine2D& rootToSpace, Vec2 out[4]) const;
    /// Draws the picture over `corners` (from Corners, in the painter's current space).
    void Draw(Painter& painter, const Vec2 corners[4], Color color) const;

private:
    bool OnComposedGrid(const Affine2D& rootToTarget) const;

    std::shared_ptr<Texture> m_texture;
    Affine2D m_pictureToRoot;
    Affine2D m_pendingShift;           // target pixels -> picture pixels, between Begin and End
    Affine2D m_composedRootToTarget;   // the root's space -> target pixels, when composed
    Affine2D m_lastRootToTarget;       // the same, at the last Stale
    float m_composedScale = 0.0f;      // target pixels per unit of the root, when composed
    uint32_t m_composedGeneration = 0;
    uint64_t m_composeCount = 0;
    bool m_ready = false;
    bool m_empty = false;
    bool m_drawing = false;            // a target is begun
};

/// Draws the sprite renderers under its object (its own and its descendants') as one picture: they are
/// composed once into a render target at the size they are shown at, and each frame draws that picture as
/// one quad in their place. A dressed doll of 23 layers from a dozen atlases then costs one draw call a
/// frame instead of one per atlas run, and nothing but the check below while it stands still.
///
/// The picture is composed again, before the frame's cameras draw (RenderSystem, phase 9), on the rules
/// of ComposedPicture, a member's draw inputs counting as: its sprite, the sprite's texture version,
/// tint, flips, sorting order, being drawn (activity, enabled), or its transform or one between it and
/// this object, and members joining or leaving (the object tree changed and the renderers found differ).
///
/// Order: the picture takes the lowest sorting order of its members, so it sorts where its bottom layer
/// would; a subtree whose members interleave with other renderers should not be cached. Members draw
/// live (this draws nothing) while the subtree holds a renderer that is not a SpriteRenderer (particles
/// change every frame), while the picture would be larger than MAX_SIDE pixels a side, while no camera
/// draws this object's layer, or while this component is disabled. The picture is drawn for the first
/// camera that draws this object's layer; others get the same quad.
///
/// Memory: one render target of the shown size plus a pixel of margin (a placed doll in a 540 x 960 view:
/// about 200 x 450 pixels), released with the component. Costs per frame: one state record per member
/// compared with the last composed one; the members are looked up again only when the object tree
/// changed (GameObject::TreeVersion). Main thread.
class RenderCache final : public Renderable {
public:
    static constexpr float SCALE_STEP = ComposedPicture::SCALE_STEP;
    static constexpr int MAX_SIDE = ComposedPicture::MAX_SIDE;

    RenderCache();
    ~RenderCache() override;

    /// Times the picture was composed (for tests and measurements; also a "something drawn changed" count).
    uint64_t composeCount() const { return m_picture.composeCount(); }
    /// True while the members are drawn from the picture.
    bool cached() const { return m_picture.ready() && !m_live; }
    /// The picture (null before the first composition or while drawing live).
    const Texture* picture() const { return cached() ? m_picture.texture() : nullptr; }

    /// Looks the members up when needed and composes the picture when it is out of date (see the class
    /// comment). Called by the render system for every cache before any camera draws, with the frame's
    /// cameras in draw order. Uses `painter` and its back end, and leaves the painter reset.
    void Prepare(Painter& painter, const std::vector<Camera*>& cameras, const GameView& view);

    void Draw(const DrawContext& ctx) override;

protected:
    void OnDisable() override;

private:
    /// What a member draws, as far as the picture depends on it.
    struct MemberState {
        const SpriteRenderer* renderer = nullptr;
        const void* sprite = nullptr;
        const Texture* texture = nullptr;
        uint32_t textureVersion = 0;
        Color color;
        int order = 0;
        uint32_t transforms = 0;   // the sum of the transform versions from the member up to this object
        bool flipX = false;
        bool flipY = false;
        bool drawn = false;
        bool operator==(const MemberState&) const = default;
    };

    void Collect();
    void ReadStates(std::vector<MemberState>& out) const;
    /// Lets the members draw themselves again.
    void Release();
    bool Compose(Painter& painter, const Camera& camera, const Affine2D& worldToTarget);
    Affine2D RootToWorld() const;

    std::vector<ObjRef<SpriteRenderer>> m_members;
    std::vector<MemberState> m_composedStates;
    std::vector<MemberState> m_scratch;
    ComposedPicture m_picture;
    uint64_t m_treeVersion = 0;
    bool m_collected = false;
    bool m_spritesOnly = true;         // no other renderer in the subtree
    bool m_live = true;                // the members draw themselves this frame
};

} // namespace engine
