/*
 * Turns a UserData record into JSON text and back. Write streams the record through a JsonWriter;
 * Read parses the text into a tree and lets one Reader walk it from Root down to the Int, Float
 * and String leaves. A leaf assigns its field when the value fits and otherwise warns and leaves
 * the field alone, so defaults survive. A Path chained through the calls tells a warning where it
 * happened. Member names are spelled out on both sides, so a new field needs a line in its writing
 * function and one in its Reader method.
 */
#include "game/savedata/SaveDocument.h"

#include "game/savedata/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace game {

using nlohmann::json;

// ---- writing ----

namespace {

// Serves a doll's slots and the showroom's alike. The names must match those in Reader::Slot
// exactly: the Reader skips an unknown name without a warning, so a misspelling would lose the
// field silently.
void WriteSlot(JsonWriter& w, const EquipSlotSaveData& slot)
{
    w.BeginObject();
    w.Key("id"); w.Int(slot.id);
    w.Key("item_id"); w.Int(slot.item_id);
    w.Key("item_filename"); w.String(slot.item_filename);
    w.Key("color_hue"); w.Float(slot.color_hue);
    w.Key("color_sat"); w.Float(slot.color_sat);
    w.Key("color_val"); w.Float(slot.color_val);
    // Written only when set, so a slot without one keeps the document's bytes.
    if (slot.layer_nudge) {
        w.Key("layer_nudge"); w.Int(*slot.layer_nudge);
    }
    w.EndObject();
}

void WriteSlots(JsonWriter& w, const DecimalKeyMap<EquipSlotSaveData>& slots)
{
    w.BeginObject();
    for (const auto& [key, slot] : slots) {
        w.Key(key);
        WriteSlot(w, slot);
    }
    w.EndObject();
}

void WriteCharacter(JsonWriter& w, const CharacterData& doll)
{
    w.BeginObject();
    w.Key("id"); w.Int(doll.id);
    w.Key("displayName"); w.String(doll.displayName);
    w.Key("equipSlots"); WriteSlots(w, doll.equipSlots);
    w.EndObject();
}

void WritePlacement(JsonWriter& w, const ShowroomCharacterData& p)
{
    w.BeginObject();
    w.Key("characterDataId"); w.Int(p.characterDataId);
    w.Key("position_x"); w.Float(p.position_x);
    w.Key("position_y"); w.Float(p.position_y);
    w.Key("rotation"); w.Float(p.rotation);
    w.Key("scale"); w.Float(p.scale);
    w.Key("order_in_layer"); w.Int(p.order_in_layer);
    w.EndObject();
}

void WriteCounts(JsonWriter& w, const DecimalKeyMap<int32_t>& counts)
{
    w.BeginObject();
    for (const auto& [key, value] : counts) {
        w.Key(key);
        w.Int(value);
    }
    w.EndObject();
}

} // namespace

std::string SaveDocument::Write(const UserData& data)
{
    JsonWriter w;
    // About 120 bytes a slot, 60 a doll and 130 a placement: one allocation for most documents.
    size_t slots = data.showroomState.equipSlots.size();
    for (const auto& [key, doll] : data.characterSaves)
        if (doll) slots += doll->equipSlots.size();
    // The factors round the sizes above up. Two dolls with 10 slots each, 2 showroom slots, 1
    // placement, 5 owned items and no collection counts give 512 + 22 * 128 + 2 * 64 + 136 + 5 *
    // 12 = 3652 bytes.
    w.Reserve(512 + slots * 128 + data.characterSaves.size() * 64 + data.showroomState.charactersInScene.size() * 136 +
              (data.itemsOwned.size() + data.collectionUnlockCount.size()) * 12);
    w.BeginObject();
    w.Key("version"); w.String(data.version);
    w.Key("characterSaves");
    w.BeginObject();
    for (const auto& [key, doll] : data.characterSaves) {
        w.Key(key);
        // A null doll still gets a value, so that its key is not left without one. Characters
        // leaves such an entry out with a warning when the text is read.
        if (doll) WriteCharacter(w, *doll);
        else w.Null();
    }
    w.EndObject();
    w.Key("totalCharactersCreated"); w.Int(data.totalCharactersCreated);
    w.Key("showroomState");
    w.BeginObject();
    w.Key("charactersInScene");
    w.BeginArray();
    for (const auto& placement : data.showroomState.charactersInScene) {
        if (placement) WritePlacement(w, *placement);
        else w.Null();
    }
    w.EndArray();
    w.Key("equipSlots"); WriteSlots(w, data.showroomState.equipSlots);
    w.EndObject();
    w.Key("itemsOwned"); WriteCounts(w, data.itemsOwned);
    w.Key("collectionUnlockCount"); WriteCounts(w, data.collectionUnlockCount);
    w.EndObject();
    return w.Take();
}

