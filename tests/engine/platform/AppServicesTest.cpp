/*
 * Checks the services the game gets from its platform: identity, folders, opening of addresses,
 * network state, clipboard and spoken output. The AppServicesTest cases share a fixture that gives
 * each its own temporary folder and captures the log instead of printing it. A test fills an
 * AppConfig, and where needed the environment through ScopedEnv, before it builds AppServices,
 * then compares folders, records and log lines. ScopedEnv puts a variable back when its scope
 * ends, so the services are built and questioned inside that scope.
 */
#include "engine/platform/AppServices.h"
#include "engine/platform/SpeechOutput.h"

#include "engine/core/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/JobRunner.h"
#include "engine/core/Log.h"
#include "support/TestApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets (or clears, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    // Keeps the pointer to the name, not a copy, so name must outlive the object, as a string
    // literal does.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // what getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        Log::AddSink(capture);
        // Process id and test name keep runs at the same time apart; remove_all then clears what
        // an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("poppet-services-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        Log::RemoveSink(capture);
        Log::SetStderrEnabled(true);
        fs::remove_all(dir);
    }
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    fs::path dir;
};

} // namespace

TEST_F(AppServicesTest, IdentityComesFromTheConfig)
{
    AppConfig config;
    config.version = "2.3.4";
    config.identifier = "com.example.dolls";
    config.developmentBuild = true;
    config.dataDir = dir;
    AppServices services(config);
    EXPECT_EQ(services.version(), "2.3.4");
    EXPECT_EQ(services.identifier(), "com.example.dolls");
    EXPECT_TRUE(services.isDevelopmentBuild());
    EXPECT_EQ(services.platformName(), "Linux");
    config.developmentBuild = false;
    EXPECT_FALSE(AppServices(config).isDevelopmentBuild());
}

TEST_F(AppServicesTest, DataDirHoldsPrivateCacheAndGalleryCreatedOnFirstUse)
{
    AppConfig config;
    config.dataDir = dir / "run";
    AppServices services(config);
    // Must come before the getters below, since asking for a folder creates it.
    EXPECT_FALSE(fs::exists(dir / "run")) << "nothing is created before it is asked for";
    EXPECT_EQ(services.privateFolder(), dir / "run" / "private");
    EXPECT_EQ(services.cacheFolder(), dir / "run" / "cache");
    EXPECT_EQ(services.galleryFolder(), dir / "run" / "gallery");
    EXPECT_EQ(services.logFolder(), dir / "run" / "private") << "a portable folder keeps the log with the run";
    for (const auto* folder : {&services.privateFolder(), &services.cacheFolder(), &services.galleryFolder()})
        EXPECT_TRUE(fs::is_directory(*folder)) << *folder;
}

TEST_F(AppServicesTest, RelativeDataDirIsMadeAbsolute)
{
    const auto previous = fs::current_path();
    // The working folder is dir only while the services are built, and is put back before the
    // question, so the right answer needs a path already made absolute by the constructor. The
    // whole process shares this folder, so restoring it matters to later tests too.
    fs::current_path(dir);
    AppConfig config;
    config.dataDir = "portable";
    AppServices services(config);
    fs::current_path(previous);
    EXPECT_EQ(services.privateFolder(), dir / "portable" / "private")
        << "a later change of the working folder must not move the player's data";
}

