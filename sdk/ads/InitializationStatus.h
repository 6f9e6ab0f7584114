#pragma once
#include <map>
#include <string>

namespace sdk::ads {

/// The SDK's start-up report: one line per mediation adapter with its state and a description.
struct InitializationStatus {
    struct Adapter {
        bool ready = false;
        std::string description;
        /// Seconds the adapter took to start.
        double latency = 0.0;
    };
    std::map<std::string, Adapter> adapters;

    /// One line for the log: "Name: Ready (description), ..." in name order; "no adapters" when empty.
    std::string ToString() const;
};

} // namespace sdk::ads
