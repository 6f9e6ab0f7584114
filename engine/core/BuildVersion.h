#pragma once

namespace engine {

/// The game's version as the build states it (CMake's project(VERSION), e.g. "1.0.0"): what --version
/// prints, Settings shows and the catalogue copy is keyed on. One place, so a release bumps one line.
const char* BuildVersion();

} // namespace engine