TEST_F(AppServicesTest, XdgFoldersAndTheirFallbacks)
{
    // HOME points into the test folder for both blocks, so the fallbacks create nothing in the
    // real home folder.
    ScopedEnv home("HOME", (dir / "home").string());
    {
        ScopedEnv data("XDG_DATA_HOME", (dir / "data").string());
        ScopedEnv cache("XDG_CACHE_HOME", (dir / "cachehome").string());
        ScopedEnv state("XDG_STATE_HOME", (dir / "state").string());
        AppServices services{AppConfig{}};
        EXPECT_EQ(services.privateFolder(), dir / "data" / "poppet");
        EXPECT_EQ(services.cacheFolder(), dir / "cachehome" / "poppet");
        EXPECT_EQ(services.logFolder(), dir / "state" / "poppet");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        ScopedEnv cache("XDG_CACHE_HOME", "relative/ignored");   // XDG: relative values are ignored
        ScopedEnv state("XDG_STATE_HOME", std::nullopt);
        AppServices services{AppConfig{}};
        EXPECT_EQ(services.privateFolder(), dir / "home" / ".local/share" / "poppet");
        EXPECT_EQ(services.cacheFolder(), dir / "home" / ".cache" / "poppet");
        EXPECT_EQ(services.logFolder(), dir / "home" / ".local/state" / "poppet");
        EXPECT_TRUE(fs::is_directory(dir / "home" / ".local/state" / "poppet"));
        EXPECT_TRUE(fs::is_directory(dir / "home" / ".local/share" / "poppet"));
    }
}

