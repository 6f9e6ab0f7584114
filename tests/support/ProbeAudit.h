#pragma once
// What a player meets on one screen, read from the UI probe's snapshot: every control a tap reaches is big
// enough for a thumb and says what it is, and no text is cut. The same words the real-window playthroughs
// read, so a screen that passes here passes there.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace test {

/// Reachable controls in a snapshot: UI controls a tap operates, and stage buttons. A screen audited
/// with none is not the screen meant.
inline int ReachableControls(const nlohmann::json& snapshot)
{
    int n = 0;
    for (const nlohmann::json& e : snapshot.at("ui")) n += !e.value("kind", std::string()).empty() && e.value("kind", std::string()) != "graphic" &&
                                                          e.value("kind", std::string()) != "element" && e.value("interactable", false) && e.value("reachable", false);
    return n;
}

/// A thumb's target on a phone: 44 pt at 360 dp across is 66 of the layout's 540 units.
inline constexpr float MIN_TARGET_UNITS = 66.0f;
/// The layout's width in units, whatever the window's size in points.
inline constexpr float LAYOUT_WIDTH_UNITS = 540.0f;

/// One line per fault found in a snapshot (UiProbe::Snapshot): a reachable control under
/// MIN_TARGET_UNITS on its shorter side (stage buttons too), a reachable UI control with no words (neither a label nor a text of
/// its own or of a child: a button's caption inside it names it, as a screen reader reads it), a truncated
/// text. Empty: the screen is fine.
inline std::vector<std::string> AuditProbeSnapshot(const nlohmann::json& snapshot)
{
    std::vector<std::string> faults;
    const nlohmann::json& ui = snapshot.at("ui");
    const auto hasWords = [&ui](const nlohmann::json& control) {
        if (!control.value("label", std::string()).empty() || !control.value("text", std::string()).empty()) return true;
        const std::string inside = control.value("path", std::string()) + "/";
        return std::any_of(ui.begin(), ui.end(), [&inside](const nlohmann::json& e) {
            return e.value("path", std::string()).rfind(inside, 0) == 0 && !e.value("text", std::string()).empty();
        });
    };
    const float viewWidth = snapshot.at("view").at("w").get<float>();
    const float unitsPerPoint = viewWidth > 0.0f ? LAYOUT_WIDTH_UNITS / viewWidth : 1.0f;
    for (const nlohmann::json& e : ui) {
        const std::string path = e.value("path", std::string());
        if (e.value("truncated", false)) faults.push_back(path + ": its text \"" + e.value("text", std::string()) + "\" is cut");
        const std::string kind = e.value("kind", std::string());
        const bool control = kind == "button" || kind == "toggle" || kind == "slider" || kind == "input" || kind == "selectable";
        if (!control || !e.value("interactable", false) || !e.value("reachable", false)) continue;
        const nlohmann::json& r = e.at("rect");
        const float shorter = std::min(r.at("w").get<float>(), r.at("h").get<float>()) * unitsPerPoint;
        if (shorter < MIN_TARGET_UNITS - 0.5f)
            faults.push_back(path + ": a " + kind + " " + std::to_string(static_cast<int>(shorter)) + " units on its shorter side");
        if (!hasWords(e)) faults.push_back(path + ": a " + kind + " with neither a label nor a text");
    }
    // A world object that is only a collider is a tap target on the stage (a doll's remove button, its
    // handle, the dress room's doll); a doll on the showroom's stage is also a selectable and takes gestures.
    for (const nlohmann::json& e : snapshot.value("world", nlohmann::json::array())) {
        if (e.value("kinds", nlohmann::json::array()) != nlohmann::json::array({"collider"}) || !e.value("reachable", false)) continue;
        const std::string path = e.value("path", std::string());
        const nlohmann::json& r = e.at("rect");
        const float shorter = std::min(r.at("w").get<float>(), r.at("h").get<float>()) * unitsPerPoint;
        if (shorter < MIN_TARGET_UNITS - 0.5f)
            faults.push_back(path + ": a stage button " + std::to_string(static_cast<int>(shorter)) + " units on its shorter side");
    }
    return faults;
}

} // namespace test
