#pragma once
#include <string_view>

namespace sdk {

/// Outcome of the analytics SDK's start-up dependency check, as the phone SDK reports it (on Android: whether
/// Google Play services are present, current and enabled). Only Available lets the services run.
enum class AnalyticsDependencyStatus {
    Available = 0,
    UnavailableDisabled,          ///< the platform services are switched off by the user
    UnavailableInvalid,           ///< the platform services are broken
    UnavailableMissing,           ///< the platform services are not installed
    UnavailablePermission,        ///< the app may not use them
    UnavailableUpdaterequired,    ///< too old, and could not be updated
    UnavailableUpdating,          ///< being updated right now
    UnavailableOther,
};

/// The status's name as written here ("UnavailableMissing"); "Unknown" for a value outside the list.
std::string_view ToString(AnalyticsDependencyStatus status);

} // namespace sdk
