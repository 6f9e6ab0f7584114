#pragma once
#include <string>

namespace Kiln::View {

/// What the screen stack needs to know of a screen: the name of the scene it lives in.
class IController {
public:
    virtual ~IController() = default;
    /// Exactly the name of the screen's scene ("Popup", "Showroom"); the loading overlay is recognised by it.
    virtual std::string SceneName() const = 0;
};

} // namespace Kiln::View
