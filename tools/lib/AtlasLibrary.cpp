/*
 * Loads atlases together with their page images on first request and answers later requests from
 * memory. Find and HasAtlas both go through Load, which keeps either a complete atlas or nullopt
 * for a path. Failures are kept too, so a file that appears or changes after the first request
 * goes unnoticed by the same library object.
 */
#include "tools/lib/AtlasLibrary.h"

#include "tools/lib/PngFile.h"

namespace tools {

const AtlasLibrary::Loaded* AtlasLibrary::Load(const std::string& resourcePath, std::string* error)
{
    auto it = m_atlases.find(resourcePath);
    if (it == m_atlases.end()) {
        std::optional<Loaded> loaded;
        std::string why;
        const std::filesystem::path index = m_contentDir / (resourcePath + ".atlas.json");
        if (auto atlas = AtlasFile::Load(index, &why)) {
            Loaded l;
            l.index = std::move(*atlas);
            bool ok = true;
            for (const AtlasFile::Page& page : l.index.pages) {
                auto image = PngFile::Read(index.parent_path() / page.image);
                // One bad page rejects the whole atlas. Parse checked the sprite rectangles
                // against the sizes in the index, so the image must have exactly that size for
                // them to lie inside it.
                if (!image || image->Width() != page.width || image->Height() != page.height) {
                    why = "page " + page.image + " is missing or not the size its index says";
                    ok = false;
                    break;
                }
                l.pages.push_back(std::move(*image));
            }
            if (ok)
                loaded = std::move(l);
        } else {
            why = index.string() + ": " + why;
        }
        if (!loaded)
            m_errors[resourcePath] = why;
        it = m_atlases.emplace(resourcePath, std::move(loaded)).first;
    }
    // The reason was stored by the first attempt, so repeated requests report the same text
    // without touching the disk.
    if (!it->second && error)
        *error = m_errors[resourcePath];
    return it->second ? &*it->second : nullptr;
}

bool AtlasLibrary::HasAtlas(const std::string& resourcePath)
{
    return Load(resourcePath, nullptr) != nullptr;
}

std::optional<AtlasLibrary::SpriteRef> AtlasLibrary::Find(const std::string& resourcePath, const std::string& name,
                                                          std::string* error)
{
    const Loaded* atlas = Load(resourcePath, error);
    if (!atlas)
        return std::nullopt;
    const AtlasFile::Sprite* sprite = atlas->index.Find(name);
    if (!sprite) {
        if (error)
            *error = "no sprite '" + name + "' in " + resourcePath;
        return std::nullopt;
    }
    // Pages were loaded in index order, so the sprite's page number selects the matching image.
    // The pointer survives later loads because std::map does not move its elements on insertion.
    return SpriteRef{&atlas->pages[sprite->page], {sprite->x, sprite->y, sprite->w, sprite->h},
                     atlas->index.pixelsPerUnit};
}

} // namespace tools
