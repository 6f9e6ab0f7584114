/*
 * Checks that texts come from a gettext catalogue when one fits the language asked for, and stay
 * English otherwise. The fixture compiles a small catalogue with msgfmt into a temporary locale
 * folder and saves the process's locale and LANGUAGE. Each test then sets LANGUAGE, binds a folder
 * directly or by building AppServices, and looks texts up. TearDown() undoes these process-wide
 * changes.
 */
#include "engine/platform/Translation.h"

#include "engine/core/App.h"
#include "engine/platform/AppServices.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A catalogue for a made-up language "xx", compiled with the gettext tools as a translator's would be.
constexpr const char* CATALOGUE = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "YES"
msgstr "JA"

msgid "Version {0}"
msgstr "Fassung {0}"

msgid "Made a doll from the picture."
msgid_plural "Made {0} dolls from the picture."
msgstr[0] "Eine Puppe gemacht."
msgstr[1] "{0} Puppen gemacht."
)";

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from here with m_root still empty, which tells TearDown() that there
        // is nothing to undo.
        if (std::system("command -v msgfmt >/dev/null 2>&1") != 0) GTEST_SKIP() << "msgfmt (Debian package gettext) is missing";
        // mkdtemp writes the unique name over the XXXXXX in place, so m_root is taken from pattern
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "poppet-translation-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        const fs::path messages = m_root / "locale" / "xx" / "LC_MESSAGES";
        fs::create_directories(messages);
        // The unnamed stream closes at the end of the statement, so the text is in the file before
        // msgfmt reads it.
        std::ofstream(m_root / "xx.po") << CATALOGUE;
        const std::string compile = "msgfmt -o '" + (messages / "poppet.mo").string() + "' '" + (m_root / "xx.po").string() + "'";
        ASSERT_EQ(std::system(compile.c_str()), 0);
        // LANGUAGE is only heard outside the plain C locale; C.UTF-8 is on every Debian system.
        m_locale = std::setlocale(LC_MESSAGES, nullptr);
        ASSERT_NE(std::setlocale(LC_MESSAGES, "C.UTF-8"), nullptr);
        const char* language = std::getenv("LANGUAGE");
        if (language) m_language = language;
        m_hadLanguage = language != nullptr;
    }

    void TearDown() override
    {
        if (m_root.empty()) return;
        if (m_hadLanguage) setenv("LANGUAGE", m_language.c_str(), 1);
        else unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, m_locale.c_str());
        // Points the lookup away from the folder about to be deleted, so later tests do not depend
        // on it.
        engine::BindTranslations(m_root / "no-such-folder");
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    fs::path m_root;
    std::string m_locale, m_language;
    bool m_hadLanguage = false;
};

TEST_F(TranslationTest, TextsComeFromTheCatalogueOfTheLanguageAskedFor)
{
    setenv("LANGUAGE", "xx", 1);
    engine::BindTranslations(m_root / "locale");
    EXPECT_STREQ(engine::Tr("YES"), "JA");
    EXPECT_EQ(engine::Tr(std::string("Version {0}")), "Fassung {0}") << "the places stay in the translation";
    // The catalogue's rule n != 1 gives form 0 for 1 and form 1 for 3. TrPlural() picks the form
    // but leaves {0} for the caller to fill.
    EXPECT_STREQ(engine::TrPlural("Made a doll from the picture.", "Made {0} dolls from the picture.", 1), "Eine Puppe gemacht.");
    EXPECT_STREQ(engine::TrPlural("Made a doll from the picture.", "Made {0} dolls from the picture.", 3), "{0} Puppen gemacht.");
    EXPECT_STREQ(engine::Tr("NO"), "NO") << "a text the catalogue lacks stays English";
    // gettext answers the empty text with the catalogue's header, so Tr() has to treat it apart.
    EXPECT_STREQ(engine::Tr(""), "") << "not the catalogue's header";
}

TEST_F(TranslationTest, TheGameReadsTheCataloguesInItsContentsLocaleFolder)
{
    setenv("LANGUAGE", "xx", 1);
    engine::AppConfig config;
    config.contentDir = m_root.string();   // holds locale/xx/LC_MESSAGES/poppet.mo
    config.dataDir = (m_root / "data").string();
    // The test binds no folder itself, so building the services must do it.
    engine::AppServices services(config);
    EXPECT_STREQ(engine::Tr("YES"), "JA");
}

TEST_F(TranslationTest, WithoutACatalogueTheEnglishTextIsKept)
{
    struct Case {
        const char* language;
        const char* folder;
    };
    // The first case has no folder at all; the second has the catalogue folder, but nothing for yy
    // in it. A count of 2 then gets the English plural.
    for (const Case c : {Case{"xx", "no-such-folder"}, Case{"yy", "locale"}}) {
        SCOPED_TRACE(std::string(c.language) + " in " + c.folder);
        setenv("LANGUAGE", c.language, 1);
        engine::BindTranslations(m_root / c.folder);
        EXPECT_STREQ(engine::Tr("YES"), "YES");
        EXPECT_STREQ(engine::TrPlural("Made a doll from the picture.", "Made {0} dolls from the picture.", 2),
                     "Made {0} dolls from the picture.");
    }
}

} // namespace
