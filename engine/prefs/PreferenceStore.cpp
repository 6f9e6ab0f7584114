#include "engine/prefs/PreferenceStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <vector>

#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int FILE_VERSION = 1;
constexpr const char* SECTION_INTS = "ints";
constexpr const char* SECTION_FLOATS = "floats";
constexpr const char* SECTION_STRINGS = "strings";
// JSON has no text for these, so non-finite floats are stored as strings in the floats section.
constexpr const char* TEXT_NAN = "NaN";
constexpr const char* TEXT_INF = "Infinity";
constexpr const char* TEXT_NEG_INF = "-Infinity";

using ValueMap = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

std::string CleanText(std::string_view text, std::string_view what)
{
    bool changed = false;
    // The store keeps only valid UTF-8, so what Save writes is exactly what is held (JSON cannot carry other
    // bytes).
    std::string clean = utf8::Sanitize(text, &changed);
    if (changed) Log::Warning("Preference {0} is not valid UTF-8 text; invalid bytes were replaced", what);
    return clean;
}

bool ReadFloat(const json& v, float& out)
{
    if (v.is_number()) {
        const double d = v.get<double>();
        // A finite double outside float range is not a float this store wrote.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == TEXT_NAN) { out = std::numeric_limits<float>::quiet_NaN(); return true; }
        if (s == TEXT_INF) { out = std::numeric_limits<float>::infinity(); return true; }
        if (s == TEXT_NEG_INF) { out = -std::numeric_limits<float>::infinity(); return true; }
    }
    return false;
}

bool ReadInt(const json& v, int& out)
{
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

// Reading of a whole file. A text that is not a JSON object of this store's version is refused (false): a
// torn or foreign file must not be mistaken for a good one. Inside a good file, with `skipped` given, an
// entry whose value does not fit its section (or a section that is not an object) is left out and named in
// `skipped`, so one odd entry costs only itself; without `skipped` any such entry refuses the whole text.
bool ParseFile(std::string_view text, ValueMap& out, std::vector<std::string>* skipped = nullptr)
{
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<int64_t>() < FILE_VERSION) return false;

    ValueMap values;
    auto section = [&](const char* name, auto&& read) {
        auto it = doc.find(name);
        if (it == doc.end()) return true;
        if (!it->is_object()) {
            if (!skipped) return false;
            skipped->push_back(std::string(name) + " (not an object)");
            return true;
        }
        for (auto& [key, value] : it->items()) {
            if (read(key, value)) continue;
            if (!skipped) return false;
            skipped->push_back(std::string(name) + "." + key + " = " + value.dump(-1, ' ', false, json::error_handler_t::replace));
        }
        return true;
    };
    const bool ok =
        section(SECTION_INTS, [&](const std::string& key, const json& v) {
            int i = 0;
            if (!ReadInt(v, i)) return false;
            values[key] = i;
            return true;
        }) &&
        section(SECTION_FLOATS, [&](const std::string& key, const json& v) {
            float f = 0;
            if (!ReadFloat(v, f)) return false;
            values[key] = f;
            return true;
        }) &&
        section(SECTION_STRINGS, [&](const std::string& key, const json& v) {
            if (!v.is_string()) return false;
            values[key] = v.get<std::string>();
            return true;
        });
    if (!ok) return false;
    out = std::move(values);
    return true;
}

// Reads what a torn file still holds: every value that was followed by a ',' or the section's '}' (so a
// number cut short is not taken for a smaller one). Values of the wrong type are skipped.
class SalvageReader final : public nlohmann::json_sax<json> {
public:
    explicit SalvageReader(ValueMap& out) : m_out(out) {}

