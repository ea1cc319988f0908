#include "core/translation.h"

#include <algorithm>
#include <array>

#include "core/services.h"

namespace mg {

namespace {

constexpr std::array<const char*, 2> kChoosable = {"", "en"};

// "de_DE.UTF-8@euro" -> "de_DE": the codeset and modifier name no other catalogue here.
std::string bareLanguage(std::string_view name) {
    size_t cut = name.find_first_of(".@");
    return std::string(name.substr(0, cut));
}

}  // namespace

std::span<const char* const> choosableLanguages() { return kChoosable; }

std::string chooseLanguage(int storedChoice, const std::function<std::optional<std::string>(const char*)>& env) {
    if (storedChoice > 0 && storedChoice < static_cast<int>(kChoosable.size()))
        return kChoosable[static_cast<size_t>(storedChoice)];
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = env(variable);
        if (!value || value->empty()) continue;
        std::string first = value->substr(0, value->find(':'));
        if (first.empty()) continue;
        std::string bare = bareLanguage(first);
        if (bare == "C" || bare == "POSIX" || bare == "en" || bare.starts_with("en_")) return "en";
        return bare;
    }
    return "en";
}

std::string tr(std::string_view msgid) {
    auto* t = services().translator;
    return t ? t->translate(msgid) : std::string(msgid);
}

std::string trf(std::string_view msgid, std::initializer_list<TextArg> args) {
    const std::string phrase = tr(msgid);
    std::string out;
    out.reserve(phrase.size());
    size_t at = 0;
    // One pass over the phrase: an argument's own braces are never read as placeholders.
    while (at < phrase.size()) {
        const size_t open = phrase.find('{', at);
        const size_t close = open == std::string::npos ? open : phrase.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view name = std::string_view(phrase).substr(open + 1, close - open - 1);
        const TextArg* arg = nullptr;
        for (const TextArg& a : args)
            if (a.name == name) arg = &a;
        out.append(phrase, at, open - at);
        if (arg) out += arg->value;
        else out.append(phrase, open, close - open + 1);
        at = close + 1;
    }
    out.append(phrase, std::min(at, phrase.size()));
    return out;
}

std::string playerLanguage() {
    auto* t = services().translator;
    return t ? t->language() : "en";
}

}  // namespace mg
