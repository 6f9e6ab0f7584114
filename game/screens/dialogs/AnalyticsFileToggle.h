#pragma once
#include "engine/core/Component.h"
#include "engine/core/ObjRef.h"

namespace engine {
class Toggle;
}

namespace game {

/// Binds the toggle on the same object to the analytics SDK's local file: on keeps the file of reports in
/// the private folder, off deletes it and stops writing (the choice is stored at once by the SDK).
class AnalyticsFileToggle final : public engine::Component {
public:
    engine::ObjRef<engine::Toggle> m_Toggle;

protected:
    void OnCreate() override;
};

} // namespace game
