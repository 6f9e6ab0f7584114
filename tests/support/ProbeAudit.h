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
/// A main button (one with its words written on it: OK, DONE, Save): Material's 48 dp at 360 dp across.
inline constexpr float MIN_MAIN_BUTTON_UNITS = 72.0f;
/// Room between two neighbouring targets, so a thumb on one does not take the other.
inline constexpr float MIN_TARGET_GAP_UNITS = 8.0f;
/// The layout's width in units, whatever the window's size in points.
inline constexpr float LAYOUT_WIDTH_UNITS = 540.0f;

/// One line per fault found in a snapshot (UiProbe::Snapshot): a reachable control under
/// MIN_TARGET_UNITS on its shorter side (stage buttons too), a main button (a "Label" child with words)
/// under MIN_MAIN_BUTTON_UNITS, a reachable UI control with no words (neither a label nor a text of
/// its own or of a child: a button's caption inside it names it, as a screen reader reads it), a truncated
/// text, and two reachable targets closer than MIN_TARGET_GAP_UNITS where they show (a cell's part inside
/// its scroll view; one target inside the other is a group and its parts: the rating's row of stars). Empty: the screen is fine.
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
    // Words drawn on the button itself: its own text or a label child's (not a card's name under a picture).
    const auto hasCaption = [&ui](const nlohmann::json& control) {
        const std::string inside = control.value("path", std::string()) + "/";
        return std::any_of(ui.begin(), ui.end(), [&inside](const nlohmann::json& e) {
            const std::string p = e.value("path", std::string());
            return p.rfind(inside, 0) == 0 && p.find('/', inside.size()) == std::string::npos && p.substr(inside.size()) == "Label" &&
                   !e.value("text", std::string()).empty();
        });
    };
    const float viewWidth = snapshot.at("view").at("w").get<float>();
    const float unitsPerPoint = viewWidth > 0.0f ? LAYOUT_WIDTH_UNITS / viewWidth : 1.0f;
    struct Target {
        std::string path;
        float x, y, w, h;
    };
    std::vector<Target> targets;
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
        else if (kind == "button" && hasCaption(e) && shorter < MIN_MAIN_BUTTON_UNITS - 0.5f)
            faults.push_back(path + ": a main button " + std::to_string(static_cast<int>(shorter)) + " units on its shorter side");
        if (!hasWords(e)) faults.push_back(path + ": a " + kind + " with neither a label nor a text");
        // Where it shows: a cell scrolled half out of its scroll view is tapped on its visible part.
        Target t{path, r.at("x").get<float>(), r.at("y").get<float>(), r.at("w").get<float>(), r.at("h").get<float>()};
        for (const nlohmann::json& view : ui) {
            if (view.value("kind", std::string()) != "scroll" || path.rfind(view.value("path", std::string()) + "/", 0) != 0) continue;
            const nlohmann::json& v = view.at("rect");
            const float x0 = std::max(t.x, v.at("x").get<float>()), y0 = std::max(t.y, v.at("y").get<float>());
            const float x1 = std::min(t.x + t.w, v.at("x").get<float>() + v.at("w").get<float>());
            const float y1 = std::min(t.y + t.h, v.at("y").get<float>() + v.at("h").get<float>());
            t = {path, x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        if (t.w > 0.0f && t.h > 0.0f) targets.push_back(t);
    }
    const auto inside = [](const Target& a, const Target& b) {
        return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f && a.y + a.h <= b.y + b.h + 0.5f;
    };
    for (size_t i = 0; i < targets.size(); ++i)
        for (size_t j = i + 1; j < targets.size(); ++j) {
            const Target& a = targets[i];
            const Target& b = targets[j];
            if (inside(a, b) || inside(b, a)) continue;
            const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
            const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
            const float gap = std::max(dx, dy) * unitsPerPoint;
            if (gap < MIN_TARGET_GAP_UNITS - 0.5f)
                faults.push_back(a.path + " and " + b.path + ": " + std::to_string(static_cast<int>(gap)) + " units apart");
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
