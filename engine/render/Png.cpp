/*
 * Turns pixel memory into PNG or JPEG file bytes and puts PNG bytes on disk. The encoder hands its
 * output to a callback that grows a string, so an encode ends as one buffer in memory, and an
 * empty string stands for failure. Text entries are added afterwards, by editing the finished PNG
 * bytes. The asynchronous write runs the same encode, check and atomic write as a job.
 */
#include "engine/render/Png.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"

#include <vector>

// stb_image_write (PNG and JPEG) is compiled into this file only, with internal linkage, so nothing else in
// the program can clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// `context` is the encoder's output string. Output may arrive in several pieces, so each is
// appended, never assigned.
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
} // namespace

std::string Png::Encode(const Picture& picture)
{
    std::string out;
    if (picture.empty()) return out;
    if (!stbi_write_png_to_func(&AppendBytes, &out, picture.width(), picture.height(), 3, picture.data(),
                                picture.pitch()))
        out.clear();
    // Insert gives an empty string when it finds no closing IEND, so a failure here reaches the
    // caller just as an encoding failure does.
    if (!out.empty() && !picture.texts.empty()) out = PngText::Insert(out, picture.texts);
    return out;
}

std::string Png::EncodeRgba(const uint8_t* pixels, int width, int height, int pitch)
{
    std::string out;
    if (!pixels || width <= 0 || height <= 0) return out;
    if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, 4, pixels, pitch)) out.clear();
    return out;
}

std::string Jpeg::Encode(const Picture& picture, int quality)
{
    std::string out;
    if (picture.empty()) return out;
    if (!stbi_write_jpg_to_func(&AppendBytes, &out, picture.width(), picture.height(), 3, picture.data(), quality))
        out.clear();
    return out;
}

bool Png::Write(const Picture& picture, const std::filesystem::path& path)
{
    const std::string bytes = Encode(picture);
    if (bytes.empty()) {
        Log::Error("PNG encoding of a {0}x{1} picture failed for {2}", picture.width(), picture.height(),
                   path.string());
        return false;
    }
    return WriteFileAtomic(path, bytes);
}

void Png::WriteAsync(JobRunner& jobs, PicturePtr picture, std::filesystem::path path, std::function<void(bool)> done)
{
    // The job's closure holds its own reference to the pixels. A null picture yields false before
    // anything is encoded.
    jobs.Run<bool>(
        [picture = std::move(picture), path = std::move(path)] { return picture && Png::Write(*picture, path); },
        std::move(done));
}

} // namespace engine
