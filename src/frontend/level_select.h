// The level-select panel: one numbered button per level after this scene in the build, in
// pages of a fixed grid, with the levels above the unlocked one not interactable. Level n is
// the scene n places after the level-select scene. The title names the course the page shown
// is of and its holes there.
#pragma once

#include <string>
#include <vector>

#include "core/component.h"
#include "core/math.h"
#include "core/ref.h"
#include "core/scene.h"
#include "core/translation.h"
#include "core/ui.h"

namespace Tarn {

class ButtonToggle;

class LevelSelect : public mg::Component, public mg::ComposesTexts {
public:
    mg::TemplateRef levelButton;
    mg::Vec3 startPos{-80, 130, 0};  // first row (y, z) and the column base (x)
    mg::Vec3 offset{80, 80, 0};      // between columns (x) and rows (y)
    int nomPerRow = 3;               // rows of a page, despite the name
    int nomPerCol = 3;               // buttons in each row
    int levelIndex = 0;              // the page shown
    bool useLockedButtons = true;
    int holesPerCourse = 18;        // levels 1 to 18 are course 1, 19 to 36 course 2 ...
    mg::Ref<mg::UiText> titleText;  // says the course of the page shown; none leaves it alone
    // The courses' names: a child "Course<n>" of this object whose text names course n
    // ("THE PEAKS"); a course without one is "COURSE n".
    mg::Ref<mg::SceneObject> courseNames;

    // Builds every page, shows the first and hands its buttons to the panel's key selection.
    void OnCreate() override;
    // "LevelSelectNext" / "LevelSelectPrev" turn the pages round; every command logs
    // "levelIndex <page>".
    void onCommand(const std::string& str);
    // One page whose first slot is level indexoffset + 1.
    mg::SceneObject* spawnButtons(int indexoffset);
    // The toggle steps through the page's buttons, then the panel's own.
    void changePage(mg::SceneObject* go);

    // Writes every tile's record line again, for the mode chosen now.
    void showRecords();
    // The title and every tile's record line in the language now in use.
    void composeTexts() override;

    int pageCount() const { return m_nomPages; }
    // The title of a page from level `first` to `last`: "COURSE 2  HOLES 19-27", or with the
    // course's name (looked up in the player's language) "THE PEAKS  HOLES 37-45".
    static std::string pageTitle(int first, int last, int holesPerCourse, const std::string& courseName = "");
    // The name course `course` (1 the first) has among `names` (its children "Course<n>", each
    // a UiText); empty for none.
    static std::string courseName(const mg::SceneObject* names, int course);
    mg::SceneObject* page(int index) const;

private:
    void turnPage(int by);
    void showTitle();

    int m_nomPages = 0;
    std::vector<mg::Ref<mg::SceneObject>> m_pages;
    mg::Ref<ButtonToggle> m_buttonToggle;
    std::vector<mg::Ref<mg::UiButton>> m_orgButtons;
};

// On the level button template: loads its level when clicked.
class LevelButton : public mg::Component {
public:
    int levelIndex = 0;  // build index of the scene to load
    // Shown on a locked level (its button not interactable when it starts), so a player
    // sees at once which holes are still closed.
    mg::Ref<mg::SceneObject> lockedMark;
    // The hole's par and the player's best strokes, once it has been played: "PAR 3  BEST 2";
    // in the time trial its best time, "BEST 42.31", or before one the time allowed, "LIMIT 70s".
    mg::Ref<mg::UiText> recordText;

    void OnStart() override;
    void showRecord();
    // The record line of a hole: its stored par and best; empty for a hole never played.
    static std::string recordLine(int hole);
    // The same in the time trial: its best time, or the limit a hole of its par gets.
    static std::string timeRecordLine(int hole);
    void onClick();
};

}  // namespace Tarn