// ---- reading ----

namespace {

/// Caps the warnings of one read: a document full of odd members is reported, not logged line by line.
constexpr size_t MAX_WARNINGS = 32;

/// Where a member sits in the document ("characterSaves.3.equipSlots.1.item_id"), as a chain of names on
/// the stack; turned into text only when a warning needs it.
struct Path {
    // Points into a caller's frame, and name views a key of the parsed tree, so a Path must not
    // outlive the call that made it.
    const Path* parent = nullptr;
    std::string_view name;
    long index = -1;   ///< an array element: [index] instead of a name

    // Recurses to the parent first, so the text runs from the outermost name inwards. An index
    // joins without a dot: showroomState, charactersInScene, element 2 and scale give
    // "showroomState.charactersInScene[2].scale".
    std::string Text() const
    {
        std::string out = parent ? parent->Text() : std::string();
        if (index >= 0) return out + "[" + std::to_string(index) + "]";
        if (!out.empty()) out += '.';
        out += name;
        return out;
    }
};

class Reader {
public:
    explicit Reader(std::vector<std::string>& warnings) : m_warnings(warnings) {}

    void Warn(const Path& at, std::string_view what)
    {
        // Goes on counting past the cap, because Counts relies on this number changing with each
        // warning. The list itself stops at 33 entries: 32 warnings and the closing line.
        ++m_count;
        if (m_warnings.size() < MAX_WARNINGS) {
            m_warnings.push_back(at.Text() + ": " + std::string(what));
        } else if (m_warnings.size() == MAX_WARNINGS) {
            m_warnings.push_back("more members did not fit their fields");
        }
    }

