#pragma once
#include "engine/core/Math.h"

#include <cstdint>

namespace game {

/// One doll placed in the showroom. Held by ShowroomState::charactersInScene through a shared pointer, so a
/// stage doll keeps a valid record while the list is reordered or changed.
struct ShowroomCharacterData {
    /// How far in front of the previous one each stacking order stands, in world units of z.
    static constexpr float DEPTH_PER_ORDER = -0.01f;

    /// id of the placed CharacterData.
    int32_t characterDataId = 0;
    /// World position in the showroom.
    float position_x = 0.0f;
    float position_y = 0.0f;
    /// Rotation about the viewing axis, in degrees.
    float rotation = 0.0f;
    /// Uniform scale; 1 for a new placement.
    float scale = 1.0f;
    /// Stacking order, 0 = lowest.
    int32_t order_in_layer = 0;

    ShowroomCharacterData() = default;
    explicit ShowroomCharacterData(int32_t charID) : characterDataId(charID) {}

    /// Stores x and y.
    void SetPosition(engine::Vec2 pos)
    {
        position_x = pos.x;
        position_y = pos.y;
    }
    /// (x, y, order_in_layer * -0.01): a higher stacking order stands nearer the viewer.
    engine::Vec3 GetPosition() const
    {
        return {position_x, position_y, static_cast<float>(order_in_layer) * DEPTH_PER_ORDER};
    }

    bool operator==(const ShowroomCharacterData&) const = default;
};

} // namespace game
