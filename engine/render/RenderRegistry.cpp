/*
 * Keeps three lists of raw pointers, for cameras, caches and renderables, that the drawing code
 * walks. Cameras and caches are taken out by a linear search, while a renderable carries its own
 * slot number, which this class writes on adding and rewrites when another removal moves it.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/App.h"
#include "engine/render/Renderable.h"

#include <algorithm>

namespace engine {

RenderRegistry* RenderRegistry::Current()
{
    App* app = App::TryCurrent();
    return app ? &app->Slot<RenderRegistry>() : nullptr;
}

void RenderRegistry::Add(Camera* camera) { m_cameras.push_back(camera); }

void RenderRegistry::Remove(Camera* camera)
{
    auto it = std::find(m_cameras.begin(), m_cameras.end(), camera);
    if (it != m_cameras.end()) m_cameras.erase(it);
}

void RenderRegistry::Add(RenderCache* cache) { m_caches.push_back(cache); }

void RenderRegistry::Remove(RenderCache* cache)
{
    auto it = std::find(m_caches.begin(), m_caches.end(), cache);
    if (it != m_caches.end()) m_caches.erase(it);
}

void RenderRegistry::Add(Renderable* renderable)
{
    renderable->m_registryIndex = m_renderables.size();
    m_renderables.push_back(renderable);
}

void RenderRegistry::Remove(Renderable* renderable)
{
    // Swap-remove in O(1): a scene of thousands of sprites unloads without a quadratic walk.
    const size_t i = renderable->m_registryIndex;
    // The slot number alone proves nothing: it may be past the end or belong to another renderable
    // by now, and then the call does nothing.
    if (i >= m_renderables.size() || m_renderables[i] != renderable) return;
    m_renderables[i] = m_renderables.back();
    // With A, B, C listed, removing A puts C in slot 0, so C's number must become 0.
    m_renderables[i]->m_registryIndex = i;
    m_renderables.pop_back();
}

} // namespace engine
