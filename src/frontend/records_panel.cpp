#include "frontend/records_panel.h"

#include <algorithm>
#include <set>

#include "core/scene.h"
#include "core/services.h"
#include "core/translation.h"
#include "frontend/level_select.h"
#include "persistence/awards.h"
#include "persistence/hole_record.h"
#include "persistence/pref_keys.h"

namespace {

const char* const NOTHING = "\xE2\x80\x93";  // an en dash
// Wide enough for a best time ("42.31") with a space before it.
const int COLUMN = 6;
const int PER_ROW = 9;

std::string padded(const std::string& s, int glyphs) {
    return std::string(static_cast<size_t>(std::max(0, COLUMN - glyphs)), ' ') + s;
}

// Characters of UTF-8 text: a column is counted in glyphs of the fixed-width font.
int glyphs(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

std::string cell(int value) {
    // The dash is one glyph in three bytes: pad by glyphs, not bytes.
    if (value <= 0) return padded(NOTHING, 1);
    const std::string s = std::to_string(value);
    return padded(s, static_cast<int>(s.size()));
}

std::string timeCell(int hundredths) {
    if (hundredths <= 0) return padded(NOTHING, 1);
    // From 100 s on, tenths: every row keeps the same width, so the centred rows line up.
    std::string s = HoleRecord::timeText(hundredths);
    if (hundredths >= 10000) s.pop_back();
    return padded(s, static_cast<int>(s.size()));
}

std::string toPar(int strokes, int par) {
    const int d = strokes - par;
    return d == 0 ? "E" : (d > 0 ? "+" : "") + std::to_string(d);
}

}  // namespace

namespace Tarn {

void RecordsPanel::OnEnabled() {
    m_course = 0;
    refresh();
}

// The holes are the scenes after the menu, as the level select counts them.
int RecordsPanel::holeCount() const { return std::max(0, mg::Scenes::count() - 1 - mg::Scenes::currentIndex()); }

int RecordsPanel::courseCount() const {
    const int per = std::max(1, holesPerCourse);
    return std::max(1, (holeCount() + per - 1) / per);
}

void RecordsPanel::nextCourse() {
    m_course = (m_course + 1) % courseCount();
    refresh();
}

void RecordsPanel::refresh() {
    const int per = std::max(1, holesPerCourse);
    m_course = std::clamp(m_course, 0, courseCount() - 1);
    const int first = m_course * per + 1;
    const int last = std::min(holeCount(), first + per - 1);
    if (mg::SceneObject* o = nextCourseButton.get()) o->setActive(courseCount() > 1);
    if (mg::UiText* t = courseText.get())
        t->text = LevelSelect::pageTitle(first, last, per, LevelSelect::courseName(courseNames.get(), m_course + 1));
    if (mg::UiText* t = gamesText.get()) t->text = gamesLine();
    if (mg::UiText* t = bestRoundText.get()) t->text = bestRoundLine(m_course, first, last, noRoundLine);
    if (mg::UiText* t = holesText.get()) t->text = holesGrid(first, last);
    if (mg::UiText* t = awardsText.get()) {
        const std::vector<AchivementEx*> found = scene().findObjectsOfType<AchivementEx>(true);
        const std::vector<const AchivementEx*> records(found.begin(), found.end());
        t->text = awardsLines(records, courseLabel, noAwardsLine);
    }
}

std::string RecordsPanel::gamesLine() {
    const auto count = [](const char* key) { return mg::Prefs::getInt(key, 0); };
    return mg::trf("GAMES {games}   WINS {wins}   TIES {ties}   LOSSES {losses}",
                   {{"games", count(prefkeys::TOTAL_GAMES)},
                    {"wins", count(prefkeys::TOTAL_WINS)},
                    {"ties", count(prefkeys::TOTAL_TIES)},
                    {"losses", count(prefkeys::TOTAL_LOSES)}});
}

std::string RecordsPanel::bestRoundLine(int course, int first, int last, const std::string& noRound) {
    const int best = mg::Prefs::getInt(bestRoundKey(course), 0);
    if (best <= 0) return noRound;
    // A best round played every hole, so every hole's par is stored.
    int par = 0;
    for (int h = first; h <= last; ++h) par += HoleRecord::par(h);
    if (par <= 0) return mg::trf("BEST ROUND {strokes}", {{"strokes", best}});
    // TRANSLATORS: {toPar} is the round against par: "E", "+4", "-2".
    return mg::trf("BEST ROUND {strokes} (par {par}, {toPar})",
                   {{"strokes", best}, {"par", par}, {"toPar", toPar(best, par)}});
}

std::string RecordsPanel::holesGrid(int first, int last) {
    // The row headings in the player's language, each as wide as the widest, so that the
    // columns of the four rows stay under each other.
    std::string heading[] = {mg::tr("HOLE"), mg::tr("PAR"), mg::tr("BEST"), mg::tr("TIME")};
    int wide = 0;
    for (const std::string& h : heading) wide = std::max(wide, glyphs(h));
    for (std::string& h : heading) h += std::string(static_cast<size_t>(wide - glyphs(h)), ' ');
    std::string grid;
    for (int from = first; from <= last; from += PER_ROW) {
        const int to = std::min(last, from + PER_ROW - 1);
        std::string hole = heading[0], par = heading[1], best = heading[2], time = heading[3];
        for (int h = from; h <= to; ++h) {
            hole += cell(h);
            par += cell(HoleRecord::par(h));
            best += cell(HoleRecord::best(h));
            time += timeCell(HoleRecord::bestTime(h));
        }
        if (!grid.empty()) grid += "\n\n";
        grid += hole + "\n" + par + "\n" + best + "\n" + time;
    }
    return grid;
}

std::string RecordsPanel::awardsLines(std::span<const AchivementEx* const> records, const std::string& course,
                                      const std::string& none) {
    std::set<int> courses;
    for (const AchivementEx* a : records)
        if (a) courses.insert(a->courseIndex);
    std::string lines;
    for (int c : courses) {
        const std::vector<const AchivementEx*> have = Awards::stored(records, c);
        if (have.empty()) continue;
        if (!lines.empty()) lines += "\n";
        const std::string label = mg::tr(course);
        // TRANSLATORS: a records line: "COURSE", the course's number, the titles of its awards.
        lines += mg::trf("{course} {number}  {titles}",
                         {{"course", label}, {"number", c + 1}, {"titles", Awards::titles(have)}});
    }
    return lines.empty() ? none : lines;
}

}  // namespace Tarn
