// The command line: a table of good and bad command lines, the help text, and the automation script's
// grammar.
#include "engine/launch/LaunchScript.h"
#include "engine/launch/Launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Checks the launcher's text handling: turning a command line into LaunchArgs, building the help
// text, and reading the automation script's grammar. Parse feeds a word list through
// ParseLaunchArgs with the two extra options from GameSetup, so the engine's options and the
// game's go through the same parser. The script tests call ParseScript directly and look at both
// its commands and its errors. Error messages are compared as whole strings, so a change of
// wording in the parser has to be made here too.
LaunchSetup GameSetup()
{
    LaunchSetup setup;
    setup.title = "Poppet";
    // The second field decides whether the option takes a value: "--ads-config" alone is an error
    // that quotes the placeholder FILE, while "--no-ads" stands by itself.
    setup.options.push_back({"--ads-config", true, "FILE", "read the house ads from FILE"});
    setup.options.push_back({"--no-ads", false, "", "show no ads"});
    return setup;
}

// Holds the three results of one parse. A rejected line leaves args empty and the reason in error;
// a help request is reported through its own flag.
struct Parsed {
    std::optional<LaunchArgs> args;
    std::string error;
    bool help = false;
};

// Takes the words by value because argv needs pointers to writable characters, and the copy has to
// outlive the parse.
Parsed Parse(std::vector<std::string> words)
{
    // The program name goes in before any pointer is taken: inserting moves the strings, which
    // would leave earlier pointers dangling.
    words.insert(words.begin(), "poppet");
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    // Ends argv with a null as main's is, without counting it: {"--frames", "0"} gives an argc of
    // 3 and four entries.
    argv.push_back(nullptr);
    Parsed p;
    p.args = ParseLaunchArgs(static_cast<int>(words.size()), argv.data(), GameSetup(), p.error, p.help);
    return p;
}

TEST(LaunchArgs, GoodCommandLines)
{
    // Mixes both ways to give a value, the next word and "--content-dir=...", with flags in
    // between, so an option that took one word too many or too few would upset those after it.
    auto p = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/p", "--size", "1080x1920", "--script",
                    "play.txt", "--scene", "Showroom", "--timings", "--offline", "--content-dir=/opt/content",
                    "--ads-config", "ads.json", "--no-ads"});
    // Must be an ASSERT, since the next line dereferences the optional.
    ASSERT_TRUE(p.args) << p.error;
    const LaunchArgs& a = *p.args;
    EXPECT_TRUE(a.headless);
    EXPECT_EQ(a.frames, 120);
    EXPECT_EQ(a.dataDir, "/tmp/p");
    EXPECT_EQ(a.width, 1080);
    EXPECT_EQ(a.height, 1920);
    EXPECT_TRUE(a.sizeGiven);
    EXPECT_EQ(a.script, "play.txt");
    EXPECT_EQ(a.scene, "Showroom");
    EXPECT_TRUE(a.timings);
    EXPECT_TRUE(a.offline);
    EXPECT_EQ(a.contentDir, "/opt/content");
    EXPECT_EQ(a.Get("--ads-config"), "ads.json");
    EXPECT_TRUE(a.Has("--no-ads"));

    auto defaults = Parse({});
    ASSERT_TRUE(defaults.args);
    EXPECT_FALSE(defaults.args->headless);
    // -1 can't come from the command line, where values below 1 are refused, so it marks that no
    // frame count was given.
    EXPECT_EQ(defaults.args->frames, -1);
    EXPECT_EQ(defaults.args->scene, "Main");
    EXPECT_EQ(defaults.args->width, 540);
    EXPECT_EQ(defaults.args->height, 960);
    // Tells the default 540x960 apart from the same size typed by the user.
    EXPECT_FALSE(defaults.args->sizeGiven);

    auto scripted = Parse({"--headless", "--script", "s.txt"});
    EXPECT_TRUE(scripted.args) << "a script ends a headless run by itself";
    // "--frames x" is a mistake by itself, so the parser has to notice -h even after a bad value.
    auto help = Parse({"--frames", "x", "-h"});
    EXPECT_TRUE(help.help) << "help wins over what comes before it";
    auto version = Parse({"--frames", "x", "--version"});
    ASSERT_TRUE(version.args) << "--version answers even after a mistake: " << version.error;
    EXPECT_TRUE(version.args->versionRequested);
    EXPECT_FALSE(defaults.args->versionRequested);
}

