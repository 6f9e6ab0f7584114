/*
 * Runs CsvTable::Parse on texts held in memory and compares the header, records and diagnostics it
 * produces. The first test feeds one text that must parse without errors; the second feeds broken
 * texts that must fail, though good records may remain in the table. Both walk a table of cases
 * whose `why` text is printed when a check fails.
 */
#include "tools/lib/CsvTable.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(CsvTable, ReadsQuotedFieldsCommentsAndLineNumbers)
{
    const std::string text = "id,name,list\n"
                             "# a comment, with \"quotes\", is skipped\n"
                             "1,\"Straw hat, wide\",\"140,141\"\n"
                             "\n"
                             "2,\"The \"\"Reward\"\" hat\",\n"
                             "3,\"two\nlines\",x\r\n"
                             "4,plain,\"\"\n";
    Diagnostics d;
    CsvTable table;
    ASSERT_TRUE(CsvTable::Parse(text, "t.csv", table, d)) << d.FormatAll();
    EXPECT_EQ(table.Header(), (std::vector<std::string>{"id", "name", "list"}));
    // Fatal, because the loop below indexes one record per case and would run past the end of a
    // shorter list.
    ASSERT_EQ(table.Records().size(), 4u);

    struct Case {
        const char* why;
        int line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"commas inside quotes stay in the field", 3, {"1", "Straw hat, wide", "140,141"}},
        {"a doubled quote is one quote; an empty last field is kept", 5, {"2", "The \"Reward\" hat", ""}},
        {"a quoted line break stays; CR before LF is dropped", 6, {"3", "two\nlines", "x"}},
        {"the line after a two-line record is counted right", 8, {"4", "plain", ""}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(table.Records()[i].line, cases[i].line) << cases[i].why;
        EXPECT_EQ(table.Records()[i].fields, cases[i].fields) << cases[i].why;
    }
    EXPECT_EQ(table.ColumnIndex("list"), 2);
    EXPECT_EQ(table.ColumnIndex("nope"), -1);
}

TEST(CsvTable, ReportsBrokenRecordsOnTheirLineAndKeepsTheRest)
{
    struct Case {
        const char* why;
        std::string text;
        std::string message;
        size_t recordsKept;
    };
    const Case cases[] = {
        {"too few fields", "a,b,c\n1,2,3\n4,5\n6,7,8\n", "t.csv:3: the row has 2 fields but the header has 3 columns", 2},
        {"a quote inside an unquoted field", "a,b\n1,x\"y\n2,z\n", "t.csv:2: a quote inside unquoted field 2", 1},
        {"text after a closing quote", "a,b\n1,\"x\"y\n", "t.csv:2: unexpected character 'y' after the closing quote", 0},
        {"a quote never closed names the line it opened on", "a,b\n1,2\n3,\"open\n4,5\n", "t.csv:3: a quoted field is never closed", 0},
        {"bytes that are not UTF-8", "a,b\n1,\xC3\x28\n", "t.csv:2: field 2 is not valid UTF-8", 0},
        {"no header at all", "# only a comment\n", "t.csv: the file has no header line", 0},
    };
    for (const Case& c : cases) {
        Diagnostics d;
        CsvTable table;
        EXPECT_FALSE(CsvTable::Parse(c.text, "t.csv", table, d)) << c.why;
        EXPECT_NE(d.FormatAll().find(c.message), std::string::npos) << c.why << "\n got: " << d.FormatAll();
        EXPECT_EQ(table.Records().size(), c.recordsKept) << c.why;
    }
}

} // namespace
} // namespace tools
