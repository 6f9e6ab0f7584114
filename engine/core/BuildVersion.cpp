/*
 * Hands out the version string compiled in through POPPET_VERSION; without that macro, compilation
 * stops.
 */
#include "engine/core/BuildVersion.h"

#ifndef POPPET_VERSION
#error "POPPET_VERSION is set by the build from project(VERSION)"
#endif

namespace engine {

const char* BuildVersion() { return POPPET_VERSION; }

} // namespace engine