    bool null() override { return Value(json()); }
    bool boolean(bool) override { return Value(json()); }
    bool number_integer(number_integer_t v) override { return Value(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Value(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Value(json(v)); }
    bool string(string_t& v) override { return Value(json(v)); }
    bool binary(binary_t&) override { return Value(json()); }
    bool start_object(std::size_t) override
    {
        Commit();
        if (m_depth == 1) m_section = m_key;
        ++m_depth;
        return true;
    }
    bool key(string_t& k) override
    {
        Commit();
        m_key = k;
        return true;
    }
    bool end_object() override
    {
        Commit();
        --m_depth;
        if (m_depth == 1) m_section.clear();
        return true;
    }
    bool start_array(std::size_t) override
    {
        Commit();
        ++m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        m_pending.reset();   // cut short: not trusted
        return false;
    }

private:
    bool Value(json v)
    {
        Commit();
        if (m_depth == 2 && !m_section.empty()) m_pending = PendingValue{m_section, m_key, std::move(v)};
        return true;
    }
    void Commit()
    {
        if (!m_pending) return;
        const auto& [section, key, v] = *m_pending;
        if (section == SECTION_INTS) {
            int i = 0;
            if (ReadInt(v, i)) m_out[key] = i;
        } else if (section == SECTION_FLOATS) {
            float f = 0;
            if (ReadFloat(v, f)) m_out[key] = f;
        } else if (section == SECTION_STRINGS) {
            if (v.is_string()) m_out[key] = v.get<std::string>();
        }
        m_pending.reset();
    }

    struct PendingValue {
        std::string section;
        std::string key;
        json value;
    };
    ValueMap& m_out;
    int m_depth = 0;
    std::string m_section;
    std::string m_key;
    std::optional<PendingValue> m_pending;
};

ValueMap Salvage(std::string_view text)
{
    ValueMap out;
    SalvageReader reader(out);
    json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, /*strict=*/true);
    return out;
}

fs::path BackupPath(const fs::path& file) { return fs::path(file.string() + ".bak"); }

// Makes the current file the backup. A hard link costs no copy and no fsync of its own: the new main file
// is a new inode (renamed in), so the link keeps the old bytes, and the folder sync that ends the main
// write makes the link durable too. File systems without links get an atomic copy.
bool KeepAsBackup(const fs::path& file, const std::string& currentBytes)
{
    const fs::path backup = BackupPath(file);
    const fs::path link = backup.parent_path() /
                          ("." + backup.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-link");
    ::unlink(link.c_str());
    if (::link(file.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), backup.c_str()) == 0) return true;
        ::unlink(link.c_str());
    }
    return WriteFileAtomic(backup, currentBytes);
}

