#include "game/savedata/DecimalKeyLess.h"

namespace game {

namespace {

struct KeyShape {
    bool numeric = false;
    bool negative = false;
    std::string_view magnitude;   ///< digits without sign and leading zeros ("" for zero)
};

KeyShape Classify(std::string_view key)
{
    KeyShape shape;
    std::string_view digits = key;
    if (!digits.empty() && digits.front() == '-') {
        shape.negative = true;
        digits.remove_prefix(1);
    }
    if (digits.empty()) return {};
    for (char c : digits)
        if (c < '0' || c > '9') return {};
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    shape.numeric = true;
    shape.magnitude = digits;
    if (digits.empty()) shape.negative = false;   // "-0" is zero
    return shape;
}

/// -1, 0 or 1 as the magnitude a is below, equal to or above b.
int CompareMagnitude(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

bool DecimalKeyLess::operator()(std::string_view a, std::string_view b) const
{
    const KeyShape x = Classify(a);
    const KeyShape y = Classify(b);
    if (x.numeric != y.numeric) return x.numeric;   // numbers first
    if (!x.numeric) return a < b;
    if (x.negative != y.negative) return x.negative;
    int order = CompareMagnitude(x.magnitude, y.magnitude);
    if (x.negative) order = -order;
    if (order != 0) return order < 0;
    return a < b;   // same number, different text
}

} // namespace game
