// Reading the save document: the matching rules, members that do not fit, and round trips of records whose
// texts hold everything a player can type.
#include "game/savedata/SaveDocument.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Reads text that must parse with no warning. Both expectations are non-fatal, so after a failure
// the caller goes on with a new UserData instead of dereferencing an empty result, and the message
// carries the read error or the first warning.
UserData ReadOk(std::string_view text)
{
    SaveDocument::ReadResult read = SaveDocument::Read(text);
    EXPECT_TRUE(read.data) << read.error;
    EXPECT_TRUE(read.warnings.empty()) << (read.warnings.empty() ? "" : read.warnings.front());
    return read.data ? std::move(*read.data) : UserData();
}

TEST(SaveDocument, UnknownMembersAreSkippedAndMissingOnesKeepNewValues)
{
    // Unknown members sit at two depths, "future" in the document and "mood" in the doll. ReadOk
    // also fails on a warning, so skipping them has to be silent.
    const UserData data = ReadOk(
        R"({"future":{"deep":[1,2,{"x":null}]},"totalCharactersCreated":5,"characterSaves":{"5":{"id":5,"mood":"happy"}}})");
    EXPECT_FALSE(data.version);
    EXPECT_EQ(data.totalCharactersCreated, 5);
    // Fatal, because at("5") below throws when the key is missing.
    ASSERT_EQ(data.characterSaves.count("5"), 1u);
    const CharacterData& doll = *data.characterSaves.at("5");
    EXPECT_EQ(doll.id, 5);
    EXPECT_FALSE(doll.displayName);
    // No equipSlots member: the new doll's body slot stays.
    EXPECT_EQ(doll.equipSlots.size(), 1u);
    EXPECT_EQ(doll.equipSlots.at("1").item_id, 1);
    // No showroomState member: the new showroom with its default background.
    EXPECT_EQ(data.showroomState.equipSlots.at("50").item_id, 217);
}

TEST(SaveDocument, MapsAndListsReplaceTheNewRecordsOnes)
{
    // A member that is present replaces the default map as a whole instead of being merged into
    // it. So slot 20 ends up alone in the doll, and the empty equipSlots object clears the
    // showroom's default background, which a missing member would have kept.
    const UserData data = ReadOk(R"({"characterSaves":{"0":{"id":0,"equipSlots":{"20":{"id":20,"item_id":140}}}},)"
                                 R"("showroomState":{"equipSlots":{},"charactersInScene":[{"characterDataId":0}]}})");
    const CharacterData& doll = *data.characterSaves.at("0");
    EXPECT_EQ(doll.equipSlots.size(), 1u);   // exactly the document's slots: no body slot added
    EXPECT_EQ(doll.equipSlots.at("20").item_id, 140);
    EXPECT_FALSE(doll.equipSlots.at("20").item_filename);
    EXPECT_TRUE(data.showroomState.equipSlots.empty());
    ASSERT_EQ(data.showroomState.charactersInScene.size(), 1u);
    EXPECT_EQ(data.showroomState.charactersInScene[0]->scale, 1.0f);   // missing member: a new placement's 1
}

TEST(SaveDocument, MembersThatDoNotFitKeepTheirDefaultsWithAWarning)
{
    // The warning field holds the start of the expected text: the dotted path to the member, with
    // list positions in brackets, then the beginning of the reason.
    struct Case { const char* why; const char* text; const char* warning; };
    // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits. That equals the default,
    // so only the warning tells a refused value from a truncated one. 1e39 is a valid double but
    // lies above the largest float, about 3.4e38.
    const Case cases[] = {
        {"text for a number", R"({"totalCharactersCreated":"7"})", "totalCharactersCreated: not a number"},
        {"beyond 32 bits", R"({"totalCharactersCreated":4294967296})", "totalCharactersCreated: integer out of"},
        {"a fraction for an integer", R"({"totalCharactersCreated":1.5})", "totalCharactersCreated: not a 32-bit"},
        {"a number for a string", R"({"version":2})", "version: not a string"},
        {"beyond the float range", R"({"characterSaves":{"0":{"equipSlots":{"1":{"color_hue":1e39}}}}})",
         "characterSaves.0.equipSlots.1.color_hue: number out of the float range"},
        {"a doll that is no object", R"({"characterSaves":{"3":[]}})", "characterSaves.3: not an object"},
        {"a placement that is no object", R"({"showroomState":{"charactersInScene":[7]}})",
         "showroomState.charactersInScene[0]: not an object"},
        {"a count that is no number", R"({"itemsOwned":{"5":true}})", "itemsOwned.5: not a number"},
    };
    for (const auto& c : cases) {
        SaveDocument::ReadResult read = SaveDocument::Read(c.text);
        // A member that does not fit costs the document one warning but does not make the read
        // fail.
        ASSERT_TRUE(read.data) << c.why;
        ASSERT_EQ(read.warnings.size(), 1u) << c.why;
        // rfind with position 0 matches only at the start of the warning, so the path has to come
        // first.
        EXPECT_EQ(read.warnings[0].rfind(c.warning, 0), 0u) << c.why << ": " << read.warnings[0];
        const UserData fresh;
        EXPECT_EQ(read.data->totalCharactersCreated, 0) << c.why;
        // A doll, placement or count of the wrong type gets no entry at all, not one filled with
        // defaults. The same checks run for every case, whichever member it damages.
        EXPECT_TRUE(read.data->characterSaves.count("3") == 0) << c.why;
        EXPECT_TRUE(read.data->itemsOwned.empty()) << c.why;
        EXPECT_EQ(read.data->showroomState.charactersInScene.size(), 0u) << c.why;
    }
    // Whole numbers written as floats still read.
    EXPECT_EQ(ReadOk(R"({"totalCharactersCreated":3.0})").totalCharactersCreated, 3);
}

