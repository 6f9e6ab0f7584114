// The authoring screens through the headless game: the item maker dresses a scratch doll with every item,
// nudges and saves the selected slot's place into the working copy and the source's override file, the
// add-item dialog checks its fields and appends a quoted row, and an authoring run never writes the
// player's record or preference file.
#include "support/DressRoomFixture.h"

#include "engine/input/Input.h"
#include "engine/launch/Launcher.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/screens/authoring/AddCosmeticItemDialogController.h"
#include "game/screens/authoring/AuthoredItemForm.h"
#include "game/screens/authoring/AuthoringScenes.h"
#include "game/screens/authoring/CatalogueSourceFiles.h"
#include "game/screens/authoring/CostumeItemMakerController.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace game::test {

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as stored, so two reads compare exactly. A file that cannot be
// opened gives an empty string, not an error, so callers that need content have to check for it.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A catalogue source folder in a temporary place (only categories.csv is needed to be recognised).
struct SourceFolder {
    fs::path path;
    SourceFolder()
    {
        // mkdtemp creates the folder and writes its real name over the X characters in place, so
        // the pattern must be a writable string and path is set only after the call.
        std::string pattern = (fs::temp_directory_path() / "poppet-source-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path = pattern;
        std::ofstream(path / "categories.csv") << "id,display_name,path,show_priority\n";
    }
    // The error_code form reports a failed removal without throwing, which in a destructor would
    // end the program. Such a failure is ignored.
    ~SourceFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

engine::LaunchArgs ArgsWith(std::map<std::string, std::string> extra)
{
    engine::LaunchArgs args;
    args.extra = std::move(extra);
    return args;
}

} // namespace

class CostumeItemMakerTest : public DressRoomFixture {
protected:
    CostumeItemMakerTest() { AuthoringScenes::RegisterAuthoringScenes(); }

