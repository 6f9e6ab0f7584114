#pragma once
// What the preference-file fuzz target checks, shared with its corpus replay test
// (tests/engine/prefs/PreferenceFuzzCorpusTest.cpp).
#include "engine/core/AtomicFile.h"
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fuzz {

/// Reads any bytes as "prefs.json" text (PreferenceStore::Deserialize): a refused text leaves the state as
/// it was; an accepted one serialises to a text that is accepted again and serialises to the same text
/// (Serialize writes every key with its type and its exact value, so equal texts are equal states).
/// Returns a description of the first broken promise, or nothing. In memory only: touches no file.
inline std::optional<std::string> CheckPreferenceText(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);

    // One key of each type already held, so "untouched" can be told from "emptied".
    PreferenceStore store{std::filesystem::path()};
    store.SetInt("held.int", 7);
    store.SetFloat("held.float", 0.25f);
    store.SetString("held.string", "kept");
    const std::string before = store.Serialize();
    if (!store.Deserialize(text)) {
        if (store.Serialize() != before) return std::string("a refused text changed the state");
        return std::nullopt;
    }

    const std::string written = store.Serialize();
    PreferenceStore again{std::filesystem::path()};
    if (!again.Deserialize(written)) return "the serialised state is refused:\n" + written;
    const std::string rewritten = again.Serialize();
    if (rewritten != written) return "the serialised state reads back as another state:\n" + written + "\n" + rewritten;
    return std::nullopt;
}

/// An empty folder of this process for one prefs.json at a time: in /dev/shm where there is one (Save
/// syncs the disk twice, which a RAM disk makes cheap), removed with its files when the process ends.
inline const std::filesystem::path& ScratchPreferenceFolder()
{
    struct Folder {
        std::filesystem::path path;
        Folder()
        {
            std::error_code ec;
            const std::filesystem::path shm("/dev/shm");
            const std::filesystem::path base =
                std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path(ec);
            path = base / ("poppet-fuzz-prefs-" + std::to_string(::getpid()));
        }
        ~Folder()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

/// Puts any bytes on disk as "prefs.json" and starts a store from it, as the game does at launch: a file
/// Deserialize accepts is read as that state and left in place; any other file is kept aside byte for byte
/// as "prefs.json.broken-1" (the player's data is never thrown away). Whatever the store started with then
/// survives a Save and a restart unchanged. Returns the first broken promise, or nothing.
inline std::optional<std::string> CheckPreferenceFile(const uint8_t* bytes, size_t size)
{
    namespace fs = std::filesystem;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const fs::path& folder = ScratchPreferenceFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const fs::path file = folder / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) return std::string("the scratch file could not be written (not a finding)");
    }

    PreferenceStore store(file);
    PreferenceStore parsed{fs::path()};
    if (parsed.Deserialize(text)) {
        if (store.Serialize() != parsed.Serialize()) return std::string("a good file starts the store in another state");
        if (!fs::exists(file, ec)) return std::string("a good file was moved away");
    } else {
        if (fs::exists(file, ec)) return std::string("an unreadable file is still read as the preference file");
        const std::optional<std::string> aside = ReadFileToString(folder / "prefs.json.broken-1");
        if (!aside || *aside != text) return std::string("an unreadable file was not kept aside as it was");
    }

    const std::string state = store.Serialize();
    if (!store.Save()) return std::string("the store could not save what it started with");
    PreferenceStore restarted(file);
    if (restarted.Serialize() != state) return "the saved state reads back as another after a restart:\n" + state;
    return std::nullopt;
}

} // namespace engine::fuzz
