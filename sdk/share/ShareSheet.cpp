/*
 * Keeps one share sheet per App in a slot and builds the file addresses that the implementations
 * report or open. Current() puts a DesktopShareSheet into an empty slot, Install() replaces the
 * content, and Find() never creates anything.
 */
#include "sdk/share/ShareSheet.h"

#include "engine/core/App.h"
#include "sdk/share/DesktopShareSheet.h"

#include <cassert>

namespace sdk::share {

namespace {

struct ShareSheetSlot {
    std::shared_ptr<ShareSheet> sheet;
};

bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

} // namespace

ShareSheet& ShareSheet::Current()
{
    engine::App& app = engine::App::Current();
    ShareSheetSlot& slot = app.Slot<ShareSheetSlot>();
    if (!slot.sheet) slot.sheet = std::make_shared<DesktopShareSheet>();
    return *slot.sheet;
}

ShareSheet* ShareSheet::Find()
{
    engine::App* app = engine::App::TryCurrent();
    ShareSheetSlot* slot = app ? app->FindSlot<ShareSheetSlot>() : nullptr;
    return slot ? slot->sheet.get() : nullptr;
}

void ShareSheet::Install(engine::App& app, std::shared_ptr<ShareSheet> sheet)
{
    assert(sheet && "ShareSheet::Install: no share sheet given");
    app.Slot<ShareSheetSlot>().sheet = std::move(sheet);
}

std::string ShareSheet::FileUrl(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If the absolute path cannot be worked out, the path is encoded as it was given.
    if (ec) absolute = path;
    const std::string text = absolute.lexically_normal().string();
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The worst case is three characters for each byte, so the loop never has to reallocate.
    url.reserve(url.size() + text.size() * 3);
    // Reading the bytes as unsigned keeps c >> 4 within 0 to 15, the range of HEX. A space (0x20)
    // becomes "%20", and a two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            url.push_back(static_cast<char>(c));
        } else {
            url.push_back('%');
            url.push_back(HEX[c >> 4]);
            url.push_back(HEX[c & 0x0F]);
        }
    }
    return url;
}

} // namespace sdk::share
