/*
 * Runs the content tools over small catalogues and checks the exact words of their reports. Most
 * tests copy the fixture content into a scratch folder, swap one file for a prepared one and run
 * the check, so a failure comes down to that one file. The atlas test carries the checked
 * catalogue and settings on into the atlas and database steps. The wardrobe, included-items and
 * settings tests need no content folder: they pass rows or text straight to the function under
 * test.
 */
#include "ToolsTestSupport.h"

#include "tools/lib/SvgDocument.h"

namespace tools {
namespace {

TEST(CatalogueValidator, TheFixtureCatalogueIsClean)
{
    // The baseline for the tests that swap a file: if the untouched fixture had errors, the
    // HasErrors check on a broken copy would prove nothing.
    testing::ScratchDir scratch;
    const ContentPaths paths = testing::CopyFixtureContent(scratch);
    const Diagnostics d = testing::CheckContent(paths);
    EXPECT_FALSE(d.HasErrors()) << d.FormatAll();
}

// Each fixture in tests/data/tools/broken replaces the source its name begins with; the build must fail with a
// message that names the file, the line and the row.
TEST(CatalogueValidator, EachBrokenRuleFailsWithItsRow)
{
    struct Case {
        // File name under "broken"; the part before the first underscore selects the source it
        // replaces.
        const char* fixture;
        // Text to be found somewhere in the report. It may stop short of the full message, as "has
        // no art:" does.
        const char* message;
    };
    const Case cases[] = {
        {"items_missing_default_body.csv", "items.csv: has no item 1 (the default body) in skin (1)"},
        {"items_default_body_misnamed.csv", "items.csv:3: item 1 'body' is the default body and must be named 'doll'"},
        {"items_empty_slot_in_wrong_category.csv",
         "items.csv:10: item 6 '0' is the empty-slot item and must be in scarf (6), not in hat (7)"},
        {"items_empty_slot_without_zero.csv",
         "items.csv:8: item 4 'nolip' is the empty-slot item of lip (4) and its filename must begin with '0'"},
        {"items_missing_test_body.csv", "items.csv: has no item 207 (the test body) in skin (1)"},
        {"items_default_background_in_wrong_category.csv",
         "items.csv:30: item 217 'bg_01' is the default background and must be in background (50), not in effect (52)"},
        {"items_duplicate_id.csv", "items.csv:24: item 20 'hat_02' reuses the id of item 'hat_01' (line 23)"},
        {"items_duplicate_filename_in_category.csv", "items.csv:24: item 21 'hat_01' has the filename of item 20 (line 23)"},
        {"items_order_in_layer_out_of_range.csv", "items.csv:25: item 22 'hat_03' order_in_layer 120 is outside 0..99"},
        {"items_unknown_category.csv", "items.csv:26: item 23 'coat_01' is in category 99, which categories.csv does not have"},
        {"items_unknown_collection.csv", "items.csv:23: item 20 'hat_01' is in collection 9, which collections.csv does not have"},
        {"items_missing_art.csv", "items.csv:26: item 27 'hat_04' has no art:"},
        {"items_position_not_a_number.csv", "items.csv:23: position_x is 'left', expected a number"},
        {"items_unsafe_filename.csv", "items.csv:23: item 20 '../../escape' filename is not a safe file name"},
        {"items_header_without_angle.csv", "items.csv:1: the header is 'id,filename,category_id,display_name,collection_id,"},
        {"items_unterminated_quote.csv", "items.csv:23: a quoted field is never closed"},
        {"items_collection_item_not_listed.csv",
         "items.csv:23: item 20 'hat_01' is in collection 3 but that collection's included_items (collections.csv line 4) does not list it"},
        {"items_row_missing_a_field.csv", "items.csv:24: the row has 13 fields but the header has 14 columns"},
        {"items_colour_out_of_range.csv", "items.csv:28: item 25 'dress_01' color_val 300 is outside 0..255"},
        {"items_testbody_name_reused.csv", "items.csv:24: item 21 'testbody': the filename 'testbody' belongs to item 207 alone"},
        {"collections_malformed_included_items.csv",
         "collections.csv:4: collection 3 'Tea Party' included_items \"22,,23\": piece 2 is not an item id"},
        {"collections_trailing_comma.csv", "collections.csv:4: collection 3 'Tea Party' included_items \"22,23,\": piece 3"},
        {"collections_lists_item_of_other_collection.csv",
         "collections.csv:4: collection 3 'Tea Party' lists item 20 'hat_01', which belongs to collection 0 (items.csv line 23)"},
        {"collections_lists_unknown_item.csv",
         "collections.csv:4: collection 3 'Tea Party' lists item 999, which items.csv does not have"},
        {"collections_missing_reward.csv", "collections.csv: has no row for collection 2 (reward), which the game needs"},
        {"collections_reserved_id.csv", "collections.csv:3: collection 1 'Odd' is neither free (0), reward (2) nor a shop collection"},
        {"categories_missing_wing.csv", "categories.csv: has no row for category wing (40), which the game needs"},
        {"categories_duplicate_path.csv", "categories.csv:12: category 24 uses path 'top' of category 20 (line 9)"},
        {"categories_unsafe_path.csv", "categories.csv:8: category 7 path '../hat' is not a safe resource path"},
        {"categories_unknown_category.csv", "categories.csv:27: category 99 'pets' is not a category of the game"},
        {"categories_duplicate_id.csv", "categories.csv:9: category 7 is listed twice (first on line 8)"},
        {"pipeline_unknown_category.json", "pipeline.json: categories.hats is not a category name"},
        {"pipeline_unknown_setting.json", "pipeline.json: defaults.scael is not a setting"},
        {"pipeline_wardrobe_unknown_category.json", "pipeline.json: wardrobe.minimumItems.hats is not a category name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A new folder for each case, so one broken source cannot leak into the next case.
        testing::ScratchDir scratch;
        const ContentPaths paths = testing::CopyFixtureContent(scratch);
        const std::string fixture = c.fixture;
        // "items_missing_art.csv" is cut at its first underscore to "items" and becomes
        // "items.csv"; "pipeline_unknown_setting.json" becomes "pipeline.json". A new fixture must
        // keep this naming, or its copy lands beside the real source and the check still reads the
        // good one.
        const std::string target = fixture.substr(0, fixture.find('_')) + (fixture.ends_with(".json") ? ".json" : ".csv");
        // The fixture copy already holds a file of this name, and copy_file reports an error on an
        // existing target unless told to overwrite it.
        std::filesystem::copy_file(testing::DataDir() / "broken" / fixture, paths.CatalogueDir() / target,
                                   std::filesystem::copy_options::overwrite_existing);
        const Diagnostics d = testing::CheckContent(paths);
        EXPECT_TRUE(d.HasErrors());
        // The whole report is searched, so a broken file may cause further errors without failing
        // its case.
        EXPECT_NE(d.FormatAll().find(c.message), std::string::npos) << "expected: " << c.message << "\ngot:\n" << d.FormatAll();
    }
}

// A colourable item carries the colour it is designed in as its own tint; the player's pick still wins in
// the game, so the two go together.
TEST(CatalogueValidator, AcceptsAColourableItemWithItsOwnTint)
{
    testing::ScratchDir scratch;
    const ContentPaths paths = testing::CopyFixtureContent(scratch);
    // Replaces the whole item list, as the broken fixtures do, but here the report must stay free
    // of errors.
    std::filesystem::copy_file(testing::DataDir() / "accepted" / "items_colourable_and_tinted.csv",
                               paths.CatalogueDir() / "items.csv", std::filesystem::copy_options::overwrite_existing);
    const Diagnostics d = testing::CheckContent(paths);
    EXPECT_FALSE(d.HasErrors()) << d.FormatAll();
}

TEST(CatalogueValidator, ChecksTheWardrobeRules)
{
    // Fills just the fields these cases use; the others keep the defaults of ItemRow. The line is
    // given by hand because no file is read, and it must match the line in the expected message.
    auto row = [](int line, int32_t id, const char* filename, int32_t category, const char* name) {
        ItemRow r;
        r.line = line;
        r.id = id;
        r.filename = filename;
        r.category_id = category;
        r.display_name = name;
        return r;
    };
    CatalogueSource catalogue;
    catalogue.itemsFile = "items.csv";
    // Skin has two rows, and without the test body one counts. Hat has four rows, and without
    // "0_no_hat" three count. The minimums in the cases sit at these totals or one above, so
    // wrongly counting either special row would change a result.
    catalogue.items = {row(2, 1, "doll", 1, "Peach"), row(3, 207, "testbody", 1, "Test Body"),
                       row(4, 7, "0_no_hat", 7, "None"), row(5, 20, "hat_01", 7, "Beret"),
                       row(6, 21, "hat_02", 7, "Crème Brûlée!"),   // 13 characters, 17 bytes
                       row(7, 22, "hat_03", 7, "Floppy Sun Hats")};

    struct Case {
        const char* what;
        // Category id to the least number of items it must have; a category left out has no
        // minimum.
        std::map<int32_t, int> minimum;
        // Longest display name allowed, in characters. The cases with 0 expect no complaint about
        // names, so 0 means no limit.
        int maxName;
        std::vector<std::string> errors;
    };
    // In the last case the limit of 13 lies exactly on the accented name, which must pass; its
    // accented letters take more than one byte each in UTF-8, so a byte count would reject it.
    // "Floppy Sun Hats" has 15 characters and must be the single error.
    const Case cases[] = {
        {"counts met; neither the empty slot nor the test body counts", {{1, 1}, {7, 3}}, 0, {}},
        {"too few hats", {{7, 4}}, 0, {"items.csv: has 3 items in hat (7); the wardrobe needs at least 4"}},
        {"the test body is not a skin tone", {{1, 2}}, 0, {"items.csv: has 1 items in skin (1); the wardrobe needs at least 2"}},
        {"a category with no items at all", {{40, 1}}, 0, {"items.csv: has 0 items in wing (40); the wardrobe needs at least 1"}},
        {"names measured in characters, not bytes", {}, 13,
         {"items.csv:7: item 22 'hat_03' display name 'Floppy Sun Hats' has 15 characters; more than 13 do not show whole"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WardrobeRules rules;
        rules.minimumItems = c.minimum;
        rules.maxDisplayNameLength = c.maxName;
        Diagnostics d;
        CatalogueValidator::CheckWardrobe(catalogue, rules, d);
        // The exact count catches surplus errors, which the text search below cannot see. For the
        // cases that expect none, it is the whole check.
        EXPECT_EQ(d.ErrorCount(), static_cast<int>(c.errors.size())) << d.FormatAll();
        for (const std::string& e : c.errors)
            EXPECT_NE(d.FormatAll().find(e), std::string::npos) << "expected: " << e << "\ngot:\n" << d.FormatAll();
    }
}

TEST(CatalogueValidator, ParsesIncludedItemsStrictly)
{
    struct Case {
        const char* text;
        std::optional<std::vector<int32_t>> ids;
        // Position of the first piece that is not an id, counted from 1; it is 0 and not compared
        // where parsing succeeds.
        int badPiece;
    };
    // Order and repeats are kept, so "5,5,7" gives three ids. A space or a sign spoils a piece:
    // "1, 2" fails at piece 2. A trailing comma opens one more piece, so "1,2," fails at piece 3.
    // 99999999999 is all digits but does not fit in 32 bits.
    const Case cases[] = {
        {"140,141,142", std::vector<int32_t>{140, 141, 142}, 0},
        {"5,5,7", std::vector<int32_t>{5, 5, 7}, 0},
        {"7", std::vector<int32_t>{7}, 0},
        {"", std::nullopt, 1},
        {"1, 2", std::nullopt, 2},
        {"1,-2", std::nullopt, 2},
        {"1,2,", std::nullopt, 3},
        {"99999999999", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        int bad = 0;
        EXPECT_EQ(CatalogueValidator::ParseIncludedItems(c.text, &bad), c.ids) << '"' << c.text << '"';
        // The position is compared just for rejected text, since it has no meaning when ids come
        // back.
        if (!c.ids) {
            EXPECT_EQ(bad, c.badPiece) << '"' << c.text << '"';
        }
    }
}

// Art that cannot become a sprite fails the atlas step on the item's row.
TEST(ItemAtlasBuilder, RejectsArtThatCannotBeASprite)
{
    struct Case {
        const char* fixture;
        const char* message;
    };
    // Each message goes with the entry of the same index in detail below. The loop runs to the
    // size of this array, so a case added here needs an entry there too, or the read goes past its
    // end.
    const Case cases[] = {
        {"hat_wrong_artboard.svg", "items.csv:23: item 20 'hat_01': "},
        {"hat_draws_nothing.svg", "items.csv:23: item 20 'hat_01': "},
        {"hat_not_svg.svg", "hat_01.svg: cannot be read as SVG"},
    };
    const char* detail[] = {"has a 640 x 480 artboard; hat art is drawn on 800 x 1000", "draws nothing visible", ""};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].fixture);
        testing::ScratchDir scratch;
        const ContentPaths paths = testing::CopyFixtureContent(scratch);
        // Whatever the fixture is called, it takes the place of hat_01.svg, which is why the
        // reports name item 20.
        std::filesystem::copy_file(testing::DataDir() / "svg" / cases[i].fixture, paths.ItemArtDir() / "hat" / "hat_01.svg",
                                   std::filesystem::copy_options::overwrite_existing);
        CatalogueSource catalogue;
        PipelineSettings pipeline;
        // Fills the catalogue and settings that the later steps work from. It must pass even with
        // the bad art in place: this check does not catch these three faults, so the errors
        // asserted below come from the atlas step. The assertion is fatal because the steps after
        // it need a valid catalogue.
        Diagnostics d = testing::CheckContent(paths, &catalogue, &pipeline);
        ASSERT_FALSE(d.HasErrors()) << d.FormatAll();
        EXPECT_FALSE(ItemAtlasBuilder::Build(paths, catalogue, pipeline, "hat", d));
        EXPECT_NE(d.FormatAll().find(cases[i].message), std::string::npos) << d.FormatAll();
        EXPECT_NE(d.FormatAll().find(detail[i]), std::string::npos) << d.FormatAll();
        EXPECT_FALSE(std::filesystem::exists(paths.outputDir / "CosmeticsRes" / "hat.png"))
            << "no atlas is written from broken art";

        // The database step then refuses to go on without the sprite.
        Diagnostics db;
        EXPECT_FALSE(CatalogueDatabase::Build(paths, catalogue, pipeline, paths.outputDir / "database.db", db));
        EXPECT_NE(db.FormatAll().find("items.csv:23: item 20 'hat_01' has no thumbnail"), std::string::npos)
            << db.FormatAll();
    }
}

TEST(PipelineSettings, CategoriesChangeOnlyWhatTheyName)
{
    Diagnostics d;
    PipelineSettings s;
    // The "_why" key is not a setting, yet the parse must succeed with it there, whereas a
    // misspelt name such as "scael" is an error.
    ASSERT_TRUE(PipelineSettings::Parse(R"({"maxAtlasSize": 2048, "defaults": {"margin": 2},
        "categories": {"background": {"artboard": [640, 1136], "trim": false, "position": "none", "_why": "screen"}},
        "singles": {"scale": 2, "groups": {"Effects": {"scale": 0.5}}}})",
                                        "pipeline.json", s, d))
        << d.FormatAll();
    EXPECT_EQ(s.maxAtlasSize, 2048);
    // Settings are looked up by category id, while the JSON uses names: 50 is background, 7 is
    // hat.
    const RasterSettings& bg = s.For(50);
    EXPECT_EQ(bg.artboardWidth, 640);
    EXPECT_FALSE(bg.trim);
    EXPECT_FALSE(bg.positionFromArt);
    EXPECT_EQ(bg.margin, 2) << "inherited from the defaults";
    // The JSON does not mention hat, so the width and trimming come from the built-in values,
    // untouched by what background overrides.
    EXPECT_EQ(s.For(7).artboardWidth, 800);
    EXPECT_TRUE(s.For(7).trim);
    // "UI" is not among the groups, so it takes the scale of 2 from singles; "Effects" replaces it
    // with its own 0.5.
    EXPECT_EQ(s.ForGroup("UI").scale, 2);
    EXPECT_EQ(s.ForGroup("Effects").scale, 0.5);

    Diagnostics bad;
    // Both faults must appear in one report, so parsing has to carry on after the first bad value.
    EXPECT_FALSE(PipelineSettings::Parse(R"({"defaults": {"scale": -1, "margin": 1.5}})", "pipeline.json", s, bad));
    EXPECT_NE(bad.FormatAll().find("defaults.scale must be a number greater than 0"), std::string::npos) << bad.FormatAll();
    EXPECT_NE(bad.FormatAll().find("defaults.margin must be a whole number"), std::string::npos) << bad.FormatAll();
}

} // namespace
} // namespace tools
