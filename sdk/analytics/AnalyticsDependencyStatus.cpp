/*
 * Maps a dependency status to its enumerator's spelling; the views point at string literals, so
 * they stay valid for the whole run.
 */
#include "sdk/analytics/AnalyticsDependencyStatus.h"

namespace sdk {

std::string_view ToString(AnalyticsDependencyStatus status)
{
    switch (status) {
    case AnalyticsDependencyStatus::Available: return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case AnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case AnalyticsDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case AnalyticsDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value cast from outside the list, such as 99. Without a default case,
    // compilers can warn about an unhandled enumerator.
    return "Unknown";
}

} // namespace sdk
