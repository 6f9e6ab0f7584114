#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::ads {

/// How the house ads behave: per format, how long a load takes and how it ends; the video length, the
/// close-button delay and the banner refresh. Read from the JSON file given with --ads-config:
///
///     {
///       "banner":               {"latency": 0.8, "outcome": "fill"},
///       "interstitial":         {"latency": 2.0, "outcome": "noFill"},
///       "rewarded":             {"latency": 0.5, "outcome": "random", "failureRate": 0.3, "seed": 7},
///       "rewardedInterstitial": {"outcome": "error", "errorText": "The video server is busy"},
///       "videoLength": 10, "closeDelay": 1, "bannerRefresh": 0
///     }
///
/// Every member is optional. Outcomes: "fill" (the default), "noFill" (NO_FILL_TEXT),
/// "error" (the given errorText, else ERROR_TEXT), "random" (fails with the no-fill text at failureRate, 0..1, from a
/// generator seeded with seed) and "never" (the load is never answered). Times are seconds of real time, 0
/// or more; bannerRefresh 0 means no refresh. A file that is not valid JSON, or has a member of the wrong
/// type or out of range, or an unknown member, is malformed: ParseJson answers nothing and says why, and
/// the defaults stay.
struct HouseAdsConfig {
    enum class Outcome { Fill, NoFill, Error, Random, Never };

    // The failure texts reach the player: the ads error dialog puts them in the middle of its own sentence
    // and adds the full stop itself, so they are plain words without one.
    /// When there is no ad for the request.
    static constexpr const char* NO_FILL_TEXT = "No video is available right now";
    /// When the request could not reach the network.
    static constexpr const char* NETWORK_ERROR_TEXT = "The connection was lost";
    /// The outcome "error" without an errorText of its own.
    static constexpr const char* ERROR_TEXT = "Something went wrong with the video";

    struct Format {
        double latency = DEFAULT_LATENCY;
        Outcome outcome = Outcome::Fill;
        std::string errorText = ERROR_TEXT;
        double failureRate = 0.0;
        uint32_t seed = 0;
    };

    // The house ads are pictures on the player's own disk, so by default a load ends as soon as it is served:
    // a network's wait belongs to a phone's ad network, not to the desktop. Waiting 0.8 s here held every later
    // start's splash (which waits for its interstitial) by that much. The playthroughs that need a slow
    // network give a latency in their ads settings.
    static constexpr double DEFAULT_LATENCY = 0.0;
    static constexpr double DEFAULT_VIDEO_LENGTH = 10.0;
    static constexpr double DEFAULT_CLOSE_DELAY = 1.0;

    Format banner;
    Format interstitial;
    Format rewarded;
    Format rewardedInterstitial;
    double videoLength = DEFAULT_VIDEO_LENGTH;
    double closeDelay = DEFAULT_CLOSE_DELAY;
    double bannerRefresh = 0.0;

    /// The settings in `text`, or nothing with `error` saying what is wrong. Never throws.
    static std::optional<HouseAdsConfig> ParseJson(std::string_view text, std::string& error);
    /// Reads a file: the defaults (and an error line naming the file and the fault) when it cannot be read
    /// or is malformed.
    static HouseAdsConfig LoadFileOrDefaults(const std::filesystem::path& file);
};

const char* ToString(HouseAdsConfig::Outcome outcome);

} // namespace sdk::ads
