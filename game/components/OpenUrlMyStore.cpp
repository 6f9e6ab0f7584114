/*
 * Builds the two store links from the App's identifier and stores them in the inherited appUrl and
 * url. The base class calls FillLinks() once, which replaces the default links its constructor
 * set.
 */
#include "game/components/OpenUrlMyStore.h"

#include "engine/core/App.h"
#include "engine/platform/AppServices.h"
#include "game/components/LinkSettings.h"

#include <cctype>

namespace game {

namespace {

// Percent-encodes everything but the unreserved characters, so an identifier can never change the
// address's structure.
std::string QueryEncode(const std::string& value)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 0x7F stay positive for isalnum and for the table index c >> 4.
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: '&' is 0x26 and becomes "%26".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

const std::string& Identifier() { return engine::App::Current().services().identifier(); }

} // namespace

std::string OpenUrlMyStore::PLAY_STORE_APP_URL() { return "market://details?id=" + QueryEncode(Identifier()); }

std::string OpenUrlMyStore::PLAY_STORE_URL()
{
    return "https://" + LinkSettings::Current().storeWebHost + "/store/apps/details?id=" + QueryEncode(Identifier());
}

void OpenUrlMyStore::FillLinks()
{
    appUrl = PLAY_STORE_APP_URL();
    url = PLAY_STORE_URL();
}

} // namespace game
