/*
 * Reports once at start, with m_Type choosing the call; a value other than ScreenName sends a
 * plain event.
 */
#include "game/analytics/LogFirebaseOnStart.h"

#include "game/analytics/FirebaseManager.h"

namespace game {

void LogFirebaseOnStart::OnStart()
{
    if (m_Type == Type::ScreenName) FirebaseManager::LogScreenView(eventName, screenClass);
    else FirebaseManager::LogEvent(eventName);
}

} // namespace game
