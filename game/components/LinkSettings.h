#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace game {

/// The addresses the link openers use, as settings: the store's web host, and the default web page and
/// app link of a plain OpenUrlScript (the maker's social page). The built-in values below may be replaced
/// by the optional settings record "Settings/Links" ({"storeWebHost", "defaultUrl", "defaultAppUrl"}, each
/// optional) in the package; a value that is not a plain host name (for the host) or an address with a
/// scheme (for the links) is logged and the built-in one kept. Read once per run (App slot). Main thread.
struct LinkSettings {
    static constexpr const char* SETTINGS_PATH = "Settings/Links";

    /// Host of the store's web details page (https://<host>/store/apps/details?id=<package>).
    std::string storeWebHost = "play.google.com";
    /// The maker's social page, and the link that opens it in the social app.
    std::string defaultUrl = "https://www.instagram.com/poppet.dressup/";
    std::string defaultAppUrl = "instagram://user?username=poppet.dressup";

    /// The running App's settings (the record is read on first use).
    static const LinkSettings& Current();
    /// Takes the record's valid values; false when one was refused (each refusal is logged).
    bool Apply(const nlohmann::json& record);
};

} // namespace game