    static CostumeItemMakerController* Maker()
    {
        return dynamic_cast<CostumeItemMakerController*>(Kiln::View::Manager::MainController());
    }
    // Returns null if the maker does not become the settled top screen in time, so callers check
    // the result before using it.
    CostumeItemMakerController* OpenMaker()
    {
        Kiln::View::Manager::Load(CostumeItemMakerController::COSTUMEITEMMAKER_SCENE_NAME);
        if (!t.RunUntil([] { return Maker() && Top() == Maker() && Settled(); })) return nullptr;
        t.Frame();
        return Maker();
    }
    /// The first item of the category that costs something (so giving it matters), else any real item.
    static CosmeticItemData PaidOrAny(C category)
    {
        // This remembers the first free item and is returned only when the loop finds no paid one.
        // With two free rows followed by a paid one, the third is returned.
        std::optional<CosmeticItemData> any;
        for (const auto& row : SQLDatabaseWrapper::GetCosmeticItemsByCategory(category)) {
            if (CosmeticItemData::IsEmptySlot(row.filename)) continue;
            if (!row.IsFreeItem()) return row;
            if (!any) any = row;
        }
        if (!any) throw std::runtime_error("no item in the category");
        return *any;
    }
    // The key is held for one frame and released for the next, so two calls count as two presses.
    // Shift goes down before the key and up after it, so it is held for the whole press.
    void Press(engine::Key key, bool shift = false)
    {
        engine::Input& in = engine::Input::Get();
        if (shift) in.InjectKey(engine::Key::LeftShift, true);
        in.InjectKey(key, true);
        t.Frame();
        in.InjectKey(key, false);
        if (shift) in.InjectKey(engine::Key::LeftShift, false);
        t.Frame();
    }
};

TEST_F(CostumeItemMakerTest, DressesAScratchDollWithEveryItemAndSavesNothingOfThePlayers)
{
    // A player's folder: a saved doll, and the catalogue's working copy made on an earlier start.
    const auto player = User::CreateCharacter();
    ASSERT_FALSE(SQLDatabaseWrapper::GetCosmeticCategories().empty());
    // The record lives in the preferences under PREF_USER_DATA, so it is saved before the
    // preference file is written. The other way round, the file snapshot could miss the new doll.
    ASSERT_TRUE(User::Save());
    t->prefs().Save();
    const fs::path prefsFile = t->services().privateFolder() / "prefs.json";
    const std::string prefsBefore = ReadAll(prefsFile);
    // ReadAll gives an empty string for a missing file, so without this check two failed reads
    // would compare equal at the end.
    ASSERT_FALSE(prefsBefore.empty());
    const std::string recordBefore = t->prefs().GetString(User::PREF_USER_DATA);

    CostumeItemMakerController* maker = OpenMaker();
    ASSERT_NE(maker, nullptr);
    auto& doll = *maker->characterCosmeticControl.Get();
    ASSERT_NE(maker->scratchCharacter(), nullptr);
    EXPECT_EQ(doll.GetCharacterData(), maker->scratchCharacter());
    EXPECT_EQ(User::data().characterSaves.count(DecimalKey(maker->scratchCharacter()->id)), 0u);

    // A full outfit, paid items included: every tap puts the item on.
    for (C category : {C::hair_1, C::hair_2, C::dress, C::shoe, C::hat}) {
        const CosmeticItemData item = PaidOrAny(category);
        // Raising the event stands in for a tap in the inventory. The display must then hold the
        // same id, paid item or not, and the selected category follows the tap, so after the loop
        // it is hat.
        maker->inventoryControl.Get()->onItemClick.Raise(nullptr, item);
        t.Frame();
        ICosmeticDisplay* display = doll.GetCosmeticDisplay(category);
        ASSERT_NE(display, nullptr);
        ASSERT_NE(display->GetCosmeticItemData(), nullptr);
        EXPECT_EQ(display->GetCosmeticItemData()->id, item.id) << ToString(category);
        EXPECT_EQ(maker->selectedCategory(), category);
    }
    // A nudge and a save exercise the maker's own writing, so the comparisons below also cover a
    // run that had something to store.
    Press(engine::Key::Right);
    maker->SavePosition();
    t.Frames(5);
    // Shutdown comes before the comparisons so that anything written on the way out is included.
    t->Shutdown();

    EXPECT_EQ(t->prefs().GetString(User::PREF_USER_DATA), recordBefore);
    EXPECT_EQ(ReadAll(prefsFile), prefsBefore) << "the preference file changed";
    EXPECT_TRUE(User::data().characterSaves.count(DecimalKey(player->id)));
}

TEST_F(CostumeItemMakerTest, ArrowKeysNudgeTheLastItemAndSaveReachesTheWorkingCopyAndTheOverrides)
{
    SourceFolder source;
    CatalogueSourceFiles::SetFolder(source.path);
    CostumeItemMakerController* maker = OpenMaker();
    ASSERT_NE(maker, nullptr);
    auto& doll = *maker->characterCosmeticControl.Get();
    const CosmeticItemData hat = PaidOrAny(C::hat);
    maker->inventoryControl.Get()->onItemClick.Raise(nullptr, hat);
    t.Frame();
    ASSERT_EQ(maker->selectedCategory(), C::hat);
    ICosmeticDisplay* display = doll.GetCosmeticDisplay(C::hat);
    const engine::Vec3 start = display->transform().localPosition();

    // A plain arrow moves the item by 0.01 and one with Shift by 0.1. From (1.00, 2.00), two
    // Rights and a Shift+Up lead to (1.02, 2.10).
    Press(engine::Key::Right);
    Press(engine::Key::Right);
    Press(engine::Key::Up, true);
    const engine::Vec3 moved = display->transform().localPosition();
    EXPECT_NEAR(moved.x - start.x, 0.02f, 1e-4f);
    EXPECT_NEAR(moved.y - start.y, 0.1f, 1e-4f);

    maker->SavePosition();
    t.Frame();
    const auto row = SQLDatabaseWrapper::GetCosmeticItemData(hat.id);
    ASSERT_TRUE(row.has_value());
    EXPECT_NEAR(row->position_x, moved.x, 1e-4f);
    EXPECT_NEAR(row->position_y, moved.y, 1e-4f);
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Info, "<color=green><b>" + hat.filename + " updated!</b></color>"));

    // A second save of the same item replaces its line.
    Press(engine::Key::Left);
    // Left has taken x from 0.02 back to 0.01 past the start, so this save differs from the first
    // and a line left over from that one would be noticed.
    maker->SavePosition();
    const engine::Vec3 last = display->transform().localPosition();
    const std::string overrides = ReadAll(source.path / CatalogueSourceFiles::POSITION_OVERRIDES_FILE);
    std::istringstream lines(overrides);
    std::string header, line, extra;
    std::getline(lines, header);
    std::getline(lines, line);
    EXPECT_EQ(header, CatalogueSourceFiles::POSITION_OVERRIDES_HEADER);
    // The file must hold just the header and one row. A third line would mean that the second save
    // was added after the first.
    EXPECT_FALSE(std::getline(lines, extra)) << overrides;
    float x = 0, y = 0;
    int id = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%f,%f", &id, &x, &y), 3) << line;
    EXPECT_EQ(id, hat.id);
    EXPECT_NEAR(x, last.x, 1e-4f);
    EXPECT_NEAR(y, last.y, 1e-4f);
}

