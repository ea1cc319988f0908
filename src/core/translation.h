// The player's language: texts a player reads are looked up by their English phrase (the
// source language, "C") in the "minigolf" catalogue of the language chosen.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg {

inline constexpr const char* TEXT_DOMAIN = "minigolf";
// The stored language choice: an index of choosableLanguages().
inline constexpr const char* LANGUAGE_PREF_KEY = "Language";
// A catalogue gives its language's own name ("Deutsch") as its translation of "English" in
// this context.
inline constexpr const char* LANGUAGE_NAME_CONTEXT = "language name";

// What the platform provides behind the Tr facade.
class Translator {
public:
    virtual ~Translator() = default;
    // The language in use ("de", "pt_BR"; "en" for the source language).
    virtual std::string language() const = 0;
    // The phrase in the language in use; the phrase itself when the catalogue lacks it.
    virtual std::string translate(std::string_view msgid) const = 0;
    // Texts in `language` ("de", "en") from the next look-up on.
    virtual void setLanguage(const std::string& language) = 0;
    // `language`'s own name as its catalogue gives it (`LANGUAGE_NAME_CONTEXT`), its code
    // when the catalogue lacks the entry; "" when there is no catalogue for it.
    virtual std::string ownName(const std::string& language) const = 0;
};

// A component whose C++ writes texts of its own (phrases with numbers and names in them)
// writes them again when the player switches language; a plain UiText needs nothing, it is
// looked up as it is drawn.
class ComposesTexts {
public:
    virtual ~ComposesTexts() = default;
    virtual void composeTexts() = 0;
};

// Languages the options can choose, by their stored index: 0 follows the environment, 1 is
// English, then the languages of po/LINGUAS in its order (append only there: the stored
// choice is the position here).
std::span<const char* const> choosableLanguages();

// A language the options offer: its stored choice and its own name.
struct LanguageOption {
    int choice = 0;
    std::string name;
};
// English and each choosable language that has a catalogue, in the order of
// choosableLanguages(); English alone with no translator running.
std::vector<LanguageOption> languageOptions();
// The stored choice (0: the environment's language).
int languageChoice();
// Stores `choice` and shows every text in its language from now on: the texts of the scene's
// ComposesTexts components are written again at once.
void setLanguageChoice(int choice);

// The language a player asked for: a stored choice (an index of choosableLanguages(), 0 or
// out of range for none) wins over the environment, read the way gettext reads it: the first
// of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that is set and not empty. "C"
// and "POSIX" mean English, and so does any English ("en_GB"). The result is a bare catalogue name: "de_DE.UTF-8@euro" gives
// "de_DE"; "en" when nothing asks for another.
std::string chooseLanguage(int storedChoice, const std::function<std::optional<std::string>(const char*)>& env);

// `msgid` in the player's language; the phrase itself with no translator running. The one
// function C++ looks player-facing phrases up with (xgettext's keyword "tr").
std::string tr(std::string_view msgid);
// A value for a "{name}" placeholder of trf: a number goes in as the player's language writes
// it (core/number_format.h: "12,345", "12.345").
struct TextArg {
    TextArg(std::string_view placeholder, std::string text) : name(placeholder), value(std::move(text)) {}
    TextArg(std::string_view placeholder, int number);
    std::string_view name;
    std::string value;
};

// `msgid` in the player's language with each "{name}" replaced by its argument, so that the
// phrase is looked up whole and a translation may move its numbers (xgettext's keyword
// "trf"). A placeholder without an argument stays as written: key hints fill theirs later.
std::string trf(std::string_view msgid, std::initializer_list<TextArg> args);

// Marks a phrase kept in a field for the catalogue without looking it up: the field is
// looked up with tr where it is shown (xgettext's keyword "trMark").
constexpr const char* trMark(const char* msgid) { return msgid; }
// The same for a phrase with a context, told apart from the same phrase elsewhere
// (xgettext's keyword "trMarkIn:1c,2"); gives the phrase.
constexpr const char* trMarkIn(const char* /*context*/, const char* msgid) { return msgid; }

// The language in use; "en" with no translator running.
std::string playerLanguage();

}  // namespace mg
