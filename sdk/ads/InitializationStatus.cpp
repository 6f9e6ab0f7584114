/*
 * Joins the adapters' states into one log line, for example "A: Ready (x), B: NotReady (y)"; the
 * latency is left out.
 */
#include "sdk/ads/InitializationStatus.h"

#include <fmt/format.h>

namespace sdk::ads {

std::string InitializationStatus::ToString() const
{
    if (adapters.empty()) return "no adapters";
    std::string out;
    for (const auto& [name, adapter] : adapters) {
        if (!out.empty()) out += ", ";
        out += fmt::format("{}: {} ({})", name, adapter.ready ? "Ready" : "NotReady", adapter.description);
    }
    return out;
}

} // namespace sdk::ads
