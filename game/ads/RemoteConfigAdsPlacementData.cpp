/*
 * Turns the remote JSON text into placement entries and their network order. ParseConfig notes the
 * top-level names while the text is parsed, takes the array under the last one, and builds a map
 * keyed by placement number. It accepts the whole value or none of it: the first bad entry drops
 * those read before it. GetAdNetworkPriority later converts an entry's numbers to networks when
 * first asked.
 */
#include "game/ads/RemoteConfigAdsPlacementData.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

#include <limits>
#include <set>

namespace Quorvane::AdsMediation {

namespace {

// A plain (sorted) object: the ordered kind searches linearly on every insert, which makes a large remote
// value quadratic to read. The one order that matters, the top level's, is taken while parsing.
using Json = nlohmann::json;

// Refuses fractions, even 1.0, and leaves out unchanged when it returns false.
bool Int32(const Json& v, int32_t& out)
{
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned, so they are compared before any signed
    // conversion: 3000000000 exceeds 2147483647 and is refused, while -5 takes the signed path
    // below.
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    const int64_t s = v.get<int64_t>();
    if (s < std::numeric_limits<int32_t>::min() || s > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(s);
    return true;
}

} // namespace

const std::optional<AdNetworkList>& RemoteConfigAdsPlacementData::GetAdNetworkPriority() const
{
    // A separate flag is needed because an entry with no priority leaves the optional empty even
    // after conversion.
    if (!m_converted) {
        m_converted = true;
        if (priority) {
            AdNetworkList list;
            for (int32_t n : *priority) list.push_back(static_cast<CustomMediation::AD_NETWORK>(n));
            m_adNetworkPriority = std::move(list);
        }
    }
    return m_adNetworkPriority;
}

std::optional<std::map<std::string, RemoteConfigAdsPlacementData>>
RemoteConfigAdsPlacementData::ParseConfig(std::string_view text, std::string& error)
{
    // Top-level member names, in document order, to find the last one and refuse repeated names (which a
    // parsed object would merge silently).
    std::unordered_set<std::string> topLevel;
    std::string lastKey;
    bool repeated = false;
    const Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // Keys of the outer object arrive at depth 1 and nested ones deeper. For
        // {"a":1,"b":[{"show":true}]} only a and b are noted, so lastKey ends as b.
        if (depth == 1 && event == Json::parse_event_t::key) {
            lastKey = parsed.get<std::string>();
            if (!topLevel.insert(lastKey).second) repeated = true;
        }
        return true;
    };
    const Json doc = Json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
    // With exceptions off, malformed text comes back as a discarded value.
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (doc.empty()) {
        error = "the object has no members";
        return std::nullopt;
    }
    if (repeated) {
        error = "a top-level member name is repeated";
        return std::nullopt;
    }
    // The object has at least one member by now, so lastKey is set and at() finds it.
    const Json& entries = doc.at(lastKey);
    if (!entries.is_array()) {
        error = "the last member is not an array";
        return std::nullopt;
    }
    std::map<std::string, RemoteConfigAdsPlacementData> config;
    for (const Json& element : entries) {
        if (!element.is_object()) {
            error = "an entry is not an object";
            return std::nullopt;
        }
        RemoteConfigAdsPlacementData data;
        // A missing placementID stays 0, so two entries without one collide on key "0" below and
        // the value is refused.
        if (auto it = element.find("placementID"); it != element.end() && !Int32(*it, data.placementID)) {
            error = "placementID is not a 32-bit integer";
            return std::nullopt;
        }
        if (auto it = element.find("show"); it != element.end()) {
            if (!it->is_boolean()) {
                error = "show is not true or false";
                return std::nullopt;
            }
            data.show = it->get<bool>();
        }
        if (auto it = element.find("priority"); it != element.end()) {
            if (!it->is_array()) {
                error = "priority is not an array";
                return std::nullopt;
            }
            std::vector<int32_t> list;
            for (const Json& n : *it) {
                int32_t value = 0;
                if (!Int32(n, value)) {
                    error = "priority holds something other than a 32-bit integer";
                    return std::nullopt;
                }
                list.push_back(value);
            }
            data.priority = std::move(list);
        }
        const std::string key = std::to_string(data.placementID);
        // Tested first because emplace would silently keep the earlier entry.
        if (config.count(key)) {
            error = "placementID " + key + " is given twice";
            return std::nullopt;
        }
        config.emplace(key, std::move(data));
    }
    return config;
}

} // namespace Quorvane::AdsMediation