TEST_F(CostumeItemMakerTest, WithoutASourceTheSaveSaysItLastsOnlyUntilTheNextCopy)
{
    CostumeItemMakerController* maker = OpenMaker();
    ASSERT_NE(maker, nullptr);
    maker->inventoryControl.Get()->onItemClick.Raise(nullptr, PaidOrAny(C::shoe));
    t.Frame();
    maker->SavePosition();
    EXPECT_TRUE(t.log().Has(engine::LogLevel::Warning, std::string(CostumeItemMakerController::NO_SOURCE_TEXT)));
}

class AddCosmeticItemDialogTest : public CostumeItemMakerTest {
protected:
    AddCosmeticItemDialogController* OpenDialog()
    {
        if (!OpenMaker()) return nullptr;
        Kiln::View::Manager::Add(AddCosmeticItemDialogController::ADDCOSMETICITEMDIALOG_SCENE_NAME);
        AddCosmeticItemDialogController* dialog = nullptr;
        t.RunUntil([&] {
            dialog = dynamic_cast<AddCosmeticItemDialogController*>(Top());
            return dialog && Settled();
        });
        return dialog;
    }
    // Every text field is overwritten, so nothing is carried over from an earlier attempt. The
    // colourable toggle is left alone, so a test that depends on it sets it itself.
    static void Fill(AddCosmeticItemDialogController& d, const char* category, const char* filename, const char* name,
                     const char* collection, const char* priority)
    {
        d.categoryInput.Get()->SetText(category);
        d.filenameInput.Get()->SetText(filename);
        d.displayNameInput.Get()->SetText(name);
        d.collectionInput.Get()->SetText(collection);
        d.showPriorityInput.Get()->SetText(priority);
    }
};

TEST_F(AddCosmeticItemDialogTest, RefusesBadFieldsAndAppendsAQuotedRow)
{
    SourceFolder source;
    CatalogueSourceFiles::SetFolder(source.path);
    AddCosmeticItemDialogController* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->addButton.Get()->interactable);
    const fs::path file = source.path / CatalogueSourceFiles::AUTHORED_ITEMS_FILE;

    struct Case { const char* category; const char* filename; const char* collection; const char* priority; const char* why; };
    // Each row spoils one field, so a refusal can be traced to it. For example, "hat new" is
    // refused for its space, while the rows that test other fields use "hat_new".
    const Case bad[] = {
        {"hat", "../evil", "0", "1", "path in the filename"},
        {"hat", "hat new", "0", "1", "space in the filename"},
        {"hat", "", "0", "1", "empty filename"},
        {"nonsense", "hat_new", "0", "1", "unknown category"},
        {"hat", "hat_new", "999", "1", "unknown collection"},
        {"hat", "hat_new", "x", "1", "collection not a number"},
        {"hat", "hat_new", "0", "1.2.3", "priority not a number"},
    };
    for (const Case& c : bad) {
        Fill(*dialog, c.category, c.filename, "A name", c.collection, c.priority);
        EXPECT_FALSE(dialog->Add()) << c.why;
        EXPECT_FALSE(dialog->message().empty()) << c.why;
        EXPECT_FALSE(fs::exists(file)) << c.why;
    }
    const CosmeticItemData existing = PaidOrAny(C::hat);
    Fill(*dialog, "hat", existing.filename.c_str(), "", "0", "");
    EXPECT_FALSE(dialog->Add()) << "a filename already in the catalogue";

    // The id is read before the first Add, which uses it up. The second row then gets the next
    // one.
    const int32_t expectedId = AuthoredItemForm::NextItemId();
    // The category may be given as a number or a name: "7" here and "hat" below both end up as 7
    // in the rows. The quotes and the comma in the display name are there to force CSV quoting.
    Fill(*dialog, "7", "hat_party-2", "Party \"hat\", big", "2", "3.5");
    dialog->colourableToggle.Get()->SetIsOn(true);
    ASSERT_TRUE(dialog->Add()) << dialog->message();
    Fill(*dialog, "hat", "hat_plain", "Plain", "0", "");
    dialog->colourableToggle.Get()->SetIsOn(false);
    ASSERT_TRUE(dialog->Add()) << dialog->message();

    std::istringstream lines(ReadAll(file));
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(header, CatalogueSourceFiles::ITEMS_HEADER);
    // A quoted field doubles its inner quotes, so the comma in the name does not split the row.
    // The 1 in the eleventh column comes from the colourable toggle, and the second row has 0
    // there. That row also shows an empty priority stored as 0.
    EXPECT_EQ(first, std::to_string(expectedId) + ",hat_party-2,7,\"Party \"\"hat\"\", big\",2,3.5,,,0,0,1,0,0,0");
    EXPECT_EQ(second, std::to_string(expectedId + 1) + ",hat_plain,7,Plain,0,0,,,0,0,0,0,0,0");
}

