#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2D.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameView;
class RenderRegistry;

enum class CameraClear {
    SolidColor,   ///< fills its part of the view with backgroundColor first
    Nothing,      ///< draws over what lower cameras drew (an overlay camera)
};

/// An orthographic camera looking down the z axis at its object's world position (x, y); its rotation and
/// scale are ignored. Cameras draw in order of `depth` (lower first; equal depths by creation).
///
/// Sizes: orthographicSize is half the visible height in world units; the visible width follows the
/// camera's aspect (its pixel rectangle's width / height). The pixel rectangle is `viewport` (0..1 of
/// the game view, bottom-left origin) of the game view.
///
/// Screen points are view pixels with the origin at the bottom-left (GameView). A screen point's z is a
/// distance from the camera: ScreenToWorldPoint gives world z = camera z + screen z, as a phone engine's
/// orthographic camera does.
class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    /// Half the visible height, world units. Must be > 0.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::FromHex(0x314D79);
    CameraClear clearFlags = CameraClear::SolidColor;
    /// Lower depths draw first.
    float depth = 0.0f;
    /// Layers (GameObject::layer 0..31) this camera draws: bit n set draws layer n.
    uint32_t cullingMask = 0xFFFFFFFFu;
    /// Part of the game view, normalised (x, y from the bottom-left).
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    /// Marks the main camera (Camera::Main()).
    bool isMainCamera = false;

    /// The first active and enabled camera marked isMainCamera (oldest first); null when there is none.
    static Camera* Main();
    /// Active and enabled cameras in draw order (depth, then creation).
    static std::vector<Camera*> AllCameras();

    /// The camera's rectangle in screen points.
    Rect pixelRect() const;
    /// Width / height of the pixel rectangle.
    float aspect() const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    /// The world rectangle the camera sees.
    Rect visibleWorldRect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Viewport points: 0..1 over the camera's rectangle, bottom-left origin.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    /// World -> screen points, and world -> target pixels of the given view (what the painter uses).
    Affine2D WorldToScreenMatrix() const;
    Affine2D WorldToTargetMatrix(const GameView& view) const;

    uint64_t sequence() const { return m_sequence; }
    /// The game view the camera maps through (the running App's; a 540x960 default when none runs).
    const GameView& gameView() const;

private:
    RenderRegistry* m_registry = nullptr;
    uint64_t m_sequence = 0;
};

} // namespace engine
