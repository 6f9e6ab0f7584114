#pragma once
#include "engine/core/Math.h"
#include "engine/core/ObjRef.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Renderable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class GameView;
class Painter;
class SpriteRenderer;
class Texture;

/// Draws the sprite renderers under its object (its own and its descendants') as one picture: they are
/// composed once into a render target at the size they are shown at, and each frame draws that picture as
/// one quad in their place. A dressed doll of 23 layers from a dozen atlases then costs one draw call a
/// frame instead of one per atlas run, and nothing but the check below while it stands still.
///
/// The picture is composed again, before the frame's cameras draw (RenderSystem, phase 9), when:
///   - a member's draw inputs change: its sprite, the sprite's texture version, tint, flips, sorting order,
///     being drawn (activity, enabled), or its transform or one between it and this object;
///   - members join or leave (the object tree changed and the renderers found differ);
///   - the display scale (target pixels per unit of this object) drifts past SCALE_STEP either way, so a
///     pinch re-composes a few times on its way instead of every frame;
///   - the back end lost its targets (Renderer::targetGeneration);
///   - this object comes to rest (the same place, turn and scale two frames running) where the picture
///     does not fall on whole target pixels at the scale it was made for: once per rest.
/// Moving, turning or scaling this object within a step (a drag, a slide, a twist, a pinch) only moves the
/// quad, whose filtering resamples the picture while it moves. The picture is composed through the
/// frame's own mapping (shifted by whole pixels), so a doll at rest draws what its layers would have
/// drawn, up to 8-bit rounding at translucent edges: what a capture of a still stage shows.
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
    /// Display scale change, as a factor, that the quad's filtering hides; past it the picture is composed
    /// again at the new scale.
    static constexpr float SCALE_STEP = 1.1f;
    /// Largest side of the picture, pixels; larger subtrees draw live.
    static constexpr int MAX_SIDE = 2048;
    /// Transparent margin around the members, pixels, so the quad's filtering fades the edge as the
    /// layers' own edges would.
    static constexpr int PADDING = 1;

    RenderCache();
    ~RenderCache() override;

    /// Times the picture was composed (for tests and measurements; also a "something drawn changed" count).
    uint64_t composeCount() const { return m_composeCount; }
    /// True while the members are drawn from the picture.
    bool cached() const { return m_picture && !m_live; }
    /// The picture (null before the first composition or while drawing live).
    const Texture* picture() const { return cached() ? m_picture.get() : nullptr; }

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
    static bool SameMapping(const Affine2D& a, const Affine2D& b);
    /// The picture drawn through this mapping lands on whole target pixels at the scale it was made for.
    bool OnComposedGrid(const Affine2D& rootToTarget) const;

    std::vector<ObjRef<SpriteRenderer>> m_members;
    std::vector<MemberState> m_composedStates;
    std::vector<MemberState> m_scratch;
    std::shared_ptr<Texture> m_picture;
    Affine2D m_rootToPicture;          // this object's space -> picture pixels, when composed
    Affine2D m_pictureToRoot;
    Affine2D m_composedRootToTarget;   // this object's space -> target pixels, when composed
    Affine2D m_lastRootToTarget;       // the same, last frame
    float m_composedScale = 0.0f;      // target pixels per unit of this object, when composed
    uint32_t m_composedGeneration = 0;
    uint64_t m_treeVersion = 0;
    uint64_t m_composeCount = 0;
    bool m_collected = false;
    bool m_spritesOnly = true;         // no other renderer in the subtree
    bool m_live = true;                // the members draw themselves this frame
    bool m_empty = false;              // composed with nothing to draw
};

} // namespace engine
