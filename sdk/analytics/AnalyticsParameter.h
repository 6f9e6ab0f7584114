#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

/// One named value of an analytics event: a string, a 64-bit integer or a double, as the phone SDK's
/// parameters are. Plain value type; names and values are passed on unchanged (the SDK does not check them).
///
///     LogEvent("level_end", {{"level", 3}, {"result", "won"}, {"seconds", 41.5}});
struct AnalyticsParameter {
    using Value = std::variant<std::string, int64_t, double>;

    std::string name;
    Value value;

    AnalyticsParameter(std::string_view n, std::string_view v) : name(n), value(std::string(v)) {}
    AnalyticsParameter(std::string_view n, const char* v) : name(n), value(std::string(v ? v : "")) {}
    AnalyticsParameter(std::string_view n, const std::string& v) : name(n), value(v) {}
    /// Any integer (bool included) is kept as a 64-bit integer.
    template <std::integral I>
    AnalyticsParameter(std::string_view n, I v) : name(n), value(static_cast<int64_t>(v))
    {
    }
    AnalyticsParameter(std::string_view n, double v) : name(n), value(v) {}

    bool operator==(const AnalyticsParameter&) const = default;
};

} // namespace sdk
