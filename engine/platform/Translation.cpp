#include "engine/platform/Translation.h"

#include <clocale>
#include <libintl.h>
#include <mutex>

namespace engine {

const char* Tr(const char* english)
{
    // An empty id would return the catalogue's header, not an empty text.
    if (english == nullptr || *english == '\0') return english;
    return dgettext(TEXT_DOMAIN, english);
}

const char* TrPlural(const char* singular, const char* plural, unsigned long n)
{
    return dngettext(TEXT_DOMAIN, singular, plural, n);
}

std::string Tr(const std::string& english) { return Tr(english.c_str()); }

std::string Tr(std::string_view english) { return Tr(std::string(english)); }

void BindTranslations(const std::filesystem::path& localeFolder)
{
    static std::once_flag localeTaken;
    std::call_once(localeTaken, [] { std::setlocale(LC_MESSAGES, ""); });
    bindtextdomain(TEXT_DOMAIN, localeFolder.string().c_str());
    // The game's text is UTF-8 whatever the character set of the locale (the C locale's is ASCII).
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
}

} // namespace engine