// "prefs.json.broken-<n>" with the first n not in use, so earlier broken files are kept too.
fs::path FreeBrokenPath(const fs::path& file)
{
    for (int n = 1;; ++n) {
        fs::path candidate(file.string() + ".broken-" + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

} // namespace

PreferenceStore::PreferenceStore(fs::path file) : m_file(std::move(file))
{
    if (m_file.empty()) return;
    RemoveStaleAtomicTemps(m_file);
    RemoveStaleAtomicTemps(BackupPath(m_file));

    std::error_code ec;
    const fs::path backup = BackupPath(m_file);
    // Every way out of this block but a clean read moves the file aside: never delete what might be the
    // player's data, and never read it again as the preference file.
    auto keepAside = [&](const std::string& why) {
        const fs::path aside = FreeBrokenPath(m_file);
        fs::rename(m_file, aside, ec);
        if (ec)
            Log::Error("Preference file {0} {1} and could not be kept aside: {2}", m_file.string(), why, ec.message());
        else
            Log::Error("Preference file {0} {1}; kept it as {2}", m_file.string(), why, aside.filename().string());
    };
    std::optional<std::string> torn;
    LimitedRead main = ReadFileLimited(m_file, MAX_FILE_BYTES);
    if (main.status == LimitedRead::Status::Read) {
        std::vector<std::string> skipped;
        if (ParseFile(main.text, m_values, &skipped)) {
            if (skipped.empty()) return;
            // A good file with a few odd entries: its other entries are the newest state there is (the
            // backup is older), so they are kept; the file goes aside so the odd entries can be looked at.
            for (const std::string& entry : skipped)
                Log::Warning("Preference {0} does not fit its type; it is left out", entry);
            keepAside("holds entries of the wrong type");
            m_dirty = true;
            return;
        }
        keepAside("is unreadable or torn");
        torn = std::move(main.text);
    } else if (main.status == LimitedRead::Status::TooLarge) {
        keepAside(fmt::format("is {0} bytes, more than the {1} a preference file may hold, and was not read",
                              main.size, MAX_FILE_BYTES));
    } else if (main.status == LimitedRead::Status::Failed) {
        keepAside("is unreadable or torn");
        torn = std::string();
    }

    const LimitedRead previous = ReadFileLimited(backup, MAX_FILE_BYTES);
    if (previous.status == LimitedRead::Status::Read && ParseFile(previous.text, m_values)) {
        Log::Warning("Preferences restored from {0}", backup.filename().string());
        m_dirty = true;   // the main file does not hold this state until the next Save
        return;
    }
    if (previous.status == LimitedRead::Status::TooLarge)
        Log::Error("Preference backup {0} is {1} bytes, more than the {2} a preference file may hold; it is not read",
                   backup.filename().string(), previous.size, MAX_FILE_BYTES);
    else if (previous.status != LimitedRead::Status::Missing)
        Log::Error("Preference backup {0} is unreadable too", backup.filename().string());

    if (torn && !torn->empty()) {
        m_values = Salvage(*torn);
        if (!m_values.empty()) {
            Log::Warning("Recovered {0} preferences from the torn file", m_values.size());
            m_dirty = true;
        }
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    m_values.insert_or_assign(CleanText(key, "key"), value);
    m_dirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    m_values.insert_or_assign(CleanText(key, "key"), value);
    m_dirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    std::string k = CleanText(key, "key");
    m_values.insert_or_assign(k, CleanText(value, k));
    m_dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void PreferenceStore::DeleteAll()
{
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

std::string PreferenceStore::Serialize() const
{
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, value] : m_values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // A float widened to double is exact, and the double's shortest text reads back to the same
            // double: the value survives the round trip bit for bit.
            if (std::isnan(*f)) floats[key] = TEXT_NAN;
            else if (std::isinf(*f)) floats[key] = *f > 0 ? TEXT_INF : TEXT_NEG_INF;
            else floats[key] = static_cast<double>(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    json doc = json::object();
    doc["version"] = FILE_VERSION;
    doc[SECTION_INTS] = std::move(ints);
    doc[SECTION_FLOATS] = std::move(floats);
    doc[SECTION_STRINGS] = std::move(strings);
    // Text is kept valid UTF-8 by the setters; `replace` only guards against a throw.
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

bool PreferenceStore::Deserialize(std::string_view text)
{
    ValueMap parsed;
    if (!ParseFile(text, parsed)) return false;
    m_values = std::move(parsed);
    m_dirty = true;
    return true;
}

bool PreferenceStore::Save()
{
    if (m_file.empty()) return false;
    const bool saved = Write();
    onSaved.Raise(saved);
    return saved;
}

bool PreferenceStore::Write()
{
    const std::string text = Serialize();
    // A file the next start would refuse is not written: the state stays in memory and the good file on disk.
    if (text.size() > MAX_FILE_BYTES) {
        Log::Error("The preferences take {0} bytes, more than the {1} a preference file may hold; they are not written",
                   text.size(), MAX_FILE_BYTES);
        return false;
    }

    // Keep the file being replaced as the backup, but only a good one: a backup is never overwritten
    // with something unreadable.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(m_file, ec))) {
        const LimitedRead current = ReadFileLimited(m_file, MAX_FILE_BYTES);
        const bool read = current.status == LimitedRead::Status::Read;
        if (read && current.text == text) {
            m_dirty = false;   // already on disk
            return true;
        }
        ValueMap scratch;
        if (read && ParseFile(current.text, scratch)) {
            if (!KeepAsBackup(m_file, current.text))
                Log::Warning("Could not keep the preference backup {0}", BackupPath(m_file).filename().string());
        } else {
            Log::Warning("Preference file {0} changed into something unreadable; it is not kept as the backup",
                         m_file.string());
        }
    }

    if (!WriteFileAtomic(m_file, text)) return false;
    m_dirty = false;
    return true;
}

} // namespace engine
