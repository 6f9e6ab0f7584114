#pragma once
#include "sdk/gallery/Gallery.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine { class App; }

namespace sdk::gallery {

/// The gallery on a desktop: each album is a folder of the user's pictures folder, each picture a PNG (or
/// JPEG, by its name) file in it.
///
/// The pictures folder is `xdg-user-dir PICTURES` when that prints an absolute folder other than the home
/// folder (xdg-user-dir answers the home folder when none is configured), else ~/Pictures; a run with
/// --data-dir uses <data dir>/gallery instead (AppServices::galleryFolder). The lookup runs the program
/// directly, without a shell, once per run, on the job runner's worker.
///
/// A save encodes and writes on the App's job runner, so the frame that asks never waits for it: the
/// picture goes to a hidden temporary file in the album folder (created exclusively), is flushed to disk,
/// and is then renamed to its name without replacing anything (RENAME_NOREPLACE, else a hard link), trying
/// " (2)", " (3)", ... up to MAX_CLASH_NUMBER on a clash; the folder is synced last. A crash at any moment
/// leaves either no picture or a complete one, plus at worst a hidden ".poppet-<pid>-<n>.part" file that
/// the next run's first save into that album removes.
class DesktopGallery final : public Gallery, public std::enable_shared_from_this<DesktopGallery> {
public:
    /// The highest number tried on a name clash before the save fails.
    static constexpr int MAX_CLASH_NUMBER = 9999;
    /// JPEG quality for ".jpg" / ".jpeg" names (0..100).
    static constexpr int JPEG_QUALITY = 92;

    /// Takes the pictures folder from `app`'s services when the run has a data folder.
    explicit DesktopGallery(engine::App& app);
    /// Saves under `picturesFolder` instead (tests of the folder rules).
    explicit DesktopGallery(std::filesystem::path picturesFolder);

    void SaveImageToGallery(engine::PicturePtr picture, std::string_view album, std::string_view fileName,
                            GallerySaveCallback onComplete) override;
    std::filesystem::path GetSavePath(std::string_view album, std::string_view fileName) override;

    /// The folder albums are made in (looked up on first use). Any thread.
    const std::filesystem::path& PicturesFolder();

    /// `xdg-user-dir PICTURES` run without a shell (through PATH), when it prints an absolute folder that is
    /// not `home`; else `home`/Pictures. Waits at most LOOKUP_TIMEOUT_MS for the answer. Any thread.
    static std::filesystem::path LookUpUserPicturesFolder(const std::filesystem::path& home);
    static constexpr int LOOKUP_TIMEOUT_MS = 2000;

    /// Writes `bytes` as a new file named `fileName` (or its first free numbered variant) in `folder`, as
    /// described above. The final path, or nullopt with the reason in `error`. Any thread.
    static std::optional<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                                             std::string_view fileName, std::string_view bytes,
                                                             std::string& error);

private:
    GallerySaveResult SaveOnWorker(const engine::Picture& picture, const std::string& album, const std::string& fileName);
    void RemoveStalePartsOnce(const std::filesystem::path& albumFolder);

    std::filesystem::path m_folder;   // written once under m_folderOnce
    bool m_folderFixed = false;
    std::once_flag m_folderOnce;
    std::mutex m_mutex;                                  // guards m_cleanedAlbums (worker threads)
    std::set<std::filesystem::path> m_cleanedAlbums;
};

} // namespace sdk::gallery