    void Int(const json& v, int32_t& field, const Path& at)
    {
        if (v.is_number_integer()) {
            // The parser stores non-negative integers as unsigned and negative ones as signed, and
            // each is compared in its own type. Taken as int64_t, 18446744073709551615 would turn
            // into -1 and pass the range check.
            if (v.is_number_unsigned()) {
                const auto u = v.get<uint64_t>();
                if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    field = static_cast<int32_t>(u);
                    return;
                }
            } else {
                const auto i = v.get<int64_t>();
                if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
                    field = static_cast<int32_t>(i);
                    return;
                }
            }
            Warn(at, "integer out of the 32-bit range; it keeps its default");
            return;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // A whole number written as a float is accepted: 12.0 gives 12, while 1.5 is refused.
            // The range is tested before the cast because converting a double that does not fit
            // int32_t is undefined behaviour.
            if (std::isfinite(d) && std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() &&
                d <= std::numeric_limits<int32_t>::max()) {
                field = static_cast<int32_t>(d);
                return;
            }
            Warn(at, "not a 32-bit integer; it keeps its default");
            return;
        }
        Warn(at, "not a number; it keeps its default");
    }

    void Float(const json& v, float& field, const Path& at)
    {
        if (!v.is_number()) {
            Warn(at, "not a number; it keeps its default");
            return;
        }
        // Narrowing can overflow although the double was finite: 1e39 becomes infinity in IEEE
        // arithmetic. The check after it keeps such a value out of the record.
        const float f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) {
            Warn(at, "number out of the float range; it keeps its default");
            return;
        }
        field = f;
    }

    void String(const json& v, std::optional<std::string>& field, const Path& at)
    {
        // Null is a value here and clears the field, whereas Int and Float treat null as a misfit
        // and warn.
        if (v.is_null()) field.reset();
        else if (v.is_string()) field = v.get<std::string>();
        else Warn(at, "not a string; it keeps its default");
    }

    /// A record or map member must be an object; null keeps the default silently.
    bool IsObject(const json& v, const Path& at)
    {
        if (v.is_object()) return true;
        if (!v.is_null()) Warn(at, "not an object; it keeps its default");
        return false;
    }

    /// -1 or +1; 0 and null mean none; anything else is ignored.
    void Nudge(const json& v, std::optional<int32_t>& field, const Path& at)
    {
        if (v.is_null()) return;
        // Starts at 0, which means none, so when Int refuses the member neither branch below runs
        // and no second warning follows. A 2 passes Int and gets the warning below.
        int32_t value = 0;
        Int(v, value, at);
        if (value == -1 || value == 1) field = value;
        else if (value != 0) Warn(at, "a layer nudge other than -1 or 1; the slot keeps its place");
    }

    // Expects an object, which Slots has checked. Unknown names fall through the chain without a
    // warning, and a member the document lacks leaves the new slot's default.
    void Slot(const json& v, EquipSlotSaveData& slot, const Path& path)
    {
        for (const auto& [name, member] : v.items()) {
            const Path at{&path, name};
            if (name == "id") Int(member, slot.id, at);
            else if (name == "item_id") Int(member, slot.item_id, at);
            else if (name == "item_filename") String(member, slot.item_filename, at);
            else if (name == "color_hue") Float(member, slot.color_hue, at);
            else if (name == "color_sat") Float(member, slot.color_sat, at);
            else if (name == "color_val") Float(member, slot.color_val, at);
            else if (name == "layer_nudge") Nudge(member, slot.layer_nudge, at);
        }
    }

    void Slots(const json& v, DecimalKeyMap<EquipSlotSaveData>& slots, const Path& path)
    {
        if (!IsObject(v, path)) return;
        // Entries gather in a separate map that replaces the target at the end, so the slots a new
        // record starts with do not mix with the document's. A showroom read with "equipSlots":{}
        // has no background slot, though a new ShowroomState has one.
        DecimalKeyMap<EquipSlotSaveData> read;
        for (const auto& [key, member] : v.items()) {
            const Path at{&path, key};
            if (!member.is_object()) {
                Warn(at, "not an object: the slot is left out");
                continue;
            }
            EquipSlotSaveData slot;
            Slot(member, slot, at);
            read.emplace(key, std::move(slot));
        }
        slots = std::move(read);
    }

    void Character(const json& v, CharacterData& doll, const Path& path)
    {
        for (const auto& [name, member] : v.items()) {
            const Path at{&path, name};
            if (name == "id") Int(member, doll.id, at);
            else if (name == "displayName") String(member, doll.displayName, at);
            else if (name == "equipSlots") Slots(member, doll.equipSlots, at);
        }
    }

    void Placement(const json& v, ShowroomCharacterData& p, const Path& path)
    {
        for (const auto& [name, member] : v.items()) {
            const Path at{&path, name};
            if (name == "characterDataId") Int(member, p.characterDataId, at);
            else if (name == "position_x") Float(member, p.position_x, at);
            else if (name == "position_y") Float(member, p.position_y, at);
            else if (name == "rotation") Float(member, p.rotation, at);
            else if (name == "scale") Float(member, p.scale, at);
            else if (name == "order_in_layer") Int(member, p.order_in_layer, at);
        }
    }

    void Placements(const json& v, std::vector<std::shared_ptr<ShowroomCharacterData>>& list, const Path& path)
    {
        if (!v.is_array()) {
            if (!v.is_null()) Warn(path, "not an array; it keeps its default");
            return;
        }
        std::vector<std::shared_ptr<ShowroomCharacterData>> read;
        read.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            // The index is the element's place in the document, not in the list built here. In
            // [null, {"scale":"x"}] the second element is reported as [1] though it becomes entry
            // 0.
            const Path at{&path, {}, static_cast<long>(i)};
            if (!v[i].is_object()) {
                Warn(at, "not an object: the placement is left out");
                continue;
            }
            auto placement = std::make_shared<ShowroomCharacterData>();
            Placement(v[i], *placement, at);
            read.push_back(std::move(placement));
        }
        list = std::move(read);
    }

    void Showroom(const json& v, ShowroomState& showroom, const Path& path)
    {
        for (const auto& [name, member] : v.items()) {
            const Path at{&path, name};
            if (name == "charactersInScene") Placements(member, showroom.charactersInScene, at);
            else if (name == "equipSlots") Slots(member, showroom.equipSlots, at);
        }
    }

    void Characters(const json& v, DecimalKeyMap<std::shared_ptr<CharacterData>>& dolls, const Path& path)
    {
        if (!IsObject(v, path)) return;
        DecimalKeyMap<std::shared_ptr<CharacterData>> read;
        for (const auto& [key, member] : v.items()) {
            const Path at{&path, key};
            if (!member.is_object()) {
                Warn(at, "not an object: the doll is left out");
                continue;
            }
            // Made after the object check, so a doll that was read is never a null pointer.
            auto doll = std::make_shared<CharacterData>();
            Character(member, *doll, at);
            read.emplace(key, std::move(doll));
        }
        dolls = std::move(read);
    }

    void Counts(const json& v, DecimalKeyMap<int32_t>& counts, const Path& path)
    {
        if (!IsObject(v, path)) return;
        DecimalKeyMap<int32_t> read;
        for (const auto& [key, member] : v.items()) {
            int32_t value = 0;
            // Int returns nothing, so a change in m_count shows that the value did not fit. Such
            // an entry is dropped instead of stored as 0, because User::HasItem asks only whether
            // the key exists: "71":"x" kept as 0 would make item 71 owned.
            const size_t before = m_count;
            Int(member, value, Path{&path, key});
            if (m_count == before) read.emplace(key, value);
        }
        counts = std::move(read);
    }

    void Root(const json& v, UserData& data)
    {
        for (const auto& [name, member] : v.items()) {
            const Path at{nullptr, name};
            if (name == "version") {
                String(member, data.version, at);
            } else if (name == "characterSaves") {
                Characters(member, data.characterSaves, at);
            } else if (name == "totalCharactersCreated") {
                Int(member, data.totalCharactersCreated, at);
            } else if (name == "showroomState") {
                if (!IsObject(member, at)) continue;
                // Starts from the constructor's defaults, so a showroomState without equipSlots
                // keeps the default background slot.
                ShowroomState showroom;
                Showroom(member, showroom, at);
                data.showroomState = std::move(showroom);
            } else if (name == "itemsOwned") {
                Counts(member, data.itemsOwned, at);
            } else if (name == "collectionUnlockCount") {
                Counts(member, data.collectionUnlockCount, at);
            }
        }
    }

