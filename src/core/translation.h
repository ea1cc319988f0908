// The player's language: texts a player reads are looked up by their English phrase (the
// source language, "C") in the "minigolf" catalogue of the language chosen.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mg {

inline constexpr const char* TEXT_DOMAIN = "minigolf";
// The stored language choice: an index of choosableLanguages().
inline constexpr const char* LANGUAGE_PREF_KEY = "Language";

// What the platform provides behind the Tr facade.
class Translator {
public:
    virtual ~Translator() = default;
    // The language in use ("de", "pt_BR"; "en" for the source language).
    virtual std::string language() const = 0;
    // The phrase in the language in use; the phrase itself when the catalogue lacks it.
    virtual std::string translate(std::string_view msgid) const = 0;
};

// Languages the options can choose, by their stored index; index 0 follows the environment.
// Append only: the stored choice is the position here.
std::span<const char* const> choosableLanguages();

// The language a player asked for: a stored choice (an index of choosableLanguages(), 0 or
// out of range for none) wins over the environment, read the way gettext reads it: the first
// of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is set and not empty. "C"
// and "POSIX" mean English, and so does any English ("en_GB"). The result is a bare catalogue name: "de_DE.UTF-8@euro" gives
// "de_DE"; "en" when nothing asks for another.
std::string chooseLanguage(int storedChoice, const std::function<std::optional<std::string>(const char*)>& env);

// `msgid` in the player's language; the phrase itself with no translator running. The one
// function C++ looks player-facing phrases up with (xgettext's keyword "tr").
std::string tr(std::string_view msgid);
// The language in use; "en" with no translator running.
std::string playerLanguage();

}  // namespace mg
