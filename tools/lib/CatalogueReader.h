#pragma once
#include "tools/lib/CatalogueSource.h"

#include <filesystem>
#include <string>

namespace tools {

/// Reads a built database.db back into catalogue rows (positions filled), for the preview and for tests.
/// Columns are read by name, so it reads any database with the game's tables.
class CatalogueReader final {
public:
    /// Fills `out` (line numbers stay 0). False with `error` set when the file cannot be opened or read.
    static bool Load(const std::filesystem::path& file, CatalogueSource& out, std::string& error);
};

} // namespace tools
