/*
 * Turns a tap into either a direct opening of the web page or a sequence on LinkFallbackRunner.
 * The constructor sets the default links, and EnsureLinks() gives a subclass one chance to replace
 * them. For a sequence, the runner clears clicked and leftApp at its end.
 */
#include "game/components/OpenUrlScript.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "game/components/LinkFallbackRunner.h"
#include "game/components/LinkSettings.h"

namespace game {

OpenUrlScript::OpenUrlScript()
{
    const LinkSettings& links = LinkSettings::Current();
    url = links.defaultUrl;
    appUrl = links.defaultAppUrl;
}

void OpenUrlScript::OnStart() { EnsureLinks(); }

void OpenUrlScript::EnsureLinks()
{
    if (m_linksFilled) return;
    m_linksFilled = true;
    FillLinks();
}

void OpenUrlScript::OpenUrl()
{
    EnsureLinks();
    clicked = true;
    if (appUrl.empty()) {
        Open(url);
        return;
    }
    // Start takes its own copies of the links, so changing them here later does not affect a
    // sequence already waiting.
    LinkFallbackRunner::Start(this, appUrl, url, AppLinksReachThePlatform(), APP_LINK_WAIT);
}

void OpenUrlScript::OnApplicationFocus(bool hasFocus)
{
    if (clicked) leftApp = !hasFocus;
}

void OpenUrlScript::Open(const std::string& address)
{
    engine::App::Current().services().OpenURL(address);
}

bool OpenUrlScript::AppLinksReachThePlatform()
{
    engine::App& app = engine::App::Current();
    const std::string platform = app.services().platformName();
    return app.config().headless || platform == "Android" || platform == "IPhonePlayer";
}

} // namespace game
