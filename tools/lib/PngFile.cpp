/*
 * Converts between Image and PNG bytes in memory and leaves disk access to ContentFiles. Both
 * directions use four 8-bit channels a pixel, with rows packed without gaps.
 */
#include "tools/lib/PngFile.h"

#include "tools/lib/ContentFiles.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace tools {

std::string PngFile::Encode(const Image& image)
{
    if (image.Empty())
        return {};
    std::string bytes;
    // The target string travels as the context pointer, because a lambda that captures cannot
    // become the plain function pointer stb expects.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, image.Width(), image.Height(), 4, image.Pixels().data(),
                                image.Width() * 4))
        return {};
    return bytes;
}

bool PngFile::Write(const Image& image, const std::filesystem::path& path, bool* changed)
{
    const std::string bytes = Encode(image);
    if (bytes.empty())
        return false;
    return ContentFiles::WriteIfChanged(path, bytes, changed);
}

std::optional<Image> PngFile::Read(const std::filesystem::path& path)
{
    const auto bytes = ContentFiles::Read(path);
    if (!bytes)
        return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file stores, which is why w * h * 4 bytes are
    // copied below; `channels` receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                            static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!pixels)
        return std::nullopt;
    Image image(w, h);
    std::memcpy(image.Pixels().data(), pixels, static_cast<size_t>(w) * h * 4);
    // stb allocated this buffer, so it is released here once the pixels are copied.
    stbi_image_free(pixels);
    return image;
}

} // namespace tools
