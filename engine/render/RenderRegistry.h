#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class RenderCache;
class Renderable;

/// The cameras and world renderers of one App (App::Slot<RenderRegistry>()), kept by the components
/// themselves from construction to destruction so the render system and the pointer query never walk the
/// scene tree. Order in the lists means nothing; drawing sorts (see RenderSystem). Main thread.
class RenderRegistry {
public:
    /// The registry of the running App, or null when no App runs.
    static RenderRegistry* Current();

    void Add(Camera* camera);
    void Remove(Camera* camera);
    void Add(Renderable* renderable);
    void Remove(Renderable* renderable);

    void Add(RenderCache* cache);
    void Remove(RenderCache* cache);

    const std::vector<Camera*>& cameras() const { return m_cameras; }
    /// The subtree caches (each is also among renderables()); the render system composes them first.
    const std::vector<RenderCache*>& caches() const { return m_caches; }
    const std::vector<Renderable*>& renderables() const { return m_renderables; }
    /// Creation stamps: later objects get larger ones (the last tie-break of the draw order).
    uint64_t NextSequence() { return ++m_sequence; }

private:
    std::vector<Camera*> m_cameras;
    std::vector<Renderable*> m_renderables;
    std::vector<RenderCache*> m_caches;
    uint64_t m_sequence = 0;
};

} // namespace engine
