// The command-line reader the game and the content tools share: values in order, and the first problem.
#include "engine/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The middle field names the value in messages and help, as in "--source needs a value (DIR)".
// Left empty, as for --verbose, it marks a flag, which refuses a value.
const std::vector<CommandLineOption> OPTIONS = {
    {"--source", "DIR", "read the sources from DIR"},
    {"--path", "PATH", "one category path; repeatable"},
    {"--verbose", "", "say what was built"},
};

// Turns a word list into the argc and argv a main function gets. The words are taken by value
// because argv needs writable char pointers, and those point into this copy while ReadCommandLine
// runs.
CommandLine Read(std::vector<std::string> words, bool positionalAllowed = true)
{
    // The program name goes in before the pointers are collected, since inserting can move the
    // strings and leave earlier pointers dangling.
    words.insert(words.begin(), "tool");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    // The closing null is part of argv but not of the count: for {"-v"} the count is 2 and argv
    // holds 3 pointers.
    argv.push_back(nullptr);
    return ReadCommandLine(static_cast<int>(words.size()), argv.data(), OPTIONS, positionalAllowed);
}

TEST(CommandLine, ValuesArriveInOrderAndTheLastOneWins)
{
    // Mixes both spellings, "--path=hat" and "--path coat", with repeats and plain words between
    // the options.
    const CommandLine line =
        Read({"items", "--source", "a", "--path=hat", "--verbose", "--path", "coat", "--source=b", "-"});
    ASSERT_EQ(line.error, "");
    EXPECT_EQ(line.Get("--source"), "b");
    EXPECT_EQ(line.GetAll("--path"), (std::vector<std::string>{"hat", "coat"}));
    EXPECT_TRUE(line.Has("--verbose"));
    EXPECT_EQ(line.Get("--verbose", "x"), "") << "a flag has no value";
    EXPECT_FALSE(line.Has("--out"));
    EXPECT_EQ(line.Get("--out", "fallback"), "fallback");
    EXPECT_EQ(line.positional, (std::vector<std::string>{"items", "-"})) << "a lone dash is a word";
    EXPECT_EQ(Read({"--path", "--verbose"}).Get("--path"), "--verbose") << "a value may start with dashes";
}

TEST(CommandLine, TheFirstProblemIsNamed)
{
    struct Case { std::vector<std::string> words; bool positionalAllowed; const char* error; };
    const Case cases[] = {
        {{"--bogus", "--also-bogus"}, true, "unknown option --bogus"},
        {{"-v"}, true, "unknown option -v"},
        {{"--bogus=1"}, true, "unknown option --bogus"},
        {{"--source"}, true, "--source needs a value (DIR)"},
        {{"--source="}, true, "--source needs a value (DIR)"},
        {{"--source", ""}, true, "--source needs a value (DIR)"},
        {{"--verbose=yes"}, true, "--verbose takes no value"},
        {{"--verbose="}, true, "--verbose takes no value"},
        {{"--source", "a", "stray"}, false, "unexpected argument 'stray'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = Read(c.words, c.positionalAllowed);
        EXPECT_EQ(line.error, c.error) << c.words[0];
    }
}

TEST(CommandLine, HelpHasOneLineAnOptionWithTheHelpInOneColumn)
{
    // The column counts the indent: 2 blanks and the 12 characters of "--source DIR" make 14, so 6
    // blanks fill up to 20.
    EXPECT_EQ(CommandLineHelp(OPTIONS, 20),
              "  --source DIR      read the sources from DIR\n"
              "  --path PATH       one category path; repeatable\n"
              "  --verbose         say what was built\n");
    // Here the name already ends at 28, far past column 10.
    EXPECT_EQ(CommandLineHelp({{"--a-very-long-option", "VALUE", "help"}}, 10), "  --a-very-long-option VALUE help\n")
        << "a name longer than the column keeps one blank before its help";
}

} // namespace
} // namespace engine
