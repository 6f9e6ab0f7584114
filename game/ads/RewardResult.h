#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Quorvane::AdsMediation {

/// The outcome of a rewarded ad. A new result is LoadFailed with no message.
struct RewardResult {
    enum class Type : int32_t {
        /// No ad could be loaded or shown; the message says why.
        LoadFailed = 0,
        /// A rewarded ad: the reward was earned. A rewarded-interstitial request: the ad is loaded.
        Finished = 1,
        /// The player closed the ad before the reward.
        Canceled = 2,
    };

    RewardResult() = default;
    explicit RewardResult(Type t, std::optional<std::string> m = std::nullopt) : type(t), message(std::move(m)) {}

    Type type = Type::LoadFailed;
    /// May be empty or absent.
    std::optional<std::string> message;

    /// The message, "" when absent.
    std::string MessageOrEmpty() const { return message.value_or(std::string()); }
    bool operator==(const RewardResult&) const = default;
};

/// "LoadFailed", "Finished", "Canceled" (the number for other values).
std::string ToString(RewardResult::Type type);

} // namespace Quorvane::AdsMediation
