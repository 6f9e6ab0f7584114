#pragma once
// A component that writes every lifecycle call it receives into a shared journal, and can run a test's
// own code inside any hook (to change the tree while the engine walks it).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {

/// The calls seen, as "label.Hook" lines in the order they happened. Declare it before the TestApp, so it
/// outlives the objects that write to it.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    /// Lines that start with `prefix` (e.g. "a." for one spy).
    std::vector<std::string> With(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

class Spy : public Component {
public:
    Spy(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    using Action = std::function<void(Spy&)>;
    Action onCreate, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    /// Set by a builder after AddComponent; OnCreate records it, proving it sees builder-set fields.
    int value = 0;
    bool recordValue = false;

    const std::string& label() const { return m_label; }

protected:
    void OnCreate() override
    {
        Record(recordValue ? "OnCreate(" + std::to_string(value) + ")" : "OnCreate");
        Run(onCreate);
    }
    void OnEnable() override { Record("OnEnable"); Run(onEnable); }
    void OnStart() override { Record("OnStart"); Run(onStart); }
    void OnUpdate() override { Record("OnUpdate"); Run(onUpdate); }
    void OnLateUpdate() override { Record("OnLateUpdate"); Run(onLateUpdate); }
    void OnDisable() override { Record("OnDisable"); Run(onDisable); }
    void OnDestroy() override { Record("OnDestroy"); Run(onDestroy); }
    void OnApplicationFocus(bool hasFocus) override { Record(hasFocus ? "OnFocus(true)" : "OnFocus(false)"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }

private:
    void Record(const std::string& hook) { m_journal.Add(m_label + "." + hook); }
    void Run(const Action& a)
    {
        if (a) {
            Action copy = a;   // the action may replace itself
            copy(*this);
        }
    }
    Journal& m_journal;
    std::string m_label;
};

/// A root object with one spy of the same label.
inline Spy* MakeSpy(Journal& journal, const std::string& label, GameObject* parent = nullptr)
{
    return GameObject::Create(label, parent)->AddComponent<Spy>(journal, label);
}

} // namespace engine::test
