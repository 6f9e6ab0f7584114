#pragma once
// A throw-away package folder for resource tests: pictures, indices and settings written on demand.
#include "engine/core/AtomicFile.h"
#include "engine/resources/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace engine::test {

class ResourceTestContent {
public:
    explicit ResourceTestContent(const std::string& name)
    {
        m_root = std::filesystem::temp_directory_path() / ("poppet-res-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_root);
        m_content = m_root / "content";
        std::filesystem::create_directories(m_content);
    }
    ~ResourceTestContent() { std::filesystem::remove_all(m_root); }

    /// The package folder.
    const std::filesystem::path& content() const { return m_content; }
    /// The folder above it (for files that must lie outside the package).
    const std::filesystem::path& root() const { return m_root; }

    /// A w x h PNG whose pixel (x, y) is (x, y, 7, 255), so a test can tell which rectangle it reads.
    void Png(const std::filesystem::path& relative, int w, int h) const
    {
        const auto file = m_content / relative;
        std::filesystem::create_directories(file.parent_path());
        Texture t(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = t.pixels() + y * t.pitch() + x * 4;
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = 7;
                p[3] = 255;
            }
        ASSERT_EQ(IMG_SavePNG(t.surface(), file.c_str()), 0) << IMG_GetError();
    }
    void Text(const std::filesystem::path& relative, const std::string& text) const
    {
        ASSERT_TRUE(WriteFileAtomic(m_content / relative, text));
    }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_content;
};

} // namespace engine::test
