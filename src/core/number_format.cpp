/*
 * Writes whole and fixed-point numbers as text in a language's style. The language tag picks a row
 * of one constant table, the digits are grouped from an unsigned magnitude, and the sign is put in
 * front afterwards, so grouping never counts a minus.
 */
#include "core/number_format.h"

#include <array>
#include <cstdlib>

#include "core/translation.h"

namespace mg {

namespace {

struct LanguageStyle {
    const char* language;
    NumberStyle style;
};

// A no-break space between groups, where the language puts a space: the number never breaks
// over two lines.
constexpr const char* NBSP = "\xC2\xA0";

constexpr std::array<LanguageStyle, 7> STYLES = {{
    {"en", {".", ",", 4}},
    {"de", {",", ".", 4}},
    {"fr", {",", NBSP, 4}},
    {"es", {",", ".", 5}},
    {"it", {",", ".", 4}},
    {"pt", {",", ".", 4}},
    {"pl", {",", NBSP, 5}},
}};

// The digits of `magnitude` with the style's group mark every three from the right.
std::string grouped(unsigned long long magnitude, const NumberStyle& style) {
    std::string digits = std::to_string(magnitude);
    if (static_cast<int>(digits.size()) < style.groupFrom) return digits;
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // With 12345 the mark goes in before index 2, where 3 digits remain; i > 0 keeps 123456
        // from starting with a mark.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += style.groupMark;
        out += digits[i];
    }
    return out;
}

}  // namespace

NumberStyle numberStyle(std::string_view language) {
    const std::string_view bare = language.substr(0, language.find('_'));
    for (const LanguageStyle& s : STYLES)
        if (bare == s.language) return s.style;
    return STYLES[0].style;
}

std::string formatInteger(long long value, std::string_view language) {
    const std::string sign = value < 0 ? "-" : "";
    // Negating as unsigned also works for the smallest long long, whose magnitude does not fit the
    // signed type.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return sign + grouped(magnitude, numberStyle(language));
}

std::string formatFixed(long long scaled, int places, std::string_view language) {
    if (places <= 0) return formatInteger(scaled, language);
    unsigned long long unit = 1;
    // At most 19 places: 10^19 is the largest power of ten that 64 bits hold.
    for (int i = 0; i < places; ++i) unit *= 10;
    const NumberStyle style = numberStyle(language);
    const unsigned long long magnitude =
        scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
    std::string fraction = std::to_string(magnitude % unit);
    // Restores zeros the remainder drops: 4205 with 2 places leaves 5, padded to "05" for "42.05".
    fraction.insert(0, static_cast<size_t>(places) - fraction.size(), '0');
    // The sign comes from scaled because the whole part can be 0: -5 with 2 places reads "-0.05".
    return (scaled < 0 ? "-" : "") + grouped(magnitude / unit, style) + style.decimalMark + fraction;
}

std::string playerInteger(long long value) { return formatInteger(value, playerLanguage()); }

std::string playerFixed(long long scaled, int places) { return formatFixed(scaled, places, playerLanguage()); }

}  // namespace mg
