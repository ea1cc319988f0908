// Numbers as the player's language writes them: its decimal mark and its grouping of
// thousands ("de": 42,31 and 12.345; "en": 42.31 and 12,345). Only for what a player reads:
// traces, logs and stored files keep the C locale's form, and so does the process's locale.
#pragma once

#include <string>
#include <string_view>

namespace mg {

struct NumberStyle {
    const char* decimalMark = ".";
    const char* groupMark = ",";
    // Numbers of fewer digits than this are not grouped (Spanish and Polish leave 1234 whole).
    int groupFrom = 4;
};

// The style of `language` ("pt_BR", "de_AT" and "de" alike by their language); English's for
// a language it does not know.
NumberStyle numberStyle(std::string_view language);

// A whole number: 12345 reads "12,345" in English, "12.345" in German.
std::string formatInteger(long long value, std::string_view language);
// A number kept in hundredths or tenths: `scaled` 4231 with `places` 2 reads "42.31", "42,31".
std::string formatFixed(long long scaled, int places, std::string_view language);

// The same in the language in use (playerLanguage()).
std::string playerInteger(long long value);
std::string playerFixed(long long scaled, int places);

}  // namespace mg