TEST(LaunchArgs, BadCommandLinesSayWhatIsWrong)
{
    struct Case { std::vector<std::string> words; const char* error; };
    // Each line breaks one rule. "12abc" catches a parser that stops at the first non-digit, and
    // 99999999999999 one that lets a number too large for a 32-bit int wrap round.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames"}, "--frames needs a value (N)"},
        {{"--frames", "0"}, "--frames needs a whole number of frames of at least 1, not '0'"},
        {{"--frames", "-5"}, "--frames needs a whole number of frames of at least 1, not '-5'"},
        {{"--frames", "12abc"}, "--frames needs a whole number of frames of at least 1, not '12abc'"},
        {{"--frames", "99999999999999"}, "--frames needs a whole number of frames of at least 1, not '99999999999999'"},
        {{"--size", "540"}, "--size needs WxH with each side 64 to 8192 pixels, not '540'"},
        {{"--size", "10x960"}, "--size needs WxH with each side 64 to 8192 pixels, not '10x960'"},
        {{"--size", "540x960x2"}, "--size needs WxH with each side 64 to 8192 pixels, not '540x960x2'"},
        {{"--data-dir="}, "--data-dir needs a value (DIR)"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--ads-config"}, "--ads-config needs a value (FILE)"},
        {{"--headless"}, "--headless needs --frames N or --script FILE (the run would never end)"},
    };
    for (const Case& c : cases) {
        auto p = Parse(c.words);
        EXPECT_FALSE(p.args) << c.words[0];
        EXPECT_EQ(p.error, c.error);
    }
}

TEST(LaunchArgs, HelpListsEveryOptionAndTheGamesOwn)
{
    const std::string help = LaunchHelpText(GameSetup());
    // Options are looked up together with their placeholders, so the help has to join the two with
    // a single space.
    for (const char* option : {"--headless", "--frames N", "--data-dir DIR", "--size WxH", "--script FILE",
                               "--scene NAME", "--content-dir DIR", "--offline", "--timings", "--help", "--version",
                               "--ads-config FILE", "--no-ads", "read the house ads from FILE"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(LaunchArgs, HelpSaysWhereTheFilesAreAndWhatAScriptCanSay)
{
    const std::string help = LaunchHelpText(GameSetup());
    for (const char* text : {"$XDG_DATA_HOME/poppet", "~/.local/share/poppet", "$XDG_STATE_HOME/poppet/poppet.log",
                             "~/.local/state/poppet", "poppet.log.1", "DIR/private", "wait F", "tap X Y",
                             "drag X1 Y1 X2 Y2 F", "key NAME", "type TEXT", "shot PATH", "quit"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST(LaunchScript, ParsesEveryCommand)
{
    // One string of nine lines. Comments and blank lines yield no command, which leaves seven.
    const ParsedScript s = ParseScript(
        "# open the dress room\n"
        "wait 30\n"
        "  tap 270 480   # the doll\n"
        "drag 100 200 300.5 400 12\n"
        "key back\n"
        "type Doll #1  \n"
        "shot out/first shot.png\n"
        "\n"
        "quit\n");
    // The streamed front() is evaluated only if the assertion fails, so an empty error list is
    // never read.
    ASSERT_TRUE(s.errors.empty()) << s.errors.front();
    ASSERT_EQ(s.commands.size(), 7u);
    EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(s.commands[0].frames, 30);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[1].from, (Vec2{270, 480}));
    EXPECT_EQ(s.commands[2].to, (Vec2{300.5f, 400}));
    EXPECT_EQ(s.commands[2].frames, 12);
    EXPECT_EQ(s.commands[3].key, Key::AndroidBack);
    EXPECT_EQ(s.commands[4].text, "Doll #1") << "type keeps a '#' (the line's outer blanks are trimmed)";
    // The path is the rest of the line, so it may contain blanks.
    EXPECT_EQ(s.commands[5].path, "out/first shot.png");
    EXPECT_EQ(s.commands[6].kind, ScriptCommand::Kind::Quit);
    EXPECT_EQ(s.commands[6].line, 9);
}

TEST(LaunchScript, MalformedLinesAreReportedWithTheirNumbers)
{
    // Eleven lines, ten of them bad: parsing goes on after a mistake, so one run reports them all,
    // in line order.
    const ParsedScript s = ParseScript("wait\ntap 1\nwait 2\ndrag 1 2 3 4 0\nkey hyper\njump 3\ntype\nshot\nquit now\nwait -1\ntap a b\n");
    const std::vector<std::string> expected = {
        "line 1: wait needs a whole number of frames (wait F)",
        "line 2: tap needs two coordinates (tap X Y)",
        "line 4: drag needs four coordinates and a number of frames of at least 1 (drag X1 Y1 X2 Y2 F)",
        "line 5: unknown key 'hyper'",
        "line 6: unknown command 'jump'",
        "line 7: type needs the text to type",
        "line 8: shot needs a file path",
        "line 9: quit takes no arguments",
        "line 10: wait needs a whole number of frames (wait F)",
        "line 11: tap needs two coordinates (tap X Y)",
    };
    EXPECT_EQ(s.errors, expected);
    ASSERT_EQ(s.commands.size(), 1u) << "only the good line is kept";
}

} // namespace
} // namespace engine
