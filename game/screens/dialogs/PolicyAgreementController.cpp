/*
 * Records the player's consent as a preference, saved before the screen closes, so that
 * HasAccepted can report it in later runs.
 */
#include "game/screens/dialogs/PolicyAgreementController.h"

#include "engine/core/App.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/screenflow/Manager.h"

namespace game {

void PolicyAgreementController::OnAccept()
{
    if (m_Accepted) return;   // one close per acceptance
    m_Accepted = true;
    engine::PreferenceStore& prefs = engine::App::Current().prefs();
    prefs.SetInt(PREF_HAS_ACCEPTED_POLICY, 1);
    prefs.Save();
    Kiln::View::Manager::Close();
}

bool PolicyAgreementController::HasAccepted()
{
    // A preference never written does not count as accepted.
    return engine::App::Current().prefs().GetInt(PREF_HAS_ACCEPTED_POLICY) == 1;
}

} // namespace game
