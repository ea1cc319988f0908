#include "core/translation.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/number_format.h"
#include "core/scene.h"
#include "core/services.h"

// The languages of po/LINGUAS, space-separated, from the build; a build that compiles no
// catalogue (the fuzz targets) has none.
#ifndef MG_LINGUAS
#define MG_LINGUAS ""
#endif

namespace mg {

namespace {

// TRANSLATORS: the name of your language in your language ("Deutsch", "Français"), as the
// options' language row lists it.
constexpr const char* OWN_NAME = trMarkIn("language name", "English");

const std::vector<const char*>& choosable() {
    static const std::vector<const char*> list = [] {
        static std::vector<std::string> names;
        std::istringstream in(MG_LINGUAS);
        for (std::string name; in >> name;) names.push_back(name);
        std::vector<const char*> out = {"", "en"};
        for (const std::string& name : names) out.push_back(name.c_str());
        return out;
    }();
    return list;
}

// "de_DE.UTF-8@euro" -> "de_DE": the codeset and modifier name no other catalogue here.
std::string bareLanguage(std::string_view name) {
    size_t cut = name.find_first_of(".@");
    return std::string(name.substr(0, cut));
}

}  // namespace

std::span<const char* const> choosableLanguages() { return choosable(); }

std::vector<LanguageOption> languageOptions() {
    std::vector<LanguageOption> out = {{1, OWN_NAME}};
    const Translator* t = services().translator;
    if (!t) return out;
    const std::span<const char* const> all = choosableLanguages();
    for (size_t i = 2; i < all.size(); ++i)
        if (std::string name = t->ownName(all[i]); !name.empty()) out.push_back({static_cast<int>(i), std::move(name)});
    return out;
}

int languageChoice() { return Prefs::getInt(LANGUAGE_PREF_KEY, 0); }

void setLanguageChoice(int choice) {
    App::setLanguageChoice(choice);
    Scene* scene = services().scene;
    if (!scene) return;
    // Components not created yet write their texts when they are, in the new language.
    for (ComposesTexts* c : scene->findObjectsOfType<ComposesTexts>(true))
        if (const auto* component = dynamic_cast<const Component*>(c); component && component->created())
            c->composeTexts();
}

std::string chooseLanguage(int storedChoice, const std::function<std::optional<std::string>(const char*)>& env) {
    if (storedChoice > 0 && storedChoice < static_cast<int>(choosable().size()))
        return choosable()[static_cast<size_t>(storedChoice)];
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

TextArg::TextArg(std::string_view placeholder, int number) : name(placeholder), value(playerInteger(number)) {}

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
