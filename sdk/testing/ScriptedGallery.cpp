/*
 * Stands in for the photo gallery in tests: it keeps a list of save requests and answers them by
 * the current mode, without writing a file. SaveImageToGallery records a request first, then
 * refuses it, settles it through Succeed or Fail, or leaves it held for the test to settle. These
 * ways meet in Answer, which posts the completion to the dispatcher.
 */
#include "sdk/testing/ScriptedGallery.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/AppServices.h"

#include <cassert>

namespace sdk::gallery {

std::shared_ptr<ScriptedGallery> ScriptedGallery::Install(engine::App& app)
{
    auto gallery = std::make_shared<ScriptedGallery>(app.services().galleryFolder());
    Gallery::Install(app, gallery);
    return gallery;
}

ScriptedGallery::ScriptedGallery(std::filesystem::path picturesFolder) : m_folder(std::move(picturesFolder)) {}

void ScriptedGallery::SaveImageToGallery(engine::PicturePtr picture, std::string_view album, std::string_view fileName,
                                         GallerySaveCallback onComplete)
{
    Request request;
    request.album = std::string(album);
    request.fileName = std::string(fileName);
    // An album or name that the rules refuse leaves this path empty.
    request.path = GetSavePath(album, fileName);
    request.width = picture ? picture->width() : 0;
    request.height = picture ? picture->height() : 0;
    request.picture = std::move(picture);
    request.onComplete = std::move(onComplete);
    // The request is stored before it is checked, so a refused save shows up in requests() too.
    m_requests.push_back(std::move(request));
    Request& added = m_requests.back();

    std::string why;
    if (!added.picture || added.picture->empty()) why = "there is no picture";
    else if (!IsPathComponent(album, why)) why = "album: " + why;
    else if (!IsPathComponent(fileName, why)) why = "file name: " + why;
    if (!why.empty()) {
        engine::Log::Error("Gallery: refused to save \"{0}\" into the album \"{1}\": {2}", fileName, album, why);
        added.refused = true;
        GallerySaveResult refused;
        refused.error = why;
        Answer(added, refused);
        return;
    }
    // The new request is the last one, so its index is size() - 1: the third save is answered as
    // index 2.
    switch (m_mode) {
    case Mode::Succeed: Succeed(m_requests.size() - 1); break;
    case Mode::Fail: Fail(m_requests.size() - 1, m_reason); break;
    case Mode::Hold: break;
    }
}

std::filesystem::path ScriptedGallery::GetSavePath(std::string_view album, std::string_view fileName)
{
    std::string why;
    if (!IsPathComponent(album, why) || !IsPathComponent(fileName, why)) return {};
    return m_folder / std::string(album) / WithImageExtension(fileName);
}

void ScriptedGallery::Succeed(size_t index)
{
    // A request can be answered once only, because the first answer gives its completion away.
    assert(index < m_requests.size() && !m_requests[index].answered && "ScriptedGallery::Succeed: no such held request");
    GallerySaveResult result;
    result.success = true;
    result.path = m_requests[index].path;
    Answer(m_requests[index], result);
}

void ScriptedGallery::Fail(size_t index, std::string reason)
{
    assert(index < m_requests.size() && !m_requests[index].answered && "ScriptedGallery::Fail: no such held request");
    GallerySaveResult result;
    result.error = std::move(reason);
    Answer(m_requests[index], result);
}

size_t ScriptedGallery::heldCount() const
{
    size_t held = 0;
    for (const Request& r : m_requests)
        if (!r.answered) ++held;
    return held;
}

void ScriptedGallery::Answer(Request& request, GallerySaveResult result)
{
    // This is set at once although the completion runs later, so heldCount() drops before the
    // caller hears the outcome.
    request.answered = true;
    request.picture.reset();
    // The completion moves into the posted function and the result is copied, so neither depends
    // on the request any more. A moved-from std::function has unspecified content, hence the
    // explicit clearing below.
    engine::App::Current().dispatcher().Post([onComplete = std::move(request.onComplete), result] {
        if (onComplete) onComplete(result);
    });
    request.onComplete = {};
}

} // namespace sdk::gallery
