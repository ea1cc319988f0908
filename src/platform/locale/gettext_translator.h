// The translation service on GNU gettext (glibc's libintl), text domain "minigolf".
#pragma once

#include <string>
#include <vector>

#include "core/translation.h"

namespace mg {

class GettextTranslator : public Translator {
public:
    // Looks for `<dir>/<language>/LC_MESSAGES/minigolf.mo` in each folder in turn (the
    // installed share/locale, the build tree's); English, or a language without a catalogue
    // in any of them, shows the source phrases.
    GettextTranslator(const std::string& language, std::vector<std::string> localeDirs);

    std::string language() const override { return m_language; }
    std::string translate(std::string_view msgid) const override;
    void setLanguage(const std::string& language) override;
    std::string ownName(const std::string& language) const override;

    // The folder the catalogue came from; "" when the source phrases are shown.
    const std::string& catalogueDir() const { return m_dir; }

private:
    // Points gettext at `language`'s catalogue in `dir`.
    static void use(const std::string& language, const std::string& dir);

    std::vector<std::string> m_dirs;
    std::string m_language;
    std::string m_dir;
};

}  // namespace mg
