#pragma once
// What the preference-file fuzz target checks, shared with its corpus replay test
// (tests/engine/prefs/PreferenceFuzzCorpusTest.cpp).
#include "engine/prefs/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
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

} // namespace engine::fuzz
