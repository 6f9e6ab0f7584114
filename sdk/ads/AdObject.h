#pragma once
#include "sdk/ads/AdEvent.h"

namespace sdk::ads {

/// Base of the SDK's ad objects: owns the gate their events share (made before the events, which are
/// members of the derived classes). Objects are handed out as shared pointers; the SDK keeps only weak
/// ones to the objects the game dropped, so an object lives while the game holds it.
class AdObject {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    /// True once Destroy has run (or the SDK shut down).
    bool IsDestroyed() const { return m_gate->closed(); }

protected:
    AdObject() = default;
    EventGatePtr m_gate = std::make_shared<EventGate>();
};

} // namespace sdk::ads
