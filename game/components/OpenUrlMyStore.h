#pragma once
#include "game/components/OpenUrlScript.h"

#include <string>

namespace game {

/// The link opener preset to this game's own store page: the store app's link
/// "market://details?id=<package>" first, then https://<store web host>/store/apps/details?id=<package>.
/// The links are filled before the first frame from the application identifier and LinkSettings.
class OpenUrlMyStore final : public OpenUrlScript {
public:
    /// "market://details?id=" followed by the application identifier.
    static std::string PLAY_STORE_APP_URL();
    /// The store's web details page for the application identifier.
    static std::string PLAY_STORE_URL();

protected:
    void FillLinks() override;
};

} // namespace game
