/*
 * Drives a preference store through real files in a scratch directory: one store sets and saves
 * values, and a second store built on the same path reads them back, so persistence is checked
 * through the disk. Damaged, oversized or missing main files are set up before the constructor
 * runs, because loading, falling back to prefs.json.bak and setting a bad file aside as
 * prefs.json.broken-N all happen there. A captured log runs beside each test, and the exact
 * messages are part of what is checked. Cases about parsing or memory alone use a store with an
 * empty path.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Fixtures are copied from here into the scratch directory and not opened in place, since a store
// moves aside or rewrites the file it is given.
const fs::path DATA = fs::path(POPPET_TEST_DATA_DIR) / "prefs";

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Many tests provoke errors on purpose; stderr stays quiet while the capture sink still
        // receives the lines.
        Log::SetStderrEnabled(false);
        Log::AddSink(capture);
        // The process id and the test name together keep tests that run in parallel processes out
        // of each other's files.
        dir = fs::temp_directory_path() / ("poppet-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a directory of the same name, and a prefs.json in it
        // would be loaded as if the test had written it.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override
    {
        // The sink list and the stderr switch belong to the process, not to the fixture, so they
        // are undone here or they would carry over into the next test.
        Log::RemoveSink(capture);
        Log::SetStderrEnabled(true);
        fs::remove_all(dir);
    }
    void Place(const fs::path& fixture, const fs::path& as) { fs::copy_file(fixture, as, fs::copy_options::overwrite_existing); }

    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    fs::path dir, file;
};

// Compares floats by representation, because == calls 0.0f and -0.0f equal although their bits are
// 0x00000000 and 0x80000000. memcpy reads the bits without breaking the aliasing rules.
uint32_t Bits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

} // namespace

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndAFreshStoreBitForBit)
{
    struct FloatCase { const char* key; float value; };
    // Values that a careless text format loses: one third can need nine significant digits to come
    // back exactly, a denormal may be flushed to zero, and JSON has no literal for infinity.
    const FloatCase floats[] = {
        {"a tenth (not exact in binary)", 0.1f},
        {"one third", 1.0f / 3.0f},
        {"negative zero", -0.0f},
        {"largest float", std::numeric_limits<float>::max()},
        {"smallest normal", std::numeric_limits<float>::min()},
        {"a denormal", std::numeric_limits<float>::denorm_min()},
        {"integral value", 2.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"volume", 0.7529412f},
    };
    struct IntCase { const char* key; int value; };
    const IntCase ints[] = {{"zero", 0}, {"minus one", -1}, {"int max", std::numeric_limits<int>::max()},
                            {"int min", std::numeric_limits<int>::min()}};
    struct StringCase { const char* key; std::string value; };
    // The last value is built with an explicit length of 17 because a constructor taking only the
    // pointer would stop at the NUL, after 13 bytes.
    const StringCase strings[] = {
        {"empty", ""},
        {"json inside", R"({"version":"2","characters":{"1":{"name":"Al \"B\""}}})"},
        {"accents and emoji", "Poupée \xF0\x9F\x8E\x80"},
        {"control characters and a NUL", std::string("line\nnext\ttab\0end", 17)},
    };
    {
        // The inner scope destroys the writing store first, so what is read below can come only
        // from the file.
        PreferenceStore store(file);
        for (auto& c : floats) store.SetFloat(c.key, c.value);
        for (auto& c : ints) store.SetInt(c.key, c.value);
        for (auto& c : strings) store.SetString(c.key, c.value);
        // Kept out of the table, which is compared by bits: a NaN has many bit patterns, and the
        // check below asks only that the value is still one.
        store.SetFloat("not a number", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    PreferenceStore store(file);
    // The defaults 99 and "default" are not among the stored values, so a lost key cannot pass by
    // accident.
    for (auto& c : floats) EXPECT_EQ(Bits(store.GetFloat(c.key, 99.0f)), Bits(c.value)) << c.key;
    for (auto& c : ints) EXPECT_EQ(store.GetInt(c.key, 99), c.value) << c.key;
    for (auto& c : strings) EXPECT_EQ(store.GetString(c.key, "default"), c.value) << c.key;
    EXPECT_TRUE(std::isnan(store.GetFloat("not a number")));
    EXPECT_FALSE(store.dirty()) << "a store just read from its file has nothing to save";
    EXPECT_TRUE(capture->Lines().empty());
}

TEST_F(PreferenceStoreTest, DefaultsForMissingKeysAndForOtherTypes)
{
    PreferenceStore store(file);
    store.SetInt("OPEN_COUNT", 3);
    store.SetString("GameDatabaseVersion", "1.0.0");
    store.SetFloat("BGM_VOLUME", 0.5f);
    struct Case { const char* why; bool ok; };
    // The answers are computed while the table is built, before OPEN_COUNT changes type below.
    // Each default differs from what a conversion would give: reading the int 3 as a float would
    // be 3.0, not 1.5, and 0.5 as an int would be 0, not 4.
    const Case cases[] = {
        {"missing int answers its default", store.GetInt("HasReviewed", 7) == 7},
        {"missing int default is 0", store.GetInt("HasReviewed") == 0},
        {"an int read as a float answers the default", store.GetFloat("OPEN_COUNT", 1.5f) == 1.5f},
        {"an int read as a string answers the default", store.GetString("OPEN_COUNT", "x") == "x"},
        {"a string read as an int answers the default", store.GetInt("GameDatabaseVersion", -1) == -1},
        {"a float read as an int answers the default", store.GetInt("BGM_VOLUME", 4) == 4},
        {"a missing string is empty by default", store.GetString("USER_DATA").empty()},
        {"HasKey sees any type", store.HasKey("BGM_VOLUME") && !store.HasKey("USER_DATA")},
    };
    for (auto& c : cases) EXPECT_TRUE(c.ok) << c.why;

    store.SetString("OPEN_COUNT", "now a string");   // a key has one type at a time: the last set wins
    // The default -5 rather than the earlier 3 shows that setting the string removed the int entry
    // instead of leaving both.
    EXPECT_EQ(store.GetInt("OPEN_COUNT", -5), -5);
    EXPECT_EQ(store.GetString("OPEN_COUNT"), "now a string");
}

TEST_F(PreferenceStoreTest, DeleteAndDirtyTracking)
{
    PreferenceStore store(file);
    EXPECT_FALSE(store.dirty());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("missing");
    EXPECT_FALSE(store.dirty()) << "deleting nothing changes nothing";
    store.DeleteKey("a");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
    // The file still holds "b" at this point, so the reread store proves that the cleared state
    // was written out and not just dropped from memory.
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    PreferenceStore reread(file);
    EXPECT_FALSE(reread.HasKey("b"));
    EXPECT_FALSE(reread.dirty());
}

TEST_F(PreferenceStoreTest, EachSaveKeepsThePreviousGoodFileAsTheBackup)
{
    // Traced by value: the first save writes 1 and leaves no backup, the second writes 2 and
    // leaves the file with 1 as the backup, and the third finds nothing dirty.
    PreferenceStore store(file);
    store.SetInt("OPEN_COUNT", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.bak")) << "there was nothing to back up";
    const auto first = ReadFileToString(file);
    store.SetInt("OPEN_COUNT", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileToString(dir / "prefs.json.bak"), first);
    // Saving an unchanged state rewrites nothing, so the backup stays one step behind.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileToString(dir / "prefs.json.bak"), first);
    EXPECT_EQ(PreferenceStore(file).GetInt("OPEN_COUNT"), 2);
}

TEST_F(PreferenceStoreTest, SaveReportsFailureAndStaysDirty)
{
    // An ordinary file in the folder's place makes the save fail for every user, whereas a
    // permission bit would not stop a test run as root.
    ASSERT_TRUE(WriteFileAtomic(dir / "blocker", "a file where a folder should be"));
    PreferenceStore store(dir / "blocker" / "prefs.json");
    store.SetInt("OPEN_COUNT", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.dirty()) << "the state is still unsaved";
    EXPECT_FALSE(capture->Lines().empty());

    // Braces are needed: with parentheses, fs::path() would be read as a parameter and the line
    // would declare a function.
    PreferenceStore memoryOnly{fs::path()};
    memoryOnly.SetInt("a", 1);
    EXPECT_FALSE(memoryOnly.Save()) << "a store without a file cannot save";
    EXPECT_EQ(memoryOnly.GetInt("a"), 1);
}

// The fixture was cut in the middle of the save document's string.
TEST_F(PreferenceStoreTest, TornFileIsKeptAsideAndWhatItHoldsIsRecovered)
{
    Place(DATA / "prefs_torn_mid_string.json", file);
    // Read before the store exists, because its constructor moves the file away.
    const auto tornBytes = ReadFileToString(file);
    PreferenceStore store(file);

    EXPECT_TRUE(capture->Has(LogLevel::Error, "Preference file " + file.string() +
                                                  " is unreadable or torn; kept it as prefs.json.broken-1"));
    EXPECT_EQ(ReadFileToString(dir / "prefs.json.broken-1"), tornBytes) << "the torn file is kept byte for byte";
    // The torn file is moved, not copied, so until the next save there is no main file at all.
    EXPECT_FALSE(fs::exists(file));
    // Every value that was whole is back; the cut one is not.
    EXPECT_EQ(store.GetInt("OPEN_COUNT"), 12);
    EXPECT_EQ(store.GetInt("HasAcceptedPolicy"), 1);
    EXPECT_EQ(store.GetFloat("BGM_VOLUME"), 0.75f);
    EXPECT_EQ(store.GetFloat("SFX_VOLUME"), 0.5f);
    EXPECT_EQ(store.GetString("GameDatabaseVersion"), "1.0.0");
    EXPECT_FALSE(store.HasKey("USER_DATA"));
    EXPECT_TRUE(store.dirty()) << "the recovered state is not on disk yet";

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("OPEN_COUNT"), 12);
    EXPECT_TRUE(fs::exists(dir / "prefs.json.broken-1")) << "saving never deletes the kept file";
}

TEST_F(PreferenceStoreTest, NumberCutShortIsNotTakenForASmallerOne)
{
    Place(DATA / "prefs_torn_mid_number.json", file);
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("HasReviewed"), 1);
    // A string cut short lacks its closing quote, but a number cut after its first digit still
    // reads as a number. Accepting it would turn 12 into 1, so the entry is dropped and GetInt
    // falls back to its default.
    EXPECT_FALSE(store.HasKey("OPEN_COUNT")) << "\"1\" may be the start of 12";
}

TEST_F(PreferenceStoreTest, TornFileWithAGoodBackupStartsFromTheBackup)
{
    Place(DATA / "prefs_torn_mid_string.json", file);
    Place(DATA / "prefs_good_backup.json", dir / "prefs.json.bak");
    PreferenceStore store(file);
    // The backup holds 3, 0.25 and "0.9.0" where the torn file holds 12, 0.75 and "1.0.0", so each
    // value tells which file it came from.
    EXPECT_EQ(store.GetInt("OPEN_COUNT"), 3);
    EXPECT_EQ(store.GetFloat("BGM_VOLUME"), 0.25f);
    EXPECT_EQ(store.GetString("GameDatabaseVersion"), "0.9.0");
    EXPECT_FALSE(store.HasKey("HasAcceptedPolicy")) << "the backup is taken whole, not mixed with the torn file";
    EXPECT_TRUE(capture->Has(LogLevel::Warning, "Preferences restored from prefs.json.bak"));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.broken-1"));

    // The next save does not replace the good backup (there is no good main file to keep).
    const auto backup = ReadFileToString(dir / "prefs.json.bak");
    store.SetInt("OPEN_COUNT", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFileToString(dir / "prefs.json.bak"), backup);
}

TEST_F(PreferenceStoreTest, MissingMainFileWithABackupStartsFromTheBackup)
{
    Place(DATA / "prefs_good_backup.json", dir / "prefs.json.bak");
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("OPEN_COUNT"), 3);
    // The restored state exists only in the backup and in memory. Were the store clean, Save would
    // write nothing and the main file would stay missing.
    EXPECT_TRUE(store.dirty());
}

TEST_F(PreferenceStoreTest, EveryBrokenFileIsKeptUnderItsOwnNumber)
{
    // Nothing is saved in the loop, so every pass starts with a broken main file and no backup.
    // The kept files pile up: the second pass finds broken-1 taken and uses broken-2.
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(WriteFileAtomic(file, "not json " + std::to_string(run)));
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("anything"));
        EXPECT_EQ(ReadFileToString(dir / ("prefs.json.broken-" + std::to_string(run))), "not json " + std::to_string(run));
    }
}

TEST_F(PreferenceStoreTest, DeserializeRejectsWhatIsNotAPreferenceFile)
{
    // Deserialize is all or nothing, unlike loading from a file, which salvages whole entries. The
    // "cut short" text is refused here although its kind of damage is recoverable there.
    struct Case { const char* why; const char* text; };
    // The range cases sit just past what the type can hold or far beyond it: 3000000000 is above
    // the int maximum 2147483647, and 1e300 is above the float maximum of about 3.4e38.
    const Case cases[] = {
        {"empty text", ""},
        {"not JSON", "hello"},
        {"a JSON array", "[1,2]"},
        {"no version", R"({"ints":{"a":1}})"},
        {"version is text", R"({"version":"1","ints":{}})"},
        {"a section that is not an object", R"({"version":1,"ints":[1]})"},
        {"a float in the ints", R"({"version":1,"ints":{"a":1.5}})"},
        {"an int out of range", R"({"version":1,"ints":{"a":3000000000}})"},
        {"a string in the floats", R"({"version":1,"floats":{"a":"fast"}})"},
        {"a double beyond float range", R"({"version":1,"floats":{"a":1e300}})"},
        {"a number in the strings", R"({"version":1,"strings":{"a":1}})"},
        {"trailing garbage", R"({"version":1}x)"},
        {"cut short", R"({"version":1,"ints":{"a":1)"},
    };
    PreferenceStore store{fs::path()};
    // A marker that each rejected text must leave in place; a parser that cleared the state before
    // checking its input would lose it.
    store.SetInt("kept", 5);
    for (auto& c : cases) {
        EXPECT_FALSE(store.Deserialize(c.text)) << c.why;
        EXPECT_EQ(store.GetInt("kept"), 5) << c.why << ": the state must be untouched";
    }
    // The ints section is absent, which is allowed. Success replaces the whole state instead of
    // merging into it, so the marker disappears.
    EXPECT_TRUE(store.Deserialize(R"({"version":1,"floats":{"v":2},"strings":{"s":"x"}})"));
    EXPECT_EQ(store.GetFloat("v"), 2.0f) << "an integral number is a valid float";
    EXPECT_FALSE(store.HasKey("kept"));
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsReplacedSoTheFileHoldsWhatTheStoreHolds)
{
    PreferenceStore store(file);
    // The literal is split because a hex escape takes every hex digit that follows, and "\xFFc"
    // would be one oversized escape. The single bad byte becomes the three bytes of U+FFFD, so 4
    // bytes grow to 6, already when set and not first at saving.
    store.SetString("name", "ab\xFF" "c");
    EXPECT_EQ(store.GetString("name"), "ab\xEF\xBF\xBD" "c");
    EXPECT_TRUE(capture->CountContaining("not valid UTF-8") > 0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetString("name"), store.GetString("name"));
}

TEST_F(PreferenceStoreTest, StaleTemporaryFilesAreCleanedUpAtStart)
{
    // A process id that cannot be running (beyond the kernel's maximum) stands for a killed writer.
    ASSERT_TRUE(WriteFileAtomic(dir / ".prefs.json.tmp-99999999-3", "half"));
    PreferenceStore store(file);
    // The constructor does the sweep, even though there is no prefs.json to load.
    EXPECT_FALSE(fs::exists(dir / ".prefs.json.tmp-99999999-3"));
}

// One odd entry in an otherwise good file: the newest state is the file's, so it is kept but for that entry,
// and the backup (an older state) is not taken instead.
TEST_F(PreferenceStoreTest, AnEntryOfTheWrongTypeCostsOnlyItself)
{
    // `leftOut` is the key that must be missing afterwards, and `named` is the section, key and
    // raw value as the warning has to print them.
    struct Case { const char* why; const char* text; const char* leftOut; const char* named; };
    const Case cases[] = {
        {"a float written as text", R"({"version":1,"ints":{"OPEN_COUNT":9},"floats":{"BGM_VOLUME":"0.5","SFX_VOLUME":0.5},"strings":{"S":"x"}})",
         "BGM_VOLUME", "floats.BGM_VOLUME = \"0.5\""},
        {"an int written as a word", R"({"version":1,"ints":{"OPEN_COUNT":"seven","HasReviewed":1},"floats":{"SFX_VOLUME":0.5},"strings":{"S":"x"}})",
         "OPEN_COUNT", "ints.OPEN_COUNT = \"seven\""},
        {"an int out of range", R"({"version":1,"ints":{"OPEN_COUNT":3000000000,"HasReviewed":1},"floats":{"SFX_VOLUME":0.5},"strings":{"S":"x"}})",
         "OPEN_COUNT", "ints.OPEN_COUNT = 3000000000"},
        {"a number among the strings", R"({"version":1,"ints":{"HasReviewed":1},"floats":{"SFX_VOLUME":0.5},"strings":{"S":"x","USER_DATA":5}})",
         "USER_DATA", "strings.USER_DATA = 5"},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so each case rebuilds the directory and clears the
        // log itself. Otherwise the second case would find broken-1 taken and the first case's
        // messages still there.
        fs::remove_all(dir);
        fs::create_directories(dir);
        capture->Clear();
        ASSERT_TRUE(WriteFileAtomic(file, c.text)) << c.why;
        Place(DATA / "prefs_good_backup.json", dir / "prefs.json.bak");
        {
            PreferenceStore store(file);
            EXPECT_FALSE(store.HasKey(c.leftOut)) << c.why;
            EXPECT_EQ(store.GetFloat("SFX_VOLUME"), 0.5f) << c.why << ": the file's other entries are kept";
            EXPECT_EQ(store.GetString("S"), "x") << c.why;
            // This key is in the backup but in none of the case texts, so finding it would mean
            // that the two files were merged.
            EXPECT_FALSE(store.HasKey("GameDatabaseVersion")) << c.why << ": the older backup is not mixed in";
            EXPECT_TRUE(capture->Has(LogLevel::Warning, std::string("Preference ") + c.named +
                                                            " does not fit its type; it is left out"))
                << c.why << ": the left-out entry is named";
            EXPECT_TRUE(capture->Has(LogLevel::Error, "Preference file " + file.string() +
                                                          " holds entries of the wrong type; kept it as prefs.json.broken-1"))
                << c.why;
            EXPECT_EQ(ReadFileToString(dir / "prefs.json.broken-1"), c.text) << c.why << ": kept byte for byte";
            EXPECT_TRUE(store.dirty()) << c.why;
            ASSERT_TRUE(store.Save()) << c.why;
        }
        EXPECT_EQ(PreferenceStore(file).GetFloat("SFX_VOLUME"), 0.5f) << c.why << ": the kept entries last";
    }
}

TEST_F(PreferenceStoreTest, AFileAboveTheCapIsKeptAsideUnreadAndNoneIsWritten)
{
    // Sparse: 512 MiB of nothing on disk, which a whole read would bring into memory.
    ASSERT_TRUE(WriteFileAtomic(file, "{\"version\":1,\"ints\":{\"OPEN_COUNT\":1}}"));
    // Growing the file appends zeros after the JSON; the size alone, 536870912 bytes, must lead to
    // its being set aside.
    fs::resize_file(file, 512ull << 20);
    Place(DATA / "prefs_good_backup.json", dir / "prefs.json.bak");
    PreferenceStore store(file);
    EXPECT_TRUE(capture->Has(LogLevel::Error, "Preference file " + file.string() + " is " + std::to_string(512ull << 20) +
                                                  " bytes, more than the " + std::to_string(PreferenceStore::MAX_FILE_BYTES) +
                                                  " a preference file may hold, and was not read; kept it as prefs.json.broken-1"));
    EXPECT_EQ(fs::file_size(dir / "prefs.json.broken-1"), 512ull << 20) << "kept aside as it was";
    EXPECT_EQ(store.GetInt("OPEN_COUNT"), 3) << "started from the backup";

    // A state too large to be read back is not written: the file on disk stays the last good one.
    ASSERT_TRUE(store.Save());
    const auto good = ReadFileToString(file);
    // The value alone is as long as the cap, so the key, quotes and braces around it push the
    // document over.
    store.SetString("USER_DATA", std::string(PreferenceStore::MAX_FILE_BYTES, 'x'));
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.dirty());
    // The semicolon matters: the message about the oversized file at loading also says "a
    // preference file may hold", but goes on with a comma, and must not be counted here.
    EXPECT_EQ(capture->CountContaining("a preference file may hold; they are not written"), 1u);
    EXPECT_EQ(ReadFileToString(file), good);
}
