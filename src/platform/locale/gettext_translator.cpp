#include "platform/locale/gettext_translator.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

// glibc's catalogue cache counter: raising it makes the next lookup see a changed LANGUAGE
// (the gettext manual's way of switching languages in a running program).
extern "C" int _nl_msg_cat_cntr;  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)

namespace mg {

namespace {

// The catalogue for `language`, trying "pt_BR" before "pt" as gettext does.
std::string findCatalogue(const std::string& language, const std::vector<std::string>& dirs) {
    std::vector<std::string> names{language};
    size_t cut = language.find('_');
    if (cut != std::string::npos) names.push_back(language.substr(0, cut));
    for (const std::string& dir : dirs) {
        for (const std::string& name : names) {
            std::error_code ec;
            auto mo = std::filesystem::path(dir) / name / "LC_MESSAGES" / (std::string(TEXT_DOMAIN) + ".mo");
            if (std::filesystem::is_regular_file(mo, ec)) return dir;
        }
    }
    return {};
}

}  // namespace

GettextTranslator::GettextTranslator(const std::string& language, std::vector<std::string> localeDirs)
    : m_dirs(std::move(localeDirs)) {
    setLanguage(language);
}

void GettextTranslator::setLanguage(const std::string& language) {
    m_language = language;
    m_dir = m_language == "en" ? std::string() : findCatalogue(m_language, m_dirs);
    if (!m_dir.empty()) use(m_language, m_dir);
}

void GettextTranslator::use(const std::string& language, const std::string& dir) {
    bindtextdomain(TEXT_DOMAIN, dir.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    // gettext ignores LANGUAGE under the "C" locale; C.UTF-8 lets it through without the
    // player's locale being installed. Only messages change: numbers keep the C locale.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::string(messages) == "C" || std::string(messages) == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", language.c_str(), 1);  // NOLINT(concurrency-mt-unsafe): the game's one thread
    ++_nl_msg_cat_cntr;
}

std::string GettextTranslator::translate(std::string_view msgid) const {
    if (m_dir.empty() || msgid.empty()) return std::string(msgid);
    std::string key(msgid);
    return dgettext(TEXT_DOMAIN, key.c_str());
}

std::string GettextTranslator::ownName(const std::string& language) const {
    if (language == "en") return "English";
    const std::string dir = findCatalogue(language, m_dirs);
    if (dir.empty()) return "";
    // That catalogue is read for one look-up, then the one in use again.
    const std::string key = std::string(LANGUAGE_NAME_CONTEXT) + '\004' + "English";
    use(language, dir);
    const char* found = dgettext(TEXT_DOMAIN, key.c_str());
    std::string name = found == key ? language : std::string(found);
    if (m_dir.empty()) {
        unsetenv("LANGUAGE");  // NOLINT(concurrency-mt-unsafe): the game's one thread
        ++_nl_msg_cat_cntr;
    } else {
        use(m_language, m_dir);
    }
    return name;
}

}  // namespace mg
