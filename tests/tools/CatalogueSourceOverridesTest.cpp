// The two optional files the game's authoring screens write beside the generated items.csv.
#include "ToolsTestSupport.h"

#include <fstream>

namespace tools {
using namespace tools::testing;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before anything loads it. Binary mode keeps "\n" as one byte on each platform.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(CatalogueSourceOverrides, AbsentFilesChangeNothing)
{
    ScratchDir scratch;
    const ContentPaths paths = CopyFixtureContent(scratch);
    CatalogueSource catalogue;
    const Diagnostics diagnostics = CheckContent(paths, &catalogue);
    EXPECT_FALSE(diagnostics.HasErrors());
    // An empty path is how the catalogue says that an optional file was not there.
    EXPECT_TRUE(catalogue.authoredItemsFile.empty());
    EXPECT_TRUE(catalogue.positionOverridesFile.empty());
    ASSERT_NE(catalogue.FindItem(1), nullptr);
    // Item 1 has no place of its own in the source, so a place found on it in the next test must
    // come from the overrides file.
    EXPECT_FALSE(catalogue.FindItem(1)->position_x.has_value());
}

TEST(CatalogueSourceOverrides, AuthoredRowsAreAppendedAndSavedPlacesReplaceTheComputedOnes)
{
    ScratchDir scratch;
    const ContentPaths paths = CopyFixtureContent(scratch);
    // The row tests CSV quoting: the comma inside the quotes stays in the name and each doubled
    // quote becomes one. Its position fields are blank.
    Write(paths.CatalogueDir() / CatalogueSource::AUTHORED_ITEMS_FILE,
          "id,filename,category_id,display_name,collection_id,show_priority,position_x,position_y,angle,order_in_layer,"
          "is_colorable,color_hue,color_sat,color_val\n"
          "9001,doll_extra,1,\"Extra, \"\"quoted\"\"\",0,2.5,,,0,0,1,0,0,0\n");
    // Names a generated item and the authored one, so overrides have to reach appended rows too.
    Write(paths.CatalogueDir() / CatalogueSource::POSITION_OVERRIDES_FILE, "id,position_x,position_y\n1,0.12,-0.3\n9001,1,2\n");
    CatalogueSource catalogue;
    Diagnostics diagnostics;
    ASSERT_TRUE(CatalogueSource::Load(paths.CatalogueDir(), catalogue, diagnostics));
    const ItemRow* authored = catalogue.FindItem(9001);
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->display_name, "Extra, \"quoted\"");
    EXPECT_EQ(authored->filename, "doll_extra");
    EXPECT_TRUE(authored->is_colorable);
    EXPECT_EQ(catalogue.items.back().id, 9001) << "after the generated rows";
    ASSERT_TRUE(authored->position_x.has_value());
    // The authored row left its position blank, so 1.0 can only come from the overrides file.
    EXPECT_DOUBLE_EQ(*authored->position_x, 1.0);
    const ItemRow* body = catalogue.FindItem(1);
    ASSERT_TRUE(body->position_x && body->position_y);
    EXPECT_DOUBLE_EQ(*body->position_x, 0.12);
    EXPECT_DOUBLE_EQ(*body->position_y, -0.3);
}

TEST(CatalogueSourceOverrides, BadOverrideLinesAreReportedWithTheirLine)
{
    struct Case {
        const char* text;
        const char* fragment;
    };
    // In turn: an id that no row has, a coordinate that is not a number, and a header with the
    // wrong column names.
    const Case cases[] = {
        {"id,position_x,position_y\n424242,0,0\n", "424242"},
        {"id,position_x,position_y\n1,left,0\n", "position_x"},
        {"id,x,y\n1,0,0\n", "header"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one bad file from affecting the next.
        ScratchDir scratch;
        const ContentPaths paths = CopyFixtureContent(scratch);
        Write(paths.CatalogueDir() / CatalogueSource::POSITION_OVERRIDES_FILE, c.text);
        CatalogueSource catalogue;
        Diagnostics diagnostics;
        EXPECT_FALSE(CatalogueSource::Load(paths.CatalogueDir(), catalogue, diagnostics)) << c.text;
        bool named = false;
        for (const auto& m : diagnostics.Entries())
            if (m.message.find(c.fragment) != std::string::npos && m.file.find("position_overrides.csv") != std::string::npos)
                named = true;
        EXPECT_TRUE(named) << c.text << diagnostics.FormatAll();
    }
}

} // namespace
} // namespace tools