TEST_F(AddCosmeticItemDialogTest, WithoutASourceAddIsDisabledWithTheHint)
{
    AddCosmeticItemDialogController* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->addButton.Get()->interactable);
    EXPECT_EQ(dialog->message(), AddCosmeticItemDialogController::NO_SOURCE_HINT);
    Fill(*dialog, "hat", "hat_new", "", "0", "");
    // Add is called directly, past the disabled button, so the method has to refuse by itself.
    EXPECT_FALSE(dialog->Add());
}

TEST(AuthoringRunTest, AuthorOptionPreparesAScratchRunAndReleaseBuildsRefuseIt)
{
    std::string error;
    engine::LaunchArgs plain;
    // Without the author option the run is accepted even with the build flag false, and it ends up
    // with the main scene and no data folder of its own.
    EXPECT_TRUE(AuthoringScenes::PrepareAuthoringRun(plain, false, error));
    EXPECT_EQ(plain.scene, "Main");
    EXPECT_TRUE(plain.dataDir.empty());

    engine::LaunchArgs release = ArgsWith({{AuthoringScenes::AUTHOR_OPTION, "1"}});
    EXPECT_FALSE(AuthoringScenes::PrepareAuthoringRun(release, false, error));
    EXPECT_EQ(error, AuthoringScenes::RELEASE_REFUSAL);

    engine::LaunchArgs dev = ArgsWith({{AuthoringScenes::AUTHOR_OPTION, "1"}});
    ASSERT_TRUE(AuthoringScenes::PrepareAuthoringRun(dev, true, error)) << error;
    EXPECT_EQ(dev.scene, CostumeItemMakerController::COSTUMEITEMMAKER_SCENE_NAME);
    EXPECT_TRUE(dev.developmentBuild);
    ASSERT_FALSE(dev.dataDir.empty());
    EXPECT_TRUE(fs::is_directory(dev.dataDir));
    EXPECT_TRUE(fs::is_empty(dev.dataDir)) << "a fresh folder, never the player's";
    fs::remove_all(dev.dataDir);

    engine::LaunchArgs given = ArgsWith({{AuthoringScenes::AUTHOR_OPTION, "1"}});
    given.dataDir = "/some/where";
    // A data folder that was given is kept as it is. A temporary one is made only when none is
    // given.
    ASSERT_TRUE(AuthoringScenes::PrepareAuthoringRun(given, true, error));
    EXPECT_EQ(given.dataDir, "/some/where");

    // The source option is refused without the author option, and also with it when the folder
    // does not exist.
    engine::LaunchArgs sourceAlone = ArgsWith({{AuthoringScenes::CATALOGUE_SOURCE_OPTION, "/tmp"}});
    EXPECT_FALSE(AuthoringScenes::PrepareAuthoringRun(sourceAlone, true, error));
    engine::LaunchArgs noSource =
        ArgsWith({{AuthoringScenes::AUTHOR_OPTION, "1"}, {AuthoringScenes::CATALOGUE_SOURCE_OPTION, "/nonexistent-x"}});
    EXPECT_FALSE(AuthoringScenes::PrepareAuthoringRun(noSource, true, error));
}

TEST(AuthoringRunDeathTest, TheScratchDataFolderGoesWhenTheProgramEnds)
{
    // A run of its own (a child process) makes the folder, fills it as the game would, and exits normally.
    const fs::path note = fs::temp_directory_path() / ("poppet-author-note-" + std::to_string(::getpid()));
    // EXPECT_EXIT runs the block in a child process whose variables the parent cannot see, so the
    // folder's name travels through the note file. std::exit runs exit handlers and static
    // destructors, which gives a clean-up at program end its chance to run. Code 2 tells a failed
    // preparation from a normal end.
    EXPECT_EXIT(
        {
            engine::LaunchArgs run = ArgsWith({{AuthoringScenes::AUTHOR_OPTION, "1"}});
            std::string why;
            if (!AuthoringScenes::PrepareAuthoringRun(run, true, why)) std::exit(2);
            std::ofstream(note) << run.dataDir.string();
            fs::create_directories(run.dataDir / "private");
            std::ofstream(run.dataDir / "private" / "prefs.json") << "{}";
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(note);
    std::string folder;
    std::getline(in, folder);
    // The note is removed before the assertions, so a failing one does not leave it behind.
    fs::remove(note);
    // An empty path does not exist either, so without this check a missing note would let the last
    // one pass.
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(fs::exists(folder)) << folder;
}

} // namespace game::test
