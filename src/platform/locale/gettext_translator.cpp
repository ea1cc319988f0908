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

GettextTranslator::GettextTranslator(std::string language, const std::vector<std::string>& localeDirs)
    : m_language(std::move(language)) {
    if (m_language == "en") return;
    m_dir = findCatalogue(m_language, localeDirs);
    if (m_dir.empty()) return;
    bindtextdomain(TEXT_DOMAIN, m_dir.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    // gettext ignores LANGUAGE under the "C" locale; C.UTF-8 lets it through without the
    // player's locale being installed. Only messages change: numbers keep the C locale.
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::string(messages) == "C" || std::string(messages) == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    setenv("LANGUAGE", m_language.c_str(), 1);
    ++_nl_msg_cat_cntr;
}

std::string GettextTranslator::translate(std::string_view msgid) const {
    if (m_dir.empty() || msgid.empty()) return std::string(msgid);
    std::string key(msgid);
    return dgettext(TEXT_DOMAIN, key.c_str());
}

}  // namespace mg
