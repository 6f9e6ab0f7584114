/*
 * Makes a settings toggle show and change whether the analytics SDK keeps its local file.
 */
#include "game/screens/dialogs/AnalyticsFileToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace game {

void AnalyticsFileToggle::OnCreate()
{
    m_Toggle = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = m_Toggle.Get();
    if (!toggle) {
        engine::Log::Error("{0} AnalyticsFileToggle needs a toggle on the same object", gameObject()->name());
        return;
    }
    // Set without notifying and before subscribing, so showing the stored choice does not write it
    // back.
    toggle->SetIsOnWithoutNotify(sdk::AnalyticsSdk::Get().localFileEnabled());
    toggle->onValueChanged.Subscribe([](bool on) { sdk::AnalyticsSdk::Get().SetLocalFileEnabled(on); }).Release();
}

} // namespace game