TEST(SaveDocument, OnlyAJsonObjectIsADocument)
{
    // Covers empty and blank text, cut or malformed JSON, valid JSON whose root is not an object,
    // text after the root, and a string with the byte 0xFF, which cannot occur in UTF-8. Each must
    // give no data and a reason, unlike a single bad member, which gives data and a warning.
    for (const char* text : {"", "   ", "{", "{\"a\":1,}", "[]", "null", "42", "\"USER_DATA\"", "{\"a\":1} trailing",
                             "{\"version\":\"\xff\"}"}) {
        SaveDocument::ReadResult read = SaveDocument::Read(text);
        EXPECT_FALSE(read.data) << text;
        EXPECT_FALSE(read.error.empty()) << text;
    }
}

TEST(SaveDocument, NamesWithEveryKindOfCharacterRoundTrip)
{
    UserData data;
    data.version = "2";
    // The nul is appended as a one-character string because a std::string built from a literal
    // stops at the first nul. The third name mixes UTF-8 sequences of two, three and four bytes.
    const std::string names[] = {
        "quote \" and backslash \\",
        std::string("controls \b\t\n\f\r \x01\x1f\x7f and a nul ") + std::string(1, '\0') + " inside",
        "caf\xc3\xa9 \xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\x98\x80",
        "",
    };
    int id = 0;
    for (const std::string& name : names) {
        auto doll = std::make_shared<CharacterData>(id);
        doll->displayName = name;
        EquipSlotSaveData& hat = doll->GetEquipSlot(CosmeticCategories::hat);
        hat.item_id = 100 + id;
        hat.item_filename = name;
        hat.SetColor({0.8f, 0.2f, 0.4f, 1.0f});
        data.characterSaves[DecimalKey(id)] = doll;
        ++id;
    }
    // The loop used ids 0 to 3, so this doll is number 4, the one whose null name is looked for in
    // the text below.
    data.characterSaves[DecimalKey(id)] = std::make_shared<CharacterData>(id);   // displayName null
    auto placement = std::make_shared<ShowroomCharacterData>(1);
    // Values such as 3.1f and 0.7f have no exact binary form, so the round trip holds only if
    // numbers are written with enough digits to give the same float back.
    placement->SetPosition({-1.25f, 3.1f});
    placement->rotation = 33.3f;
    placement->scale = 0.7f;
    placement->order_in_layer = 4;
    data.showroomState.charactersInScene.push_back(placement);
    data.itemsOwned["101"] = 1;
    data.collectionUnlockCount["3"] = 2;

    const std::string text = SaveDocument::Write(data);
    EXPECT_NE(text.find(R"("displayName":"quote \" and backslash \\")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("displayName":"caf\u00E9 \u6F22\u5B57 \uD83D\uDE00")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(\b\t\n\f\r \u0001\u001F\u007F and a nul \u0000 inside)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("4":{"id":4,"displayName":null,)"), std::string::npos) << text;

    const UserData back = ReadOk(text);
    EXPECT_TRUE(back == data);
    // Writing the record that was read back must give the same bytes, so repeated loading and
    // saving does not drift.
    EXPECT_EQ(SaveDocument::Write(back), text);
}

TEST(SaveDocument, MapsAreWrittenInNumericKeyOrder)
{
    UserData data;
    // Inserted out of order on purpose. Plain text order would give 0 1 10 11 2 3.
    for (int id : {10, 2, 1, 0, 11, 3}) data.characterSaves[DecimalKey(id)] = std::make_shared<CharacterData>(id);
    std::string order;
    for (const auto& [key, doll] : data.characterSaves) order += key + " ";
    EXPECT_EQ(order, "0 1 2 3 10 11 ");
    const std::string text = SaveDocument::Write(data);
    EXPECT_LT(text.find(R"("3":{)"), text.find(R"("10":{)"));
}

TEST(DecimalKeyLess, OrdersNumbersByValueThenOtherTexts)
{
    const DecimalKeyLess less;
    struct Case { const char* a; const char* b; bool aFirst; };
    // "007" and "7" have the same value but are tested both ways round: one must come first, or a
    // map would treat them as one key. "5" against itself is false, as a strict ordering requires.
    // The 20- and 21-digit numbers do not fit in 64 bits, so the comparison cannot rest on
    // converting to such an integer.
    const Case cases[] = {
        {"2", "10", true},   {"10", "2", false}, {"-3", "0", true},  {"-10", "-3", true},
        {"99", "abc", true}, {"abc", "abd", true}, {"7", "007", false}, {"007", "7", true},
        {"-0", "0", true},   {"5", "5", false},
        {"99999999999999999999", "100000000000000000000", true},
    };
    for (const auto& c : cases) EXPECT_EQ(less(c.a, c.b), c.aFirst) << c.a << " < " << c.b;
}

} // namespace
} // namespace game
