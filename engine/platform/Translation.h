#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The text domain of the game's catalogue: <locale folder>/<language>/LC_MESSAGES/poppet.mo.
inline constexpr const char* TEXT_DOMAIN = "poppet";

/// Every text the player reads goes through Tr: the English text is the message id, so without a
/// catalogue for the player's language (or before BindTranslations) the text comes back unchanged.
/// Texts with {0}-style places keep them in the id; the caller formats the translated text. The result
/// lives as long as the program (the catalogue's own memory, or `english` itself). Any thread.
const char* Tr(const char* english);
std::string Tr(const std::string& english);
std::string Tr(std::string_view english);

/// The form of a counted text for `n` in the player's language: English has `singular` for 1 and `plural`
/// otherwise (either may leave the number out, or hold it as {0} for the caller to format). Any thread.
const char* TrPlural(const char* singular, const char* plural, unsigned long n);

/// Marks a text for the catalogue where it cannot be translated yet (a constant, a table): the text is
/// returned as it is and translated with Tr where it is shown.
constexpr const char* TrLater(const char* english) { return english; }

/// Reads the catalogues from `localeFolder` from now on, in the language the environment asks for
/// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG). Only the messages category of the locale is taken from the
/// environment: numbers keep the C locale, which the save files and the catalogue's parsing rely on.
/// Called by AppServices with the content's "locale" folder; calling it again rebinds. Any thread.
void BindTranslations(const std::filesystem::path& localeFolder);

} // namespace engine
