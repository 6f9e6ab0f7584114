#pragma once
#include "engine/core/Component.h"

#include <string>

namespace game {

/// Opens a web page from a button, trying an app link first so the store or social app opens directly.
///
/// OpenUrl(): with no appUrl the web page opens at once. Otherwise the app link is opened, and after one
/// second of real time the web page opens too unless the game lost its focus in between (an app took the
/// link). On a desktop window no app takes app links, so they are not handed to the system at all and the
/// web page follows after the second; a headless run hands them to the open-address service, which only
/// records them. The links default to the maker's social page (LinkSettings); scenes set their own.
///
/// Main thread. The wait runs on LinkFallbackRunner, so the web page still opens when the opener's screen
/// closes during it (the rating popup closes at once).
class OpenUrlScript : public engine::Component {
public:
    /// Seconds of real time to wait for an app to take the app link.
    static constexpr float APP_LINK_WAIT = 1.0f;

    /// The web page: the fallback.
    std::string url;
    /// Tried first; empty: only the web page.
    std::string appUrl;
    /// The game lost its focus after a click.
    bool leftApp = false;
    /// A click is being handled.
    bool clicked = false;

    OpenUrlScript();

    /// The tap handler.
    void OpenUrl();

protected:
    void OnStart() override;
    void OnApplicationFocus(bool hasFocus) override;
    /// Fills the links before the first frame (or the first OpenUrl, if that comes earlier). Base: nothing.
    virtual void FillLinks() {}

private:
    void EnsureLinks();
    static void Open(const std::string& address);
    /// Whether app links are handed to the platform here (phones; headless runs, where they are recorded).
    static bool AppLinksReachThePlatform();
    bool m_linksFilled = false;
};

} // namespace game