private:
    std::vector<std::string>& m_warnings;
    size_t m_count = 0;
};

} // namespace

SaveDocument::ReadResult SaveDocument::Read(std::string_view text)
{
    ReadResult result;
    json root;
    try {
        // A number too large for a double, such as 1e999, raises out_of_range and not parse_error,
        // so the handler takes their common base json::exception. An empty text ends there too.
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        result.error = e.what();
        return result;
    }
    if (!root.is_object()) {
        result.error = std::string("the document is a JSON ") + root.type_name() + ", not an object";
        return result;
    }
    UserData data;
    // Writes its warnings straight into result. The record is moved in only after the walk, so
    // data stays empty on both error returns above.
    Reader reader(result.warnings);
    reader.Root(root, data);
    result.data = std::move(data);
    return result;
}

std::optional<std::string> SaveDocument::CheckRoundTrip(const uint8_t* bytes, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    const ReadResult first = Read(text);
    // Unreadable bytes are an accepted outcome as long as Read gave a reason, so the check ends
    // here without a complaint.
    if (!first.data) {
        if (first.error.empty()) return std::string("an unreadable document gave no reason");
        return std::nullopt;
    }
    const std::string written = Write(*first.data);
    const ReadResult second = Read(written);
    if (!second.data) return "the written document does not read: " + second.error + "\n" + written;
    // Warnings of the first read are allowed, since the input may be odd. A warning here means
    // that Write produced a member which Read refuses.
    if (!second.warnings.empty()) return "the written document reads with warnings: " + second.warnings.front();
    if (!(*second.data == *first.data)) return "the written document reads to another record:\n" + written;
    // Equal records do not prove equal texts, as 0.0 and -0.0 compare equal, so the texts are
    // compared as well.
    const std::string rewritten = Write(*second.data);
    if (rewritten != written) return "writing the record again gives another text:\n" + written + "\n" + rewritten;
    return std::nullopt;
}

} // namespace game
