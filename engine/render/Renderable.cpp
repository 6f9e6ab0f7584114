/*
 * Enters each renderer in the registry current at its construction, if there is one, and removes
 * it at destruction.
 */
#include "engine/render/Renderable.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

Renderable::Renderable()
{
    m_registry = RenderRegistry::Current();
    if (m_registry) {
        m_sequence = m_registry->NextSequence();
        m_registry->Add(this);
    }
}

Renderable::~Renderable()
{
    if (m_registry) m_registry->Remove(this);
}

} // namespace engine