TEST_F(AppServicesTest, GalleryIsTheUsersPicturesFolder)
{
    ScopedEnv home("HOME", (dir / "home").string());
    ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
    fs::create_directories(dir / "home");
    {
        // Nothing configured: xdg-user-dir answers the home folder itself, which is not a pictures folder.
        AppServices services{AppConfig{}};
        EXPECT_EQ(services.galleryFolder(), dir / "home" / "Pictures");
    }
    ASSERT_TRUE(WriteFileAtomic(dir / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"));
    AppServices services{AppConfig{}};
    // xdg-user-dir may not be installed; then the configured folder is not found and Pictures is
    // the answer. With the tool, $HOME/Bilder expands to the Bilder folder under the test's home.
    const bool haveTool = std::system("command -v xdg-user-dir >/dev/null 2>&1") == 0;
    EXPECT_EQ(services.galleryFolder(), haveTool ? dir / "home" / "Bilder" : dir / "home" / "Pictures");
    EXPECT_TRUE(fs::is_directory(services.galleryFolder()));
}

TEST_F(AppServicesTest, PackageFolderIsTheConfiguredOneOrContentBesideTheProgram)
{
    AppConfig config;
    config.dataDir = dir;
    config.contentDir = dir / "pkg";
    EXPECT_EQ(AppServices(config).packageFolder(), dir / "pkg");
    config.contentDir.clear();
    // /proc/self/exe links to the running test program, so the expected folder is worked out
    // without asking the services.
    const auto exeFolder = fs::read_symlink("/proc/self/exe").parent_path();
    // When no content lies beside the program but an installed one lies in share/poppet/content
    // one level up, the check below does not apply.
    if (!fs::exists(exeFolder / "content") && fs::exists(exeFolder.parent_path() / "share/poppet/content"))
        GTEST_SKIP() << "installed layout";
    EXPECT_EQ(AppServices(config).packageFolder(), exeFolder / "content");
    EXPECT_FALSE(fs::exists(dir / "pkg")) << "the package folder is read only: never created";
}

TEST_F(AppServicesTest, OpenUrlRecordsAllowedAddressesAndRefusesOthers)
{
    AppConfig config;
    config.dataDir = dir;
    config.headless = true;
    AppServices services(config);
    struct Case { const char* why; std::string url; bool opened; };
    const Case cases[] = {
        {"web page", "https://play.google.com/store/apps/details?id=com.poppet.dressup", true},
        {"plain http", "http://example.com", true},
        {"store app link", "market://details?id=com.poppet.dressup", true},
        {"local file", "file:///tmp/shared_img.png", true},
        {"scheme in capitals", "HTTPS://example.com", true},
        {"javascript", "javascript:alert(1)", false},
        {"a command", "ssh://host", false},
        {"no scheme", "example.com", false},
        {"empty", "", false},
        {"a line break hidden inside", "https://example.com/\nrm -rf", false},
        {"scheme starting with a digit", "1http://x", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Cleared for each address, so the line count below belongs to this one alone: none when
        // accepted, one warning when refused.
        capture->Clear();
        EXPECT_EQ(services.OpenURL(c.url), c.opened) << c.why;
        if (c.opened) {
            expected.push_back(c.url);
            EXPECT_TRUE(capture->Lines().empty()) << c.why;
        } else {
            ASSERT_EQ(capture->Lines().size(), 1u) << c.why;
            EXPECT_EQ(capture->Lines()[0].level, LogLevel::Warning) << c.why;
        }
    }
    EXPECT_EQ(services.openedUrls(), expected) << "accepted addresses are recorded in order";
}

TEST_F(AppServicesTest, WindowRunWithLaunchingOffOnlyRecords)
{
    AppConfig config;
    config.dataDir = dir;
    config.headless = false;
    AppServices services(config);
    // This is not a headless run, so launching has to be off before the first OpenURL(). The call
    // still returns true and the address is still recorded.
    services.SetLaunchUrls(false);
    EXPECT_TRUE(services.OpenURL("https://example.com"));
    EXPECT_EQ(services.openedUrls(), std::vector<std::string>{"https://example.com"});
}

TEST_F(AppServicesTest, ReachabilityChangeIsRaisedOncePerChange)
{
    AppConfig config;
    config.dataDir = dir;
    config.networkReachable = false;
    AppServices services(config);
    EXPECT_FALSE(services.isNetworkReachable());
    std::vector<bool> seen;
    services.onReachabilityChanged.Subscribe([&](bool r) { seen.push_back(r); }).Release();
    // Starting from false: setting false is no change, the first true raises true, the second
    // raises nothing, and the last false raises false, which leaves {true, false}.
    services.SetNetworkReachable(false);
    services.SetNetworkReachable(true);
    services.SetNetworkReachable(true);
    services.SetNetworkReachable(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(services.isNetworkReachable());
}

TEST_F(AppServicesTest, ClipboardWithoutVideoIsKeptInMemory)
{
    // With video running the text would go through SDL, as the next test shows, and the in-memory
    // path would not be tried.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    AppConfig config;
    config.dataDir = dir;
    AppServices services(config);
    EXPECT_EQ(services.GetClipboardText(), "");
    services.SetClipboardText("Poupée");
    EXPECT_EQ(services.GetClipboardText(), "Poupée");
}

TEST_F(AppServicesTest, ClipboardWithVideoGoesThroughSdl)
{
    // SDL reads this variable when video starts, so it must be set first; the dummy driver needs
    // no display.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    AppConfig config;
    config.dataDir = dir;
    AppServices services(config);
    services.SetClipboardText("copied id");
    // Read straight from SDL, to show that the text reached it and not just a copy inside the
    // services. SDL hands over memory that the caller must free.
    char* sdlText = SDL_GetClipboardText();
    EXPECT_STREQ(sdlText, "copied id");
    SDL_free(sdlText);
    EXPECT_EQ(services.GetClipboardText(), "copied id");
    // Video is shut down again because the test of the in-memory clipboard asserts that it is off.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// libspeechd 0.11 leaks the message of a failed autospawn (126 bytes from vasprintf, once a run; its own
// frames have no frame pointers, so only the allocator shows in the stack).
extern "C" const char* __lsan_default_suppressions() { return "leak:__vasprintf_internal\n"; }

TEST(DesktopSpeech, WithNoSpeechServiceItSaysSoOnceAndStaysSilent)
{
    test::TestApp t;
    // An address where no service listens, so the answer does not depend on what runs on this machine.
    const ScopedEnv address("SPEECHD_ADDRESS", std::string("inet_socket:127.0.0.1:9"));
    // Declared after t and address and so destroyed before them: it was given the app's job
    // runner, and the address must be in place when it connects.
    std::unique_ptr<SpeechOutput> speech = MakeDesktopSpeech(t->jobs());
    for (const char* words : {"Music, on", "Sounds, off", "Done"}) speech->Say(words);
    // Lets the first attempt fail completely, so that the next Say() comes after a failure already
    // logged and must not log it a second time.
    t->jobs().WaitIdle();
    speech->Say("After the failed connection");
    t->jobs().WaitIdle();
    EXPECT_EQ(t.log().CountContaining("Read aloud is silent"), 1u);
    // The notice itself must stay below Warning: a machine without speech is a normal case.
    for (const auto& line : t.log().Lines()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}
