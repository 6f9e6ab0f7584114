/*
 * Implements the angle, rich-text and scene-object helpers, which keep no state between calls.
 */
#include "game/components/FunctionHelper.h"

#include "engine/core/GameObject.h"

namespace game {

float FunctionHelper::Angle(engine::Vec3 from, engine::Vec3 to)
{
    const double lengths = static_cast<double>(from.Length()) * static_cast<double>(to.Length());
    // A zero-length vector has no direction, and dividing by the product would give NaN or a
    // meaningless cosine.
    if (lengths < 1e-15) return 0.0f;
    const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y +
                       static_cast<double>(from.z) * to.z;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const double cosine = std::clamp(dot / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

float FunctionHelper::GetAngle360(engine::Vec3 from, engine::Vec3 to)
{
    const float a = Angle(from, to);
    // From (0, 1, 0), a target of (1, 0, 0) gives 90, while (-1, 0, 0) lies 180 degrees from the x
    // axis and gives 360 - 90 = 270.
    return Angle({1.0f, 0.0f, 0.0f}, to) > 90.0f ? 360.0f - a : a;
}

std::string FunctionHelper::HighlightText(std::string_view str, std::string_view color)
{
    const std::string open = fmt::format("<color={0}>", color);
    constexpr std::string_view close = "</color>";
    std::string out;
    out.reserve(str.size() + 16);
    for (const char c : str) {
        // Brackets are replaced one by one without pairing: "Get [5]" in red becomes "Get
        // <color=red>5</color>".
        if (c == '[') out += open;
        else if (c == ']') out += close;
        else out += c;
    }
    return out;
}

void FunctionHelper::SetRootThenDontDestroy(engine::GameObject* gO)
{
    if (!gO) return;
    gO->SetParent(nullptr);
    engine::GameObject::DontDestroyOnLoad(gO);
}

} // namespace game
