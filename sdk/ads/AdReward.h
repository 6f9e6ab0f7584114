#pragma once
#include <string>

namespace sdk::ads {

/// What a rewarded format pays, as the ad unit is set up on the network's console.
struct AdReward {
    std::string type = "Reward";
    double amount = 1.0;
};

/// What an impression earned, as the SDK's paid event reports it.
struct AdValue {
    enum class Precision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    Precision precision = Precision::Unknown;
    /// Micros of the currency (1,000,000 = one unit).
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

} // namespace sdk::ads
