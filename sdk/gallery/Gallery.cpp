/*
 * Keeps one gallery per App in a slot and holds the name rules that implementations share.
 * Current() fills an empty slot with a DesktopGallery, Install() overwrites whatever is there, and
 * Find() only looks, so it can return null where Current() would create. The naming helpers depend
 * on nothing but their arguments: IsPathComponent decides whether a name is usable,
 * WithImageExtension completes it, and NumberedName works on the completed name.
 */
#include "sdk/gallery/Gallery.h"

#include "engine/core/App.h"
#include "sdk/gallery/DesktopGallery.h"

#include <algorithm>
#include <cassert>
#include <cctype>

namespace sdk::gallery {

namespace {

// The App's gallery. Destroyed with the App's slots, after the job runner has stopped.
struct GallerySlot {
    std::shared_ptr<Gallery> gallery;
};

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // Has to come first: for a text shorter than the suffix, the iterator computed below would
    // point before the start of the text.
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          // tolower accepts only unsigned char values and EOF, so a negative char
                          // from a non-ASCII name must be cast before the call.
                          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                      });
}

} // namespace

Gallery& Gallery::Current()
{
    engine::App& app = engine::App::Current();
    GallerySlot& slot = app.Slot<GallerySlot>();
    if (!slot.gallery) slot.gallery = std::make_shared<DesktopGallery>(app);
    return *slot.gallery;
}

Gallery* Gallery::Find()
{
    engine::App* app = engine::App::TryCurrent();
    GallerySlot* slot = app ? app->FindSlot<GallerySlot>() : nullptr;
    return slot ? slot->gallery.get() : nullptr;
}

void Gallery::Install(engine::App& app, std::shared_ptr<Gallery> gallery)
{
    assert(gallery && "Gallery::Install: no gallery given");
    app.Slot<GallerySlot>().gallery = std::move(gallery);
}

bool Gallery::IsPathComponent(std::string_view value, std::string& why)
{
    if (value.empty()) {
        why = "the name is empty";
        return false;
    }
    if (value.find('\0') != std::string_view::npos) {
        why = "the name holds a NUL character";
        return false;
    }
    if (value.find('/') != std::string_view::npos) {
        why = "the name holds a '/'";
        return false;
    }
    // "." and ".." name folders, and a leading dot hides the file from the player's picture viewer.
    if (value.front() == '.') {
        why = "the name starts with '.'";
        return false;
    }
    return true;
}

std::string Gallery::WithImageExtension(std::string_view fileName)
{
    std::string name(fileName);
    if (!EndsWithNoCase(name, ".png") && !IsJpegName(name)) name += ".png";
    return name;
}

std::string Gallery::NumberedName(std::string_view fileNameWithExtension, int n)
{
    // Only the last dot splits the name: "a.b.png" with n = 2 has the stem "a.b" and the extension
    // ".png", giving "a.b (2).png". A dot at index 0 counts as part of the stem.
    const size_t dot = fileNameWithExtension.rfind('.');
    // The extension rule always leaves one, but a stem-only name still numbers sensibly.
    const std::string_view stem = dot == std::string_view::npos || dot == 0 ? fileNameWithExtension
                                                                            : fileNameWithExtension.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos || dot == 0 ? std::string_view() : fileNameWithExtension.substr(dot);
    return std::string(stem) + " (" + std::to_string(n) + ")" + std::string(extension);
}

bool Gallery::IsJpegName(std::string_view fileName)
{
    return EndsWithNoCase(fileName, ".jpg") || EndsWithNoCase(fileName, ".jpeg");
}

} // namespace sdk::gallery
