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
    GettextTranslator(std::string language, const std::vector<std::string>& localeDirs);

    std::string language() const override { return m_language; }
    std::string translate(std::string_view msgid) const override;

    // The folder the catalogue came from; "" when the source phrases are shown.
    const std::string& catalogueDir() const { return m_dir; }

private:
    std::string m_language;
    std::string m_dir;
};

}  // namespace mg
