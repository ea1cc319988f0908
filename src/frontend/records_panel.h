// The records panel of the main menu: the games counted, then a page for each course with its
// best round against its par and each hole's best strokes beside its par and its best time
// trial, and the awards earned on each course. Read afresh each time the panel opens.
#pragma once

#include <span>
#include <string>

#include "core/component.h"
#include "core/ref.h"
#include "core/translation.h"
#include "core/ui.h"
#include "persistence/achivement_ex.h"

namespace Tarn {

class RecordsPanel : public mg::Component, public mg::ComposesTexts {
public:
    mg::Ref<mg::UiText> gamesText;
    mg::Ref<mg::UiText> courseText;  // "COURSE 2  HOLES 19-36": whose page this is
    mg::Ref<mg::UiText> bestRoundText;
    mg::Ref<mg::UiText> holesText;  // the grid, in a fixed-width font
    std::string noRoundLine = mg::trMark("no round yet");
    mg::Ref<mg::UiText> awardsText;
    std::string courseLabel = mg::trMark("COURSE");
    std::string noAwardsLine = mg::trMark("no awards yet");
    int holesPerCourse = 18;
    mg::Ref<mg::SceneObject> nextCourseButton;  // shown while there is more than one course
    mg::Ref<mg::SceneObject> courseNames;       // the level select's, so a page names its course alike

    void OnEnabled() override;
    void refresh();
    void composeTexts() override { refresh(); }
    // The page of the next course, after the last the first again.
    void nextCourse();
    int course() const { return m_course; }
    int courseCount() const;

    // "GAMES 12   WINS 3   TIES 2   LOSSES 7".
    static std::string gamesLine();
    // "BEST ROUND 58 (par 54, +4)" of the course (0 the first) of holes first to last, or
    // `noRound` while there is none.
    static std::string bestRoundLine(int course, int first, int last, const std::string& noRound);
    // Rows of HOLE, PAR, BEST (strokes) and TIME (the time trial's, in seconds) of holes first
    // to last, nine holes to a block; "–" where there is nothing yet.
    static std::string holesGrid(int first, int last);
    // "COURSE 1  UNDER PAR · HOLE IN ONE", a line for each course with an award stored, from
    // the awards the scene configures; `none` while there is none.
    static std::string awardsLines(std::span<const AchivementEx* const> records, const std::string& course,
                                   const std::string& none);

private:
    int m_course = 0;  // the page shown; each opening starts on the first course

    int holeCount() const;
};

}  // namespace Tarn
