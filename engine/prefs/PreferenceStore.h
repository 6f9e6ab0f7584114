#pragma once
#include "engine/core/Signal.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Integers, floats and strings by key, as a phone's key-value store keeps them. Held in memory; written
/// to `<private folder>/prefs.json` only by Save() (and by App at a clean quit and when focus is lost).
///
/// File: {"version":1,"ints":{...},"floats":{...},"strings":{...}}, written atomically (WriteFileAtomic); the
/// previous good file is kept as "prefs.json.bak" before each replace. At start an unreadable or torn
/// "prefs.json" is kept aside as "prefs.json.broken-<n>", an error is logged, and the store starts from the
/// backup (or from what it could read, or empty): the last good copy is never thrown away. A readable file
/// with some entries of the wrong type (a text among the floats) keeps every other entry: only the odd ones
/// are left out, each with a warning, and the file is kept aside the same way. A file larger than
/// MAX_FILE_BYTES is kept aside unread, and the store never writes one that large (Save reports false).
/// Reading a key as another type than it was stored answers the default; a key holds one type at a time
/// (the last Set wins). Floats keep their exact bits through a file (non-finite ones are written as the
/// strings "NaN", "Infinity", "-Infinity"). Keys and strings are kept as valid UTF-8: invalid bytes are
/// replaced by U+FFFD when set (with a warning), so the file always holds exactly what the store holds.
/// Save costs two fsyncs (the backup is a hard link), about a millisecond on a desktop disk; a Save with
/// nothing changed on disk writes nothing. Main thread only.
class PreferenceStore {
public:
    /// The largest preference file read or written: 16 MiB. The save document of 1,000 fully dressed dolls
    /// takes about 3 MiB of it; reading a file costs some ten times its size in memory while it is parsed.
    static constexpr uint64_t MAX_FILE_BYTES = 16ull << 20;

    /// Loads the file if it exists. An empty path keeps everything in memory (Save then reports false).
    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every key now. Returns whether the file on disk now holds exactly this state.
    bool Save();
    /// Told after every Save of a store with a file, with its result, whoever called it (the game, or App
    /// at a clean quit and when focus is lost): the one place a failed write can be noticed.
    Signal<bool> onSaved;
    /// True when something changed since the last successful Save.
    bool dirty() const { return m_dirty; }
    const std::filesystem::path& file() const { return m_file; }

    /// The file's text for a state (also used by benchmarks and the fuzz target).
    std::string Serialize() const;
    /// Replaces the state with a parsed file; false (state untouched) when the text is not a valid file.
    bool Deserialize(std::string_view text);

private:
    using Value = std::variant<int, float, std::string>;
    bool Write();
    std::filesystem::path m_file;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
};

} // namespace engine
