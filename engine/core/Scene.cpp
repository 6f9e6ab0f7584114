/*
 * Copies a scene's roots, in order, into a list of non-owning pointers.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    // Upper bound: roots pending destruction are counted too.
    out.reserve(m_roots.size());
    for (auto& root : m_roots)
        if (!root->IsDestroyRequested()) out.push_back(root.get());
    return out;
}

} // namespace engine
