#pragma once
#include "engine/render/Picture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class JobRunner;

/// PNG encoding of pictures. Pure CPU work with no shared state, so any thread may call it; a capture
/// hands it to the App's job runner so the frame that took the picture never waits for the encode
/// (about 0.1-0.3 s for a 1080x1920 frame).
class Png {
public:
    /// The PNG file bytes of a picture, with its text entries (Picture::texts) as iTXt chunks; empty for an
    /// empty picture.
    static std::string Encode(const Picture& picture);
    /// The PNG file bytes of RGBA pixels (straight alpha, top row first, `pitch` bytes a row).
    static std::string EncodeRgba(const uint8_t* pixels, int width, int height, int pitch);
    /// Encodes and writes `path` atomically (WriteFileAtomic). False, with an error line, on failure.
    static bool Write(const Picture& picture, const std::filesystem::path& path);

    /// Encodes and writes on `jobs` (a worker thread); `done(ok)` runs on the main thread during a later
    /// frame (may be empty). The picture is kept alive until the write has finished.
    static void WriteAsync(JobRunner& jobs, PicturePtr picture, std::filesystem::path path,
                           std::function<void(bool)> done = {});
};

/// JPEG encoding of pictures (no text entries: JPEG has no iTXt). Any thread, like Png.
class Jpeg {
public:
    /// The JPEG file bytes of a picture at `quality` (1-100); empty for an empty picture.
    static std::string Encode(const Picture& picture, int quality);
};

} // namespace engine
