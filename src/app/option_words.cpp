/*
 * Splits a command-line word at its equals sign, and suggests an option for a mistyped one by
 * taking the candidate with the smallest Levenshtein distance and dropping it when that is still
 * too far.
 */
#include "app/option_words.h"

#include <algorithm>

#ifndef MG_VERSION
#define MG_VERSION "0.0.0"
#endif

namespace mg {

const char* const VERSION_TEXT = "minigolf " MG_VERSION "\n";

namespace {

// No option is near this long; a longer word is no slip of the fingers.
constexpr size_t LONGEST_GUESS = 40;

// One row serves as the whole table: before its update row[j] belongs to the previous prefix of a,
// and diagonal keeps the cell that was just overwritten.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::pair<std::string, std::optional<std::string>> splitOptionWord(const std::string& word) {
    if (word.rfind("--", 0) != 0) return {word, std::nullopt};
    // Only the first "=" parts the word, so "--input=a=b" yields "a=b", and "--input=" yields an
    // empty value rather than none.
    const size_t eq = word.find('=');
    if (eq == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

std::optional<std::string> nearestOption(const std::string& unknown, const std::vector<std::string>& known) {
    if (unknown.empty() || unknown.size() > LONGEST_GUESS) return std::nullopt;
    std::optional<std::string> best;
    size_t bestDistance = 0;
    for (const std::string& option : known) {
        const size_t d = editDistance(unknown, option);
        // On a tie the earlier entry of known stays.
        if (!best || d < bestDistance) {
            best = option;
            bestDistance = d;
        }
    }
    // A third of the word may be wrong (at least two letters): "--headles", "--sede", "-scene".
    const size_t allowed = std::max<size_t>(2, unknown.size() / 3);
    // "--sede" has six letters, so two edits are allowed, and "--seed" is exactly two away.
    if (!best || bestDistance > allowed) return std::nullopt;
    return best;
}

}  // namespace mg
