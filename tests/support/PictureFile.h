#pragma once
// Reading back a picture file the game wrote, as the tests of the gallery, the share sheet and the screenshot
// screen compare it with what was captured.
#include "engine/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace engine::test {

/// Decodes a picture file (any format SDL_image reads) into RGB, top row first; null when it is not a
/// picture.
inline PicturePtr DecodePicture(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return nullptr;
    auto picture = std::make_shared<Picture>(rgb->w, rgb->h);
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(picture->data() + y * picture->pitch(), static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch,
                    static_cast<size_t>(picture->pitch()));
    SDL_FreeSurface(rgb);
    return picture;
}

} // namespace engine::test
