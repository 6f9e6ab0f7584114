#pragma once
#include "tools/lib/Image.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tools {

/// PNG encoding and decoding of straight-alpha RGBA pictures (stb_image_write / stb_image).
class PngFile final {
public:
    /// The PNG bytes of `image` (RGBA, 8 bits a channel). Empty for an empty picture.
    static std::string Encode(const Image& image);
    /// Encodes and writes `image` to `path` unless the file already holds the same bytes.
    static bool Write(const Image& image, const std::filesystem::path& path, bool* changed = nullptr);
    /// Reads a PNG (any colour type, converted to RGBA); nullopt when the file is missing or not a picture.
    static std::optional<Image> Read(const std::filesystem::path& path);
};

} // namespace tools
