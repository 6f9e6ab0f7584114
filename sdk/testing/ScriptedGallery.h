#pragma once
#include "sdk/gallery/Gallery.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine { class App; }

namespace sdk::gallery {

/// The gallery's scriptable test double. It records every save and answers as the test says: every save
/// succeeds (the default), fails with a reason, or is held until the test answers it (a slow gallery). It
/// writes no file; the path it reports is GetSavePath's, under <data dir>/gallery (or the folder given).
/// Refused names are refused exactly as the desktop gallery refuses them.
///
///     auto gallery = ScriptedGallery::Install(t.app());
///     gallery->HoldAll();
///     ... tap save ...
///     gallery->Succeed(0);              // answered on the next frame
///
/// Answers reach the completion on the frame after they were given (through the dispatcher), like the real
/// gallery's. A request lets go of its picture once it has been answered. Main thread.
class ScriptedGallery final : public Gallery {
public:
    enum class Mode { Succeed, Fail, Hold };

    struct Request {
        std::string album;
        std::string fileName;   ///< as given (without the extension rule)
        std::filesystem::path path;   ///< GetSavePath(album, fileName)
        int width = 0;
        int height = 0;
        engine::PicturePtr picture;   ///< held until answered
        bool answered = false;
        bool refused = false;         ///< the name rules refused it (answered at once)
        GallerySaveCallback onComplete;
    };

    /// Makes a double and installs it as `app`'s gallery.
    static std::shared_ptr<ScriptedGallery> Install(engine::App& app);
    explicit ScriptedGallery(std::filesystem::path picturesFolder);

    void SaveImageToGallery(engine::PicturePtr picture, std::string_view album, std::string_view fileName,
                            GallerySaveCallback onComplete) override;
    std::filesystem::path GetSavePath(std::string_view album, std::string_view fileName) override;

    /// How saves made from now on are answered.
    void SucceedAll() { m_mode = Mode::Succeed; }
    void FailAll(std::string reason) { m_mode = Mode::Fail; m_reason = std::move(reason); }
    void HoldAll() { m_mode = Mode::Hold; }

    /// Answers a held request (by index in requests()): success with its path, or failure with `reason`.
    /// Asserts on an index out of range or an answered request.
    void Succeed(size_t index);
    void Fail(size_t index, std::string reason);

    const std::vector<Request>& requests() const { return m_requests; }
    /// Requests not answered yet.
    size_t heldCount() const;

private:
    void Answer(Request& request, GallerySaveResult result);

    std::filesystem::path m_folder;
    Mode m_mode = Mode::Succeed;
    std::string m_reason;
    std::vector<Request> m_requests;
};

} // namespace sdk::gallery
