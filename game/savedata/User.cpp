/*
 * Keeps one UserData in a slot of the running App and gives access to its dolls, placements, owned
 * items and collection counts. Calls reach the record through Loaded, which runs Load on first
 * use; Load parses the stored text and sets a document that did not read whole aside before a new
 * one can replace it. Creating or deleting a doll and raising a collection count save at once.
 * Changes to placements and owned items stay in memory until the caller runs Save, which writes
 * the whole record again.
 */
#include "game/savedata/User.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/catalogue/Const.h"
#include "game/catalogue/CosmeticItemData.h"
#include "game/savedata/SaveDocument.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace game {

namespace {

/// Per-run state of User (a slot of the running App).
struct UserState {
    bool loaded = false;
    UserData data;
};

UserState& State() { return engine::App::Current().Slot<UserState>(); }

UserData& Loaded()
{
    UserState& state = State();
    if (!state.loaded) User::Load();
    return state.data;
}

/// "<private folder>/user_data.broken-<n>.json" with the first n from 1 that names no file yet.
std::filesystem::path FreeBackupPath(const std::filesystem::path& folder)
{
    // The error_code overload of exists reports a failure without throwing. With files 1 and 2
    // present the result ends in "broken-3.json", so earlier backups are not overwritten.
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = folder / ("user_data.broken-" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

/// Keeps a stored document that could not be read whole where a person can find it, before anything
/// replaces it. Returns where, for the log line: " and in <file>", or nothing when the file could not be written.
std::string KeepBrokenDocument(const std::string& text)
{
    engine::App& app = engine::App::Current();
    // The preference holds just the latest such text, as each call replaces it, while the numbered
    // files add up.
    app.prefs().SetString(User::PREF_USER_DATA_BROKEN, text);
    const std::filesystem::path file = FreeBackupPath(app.services().privateFolder());
    return engine::WriteFileAtomic(file, text) ? " and in " + file.string() : std::string();
}

bool IsPlaced(const UserData& d, int32_t id)
{
    const auto& placements = d.showroomState.charactersInScene;
    return std::any_of(placements.begin(), placements.end(),
                       [id](const auto& p) { return p && p->characterDataId == id; });
}

// Placements count as well as saved dolls: with doll 3 deleted but still on the stage, 3 is taken,
// and a new doll given that id would appear in the old one's place.
bool IsTaken(const UserData& d, int32_t id)
{
    return d.characterSaves.count(DecimalKey(id)) != 0 || IsPlaced(d, id);
}

} // namespace

UserData& User::data() { return Loaded(); }

void User::Load()
{
    UserState& state = State();
    if (state.loaded) return;
    // Must be set before the Save calls below. Save goes through Loaded, which would call Load
    // again and recurse without end while this is false.
    state.loaded = true;

    engine::PreferenceStore& prefs = engine::App::Current().prefs();
    const std::string text = prefs.GetString(PREF_USER_DATA, "");
    if (text.empty()) {
        state.data = UserData();
        Save();
        return;
    }
    SaveDocument::ReadResult read = SaveDocument::Read(text);
    for (const std::string& warning : read.warnings) engine::Log::Warning("Save data: {0}", warning);
    if (read.data) {
        // A member that did not fit kept its default, and the next save would write that default over it
        // (a list of dolls where a map belongs loses every doll): the text is kept first.
        if (!read.warnings.empty())
            engine::Log::Error("Some of the save data does not fit its fields; its text is kept under \"{0}\"{1}, "
                               "and what did fit is used",
                               PREF_USER_DATA_BROKEN, KeepBrokenDocument(text));
        // Nothing is saved on this path, so the stored document stays as it is until the next
        // Save.
        state.data = std::move(*read.data);
        return;
    }
    // KeepBrokenDocument runs as an argument of this log call, so the text is copied before the
    // Save below replaces the stored document.
    engine::Log::Error("The save data cannot be read ({0}); its text is kept under \"{1}\"{2}, and a new record "
                       "is started",
                       read.error, PREF_USER_DATA_BROKEN, KeepBrokenDocument(text));
    state.data = UserData();
    Save();
}

bool User::Save()
{
    UserData& d = Loaded();
    d.version = std::to_string(Const::BUILD_VERSION_CODE);
    engine::PreferenceStore& prefs = engine::App::Current().prefs();
    prefs.SetString(PREF_USER_DATA, SaveDocument::Write(d));
    const bool saved = prefs.Save();
    if (!saved) engine::Log::Error("The save data could not be written to disk");
    return saved;
}

std::string User::DataToString() { return SaveDocument::Write(Loaded()); }

std::shared_ptr<CharacterData> User::CreateCharacter()
{
    UserData& d = Loaded();
    // With the counter at 4, doll 4 saved and a deleted doll 5 still placed, the loop steps over 4
    // and 5 and gives 6. The counter then stays on the id just given, and the next call steps past
    // it while it is taken.
    while (IsTaken(d, d.totalCharactersCreated)) {
        if (d.totalCharactersCreated == std::numeric_limits<int32_t>::max()) {
            // Only a hand-edited document gets here: look for the lowest free id instead of overflowing.
            engine::Log::Error("The doll id counter is exhausted; looking for a free id from 0");
            d.totalCharactersCreated = 0;
            while (IsTaken(d, d.totalCharactersCreated)) ++d.totalCharactersCreated;
            break;
        }
        ++d.totalCharactersCreated;
    }
    const int32_t id = d.totalCharactersCreated;
    auto doll = std::make_shared<CharacterData>(id);
    d.characterSaves[DecimalKey(id)] = doll;
    Save();
    return doll;
}

bool User::DeleteCharacter(int32_t id)
{
    UserData& d = Loaded();
    auto it = d.characterSaves.find(DecimalKey(id));
    if (it == d.characterSaves.end()) {
        engine::Log::Error("Character id {0} not found. Delete failed.", id);
        return false;
    }
    d.characterSaves.erase(it);
    Save();
    return true;
}

std::shared_ptr<CharacterData> User::GetCharacter(int32_t id)
{
    UserData& d = Loaded();
    auto it = d.characterSaves.find(DecimalKey(id));
    // An entry holding a null doll is treated like a missing one, whereas DeleteCharacter finds it
    // by its key and removes it.
    if (it == d.characterSaves.end() || !it->second) {
        engine::Log::Error("Character {0} does not exist", id);
        return nullptr;
    }
    return it->second;
}

std::shared_ptr<ShowroomCharacterData> User::AddShowroomCharacter(int32_t charID)
{
    auto& placements = Loaded().showroomState.charactersInScene;
    auto placement = std::make_shared<ShowroomCharacterData>(charID);
    placement->order_in_layer = static_cast<int32_t>(placements.size());
    placements.push_back(placement);
    return placement;
}

void User::DeleteShowroomCharacter(int32_t charID)
{
    auto& placements = Loaded().showroomState.charactersInScene;
    // Going from the end means an erase shifts only entries already checked. The test comes before
    // the decrement, so the unsigned i ends the loop at 0 without wrapping into an index. Null
    // entries are removed along the way.
    for (size_t i = placements.size(); i-- > 0;)
        if (!placements[i] || placements[i]->characterDataId == charID) placements.erase(placements.begin() + i);
}

void User::ResetShowroomData() { Loaded().showroomState.charactersInScene.clear(); }

bool User::HasItem(const CosmeticItemData& itemData)
{
    if (itemData.IsFreeItem()) return true;
    // Only the key's presence counts; the stored number is not looked at.
    return Loaded().itemsOwned.count(DecimalKey(itemData.id)) != 0;
}

void User::GiveItem(int32_t id) { Loaded().itemsOwned.try_emplace(DecimalKey(id), 1); }

int32_t User::GetCollectionUnlockCount(int32_t collectionID)
{
    auto [it, added] = Loaded().collectionUnlockCount.try_emplace(DecimalKey(collectionID), 0);
    return it->second;
}

int32_t User::AddCollectionUnlockCount(int32_t collectionID)
{
    auto [it, added] = Loaded().collectionUnlockCount.try_emplace(DecimalKey(collectionID), 0);
    // At the largest int32_t the count stays put instead of overflowing, and the same number is
    // returned again.
    if (it->second < std::numeric_limits<int32_t>::max()) ++it->second;
    const int32_t count = it->second;
    Save();
    return count;
}

} // namespace game
