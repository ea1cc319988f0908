#include "core/translation.h"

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

std::string playerLanguage() {
    auto* t = services().translator;
    return t ? t->language() : "en";
}

}  // namespace mg
