#pragma once
#include "engine/core/ObjRef.h"
#include "game/components/MgAnimBase.h"

#include <vector>

namespace game {

class MgObject;

/// Forwards its object's show and hide to other MgObjects, so one switch drives several elements.
class MgAnimLink final : public MgAnimBase {
public:
    /// Weak: a destroyed object is skipped.
    std::vector<engine::ObjRef<MgObject>> linkedObjects;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

} // namespace game
