/*
 * Lays out a button for each scene after the current one, on pages that are all built at creation
 * and then only switched on and off. OnCreate counts the pages, has spawnButtons fill them and
 * gives the first to changePage; turnPage later moves levelIndex and repeats the hand-over and the
 * title. Each tile carries a LevelButton that holds a build index, writes its own record line and
 * loads its scene. Level numbers start at 1 and are relative to this scene, while page indexes
 * start at 0.
 */
#include "frontend/level_select.h"

#include <algorithm>
#include <string>

#include "core/scene_object.h"
#include "core/services.h"
#include "core/translation.h"
#include "frontend/button_toggle.h"
#include "frontend/tarn_constants.h"
#include "persistence/constants.h"
#include "persistence/hole_record.h"

namespace {

// The first text in the copy or below it, inactive ones included (a label may be hidden
// until its page shows).
mg::UiText* firstText(mg::SceneObject& o) { return o.getInChildren<mg::UiText>(true); }

// The course (1 the first) a page starting at level `first` is of.
int courseOf(int first, int holesPerCourse) { return holesPerCourse > 0 ? (first - 1) / holesPerCourse + 1 : 1; }

}  // namespace

namespace Tarn {

void LevelSelect::OnCreate() {
    // Both must be at least 1; a smaller one is a slip in the scene, read as 1.
    if (nomPerRow < 1 || nomPerCol < 1) {
        mg::DebugLog::error(object().path() + ": nomPerRow and nomPerCol must be at least 1");
        if (nomPerRow < 1) nomPerRow = 1;
        if (nomPerCol < 1) nomPerCol = 1;
    }
    const int perPage = nomPerRow * nomPerCol;
    // The scenes behind this one. With 20 scenes and this one at index 0 there are 19 levels;
    // pages of 9 take that to 10, 1 and -8, which makes 3 pages.
    int remaining = mg::Scenes::count() - 1 - mg::Scenes::currentIndex();
    m_nomPages = 0;
    while (remaining > 0) {
        ++m_nomPages;
        remaining -= perPage;
    }
    m_pages.clear();
    for (int p = 0; p < m_nomPages; ++p) {
        mg::SceneObject* page = spawnButtons(p * perPage);
        m_pages.emplace_back(page);
        if (p > 0 && page) page->setActive(false);
    }
    m_buttonToggle = object().get<ButtonToggle>();
    // The panel's own buttons are saved before the first changePage, which clears the toggle's
    // list and adds them back from here.
    if (ButtonToggle* toggle = m_buttonToggle.get()) m_orgButtons = toggle->buttons;
    if (m_nomPages > 0) changePage(m_pages[0].get());
    showTitle();
}

// The course is worked out from the first level alone, so a page that ran across two courses would
// carry the name of the earlier one. With 18 holes to a course, level 19 gives (19 - 1) / 18 + 1 =
// 2.
std::string LevelSelect::pageTitle(int first, int last, int holesPerCourse, const std::string& courseName) {
    if (!courseName.empty())
        // TRANSLATORS: {name} is a course's own name, "THE PEAKS".
        return mg::trf("{name}  HOLES {first}-{last}",
                       {{"name", mg::tr(courseName)}, {"first", first}, {"last", last}});
    return mg::trf("COURSE {course}  HOLES {first}-{last}",
                   {{"course", courseOf(first, holesPerCourse)}, {"first", first}, {"last", last}});
}

// Gives the text as it stands in the scene; pageTitle translates it. A matching child without a
// text is passed over and the search goes on.
std::string LevelSelect::courseName(const mg::SceneObject* names, int course) {
    if (!names) return "";
    for (mg::SceneObject* child : names->children())
        if (child->name() == "Course" + std::to_string(course))
            if (const mg::UiText* text = child->get<mg::UiText>()) return text->text;
    return "";
}

void LevelSelect::showTitle() {
    mg::UiText* title = titleText.get();
    if (!title || m_nomPages == 0) return;
    const int perPage = nomPerRow * nomPerCol;
    const int levels = mg::Scenes::count() - 1 - mg::Scenes::currentIndex();
    const int first = levelIndex * perPage + 1;
    // The last page may be short: with 20 levels and 9 to a page, the third starts at 19 and its
    // end is cut from 27 to 20.
    title->text = pageTitle(first, std::min(levels, first + perPage - 1), holesPerCourse,
                            courseName(courseNames.get(), courseOf(first, holesPerCourse)));
}

mg::SceneObject* LevelSelect::spawnButtons(int indexoffset) {
    mg::SceneObject& page =
        scene().create("Page" + std::to_string(indexoffset / (nomPerRow * nomPerCol) + 1), &object());
    page.setLocalPosition(mg::Vec3::zero());
    page.setLocalScale(mg::Vec3::one());
    const int current = mg::Scenes::currentIndex();
    const int levels = mg::Scenes::count() - current;  // level n exists while n < levels
    int n = indexoffset + 1;
    float y = startPos.y;
    for (int row = 0; row < nomPerRow; ++row) {
        float x = startPos.x;
        for (int col = 0; col < nomPerCol; ++col, ++n) {
            // Slots past the last level stay empty, so the final page may be only partly filled.
            if (n >= levels) continue;
            mg::SceneObject* copy = scene().instantiate(levelButton, mg::Vec3::zero(), mg::Quat::identity(), &page);
            if (!copy) continue;
            copy->setName("Level" + std::to_string(n));
            // Compares level numbers, not build indexes: with a maximum of 4, levels 1 to 4 stay
            // usable. LevelButton::OnStart later reads interactable to decide on the locked mark.
            if (useLockedButtons && n > Constants::getMaxLevel())
                if (mg::UiButton* button = copy->get<mg::UiButton>()) button->interactable = false;
            // From the level number to the build index: with this scene at index 2, level 5 is
            // scene 7.
            if (LevelButton* lb = copy->get<LevelButton>()) lb->levelIndex = current + n;
            if (mg::UiText* text = firstText(*copy)) text->text = std::to_string(n);
            // Stepped before the button is placed, so startPos.x lies one offset left of the first
            // column: the defaults give x 0, 80 and 160.
            x += offset.x;
            copy->setLocalPosition({x, y, startPos.z});
            copy->setLocalScale(mg::Vec3::one());
            // The screen lays buttons out by their rectangle, not their transform.
            if (mg::UiRect* rect = copy->get<mg::UiRect>()) rect->anchoredPosition = {x, y};
        }
        y += offset.y;
    }
    return &page;
}

// Rebuilds the whole list on each call, so buttons of the page shown before don't linger in the
// selection. Without a page, only the panel's own buttons remain.
void LevelSelect::changePage(mg::SceneObject* go) {
    ButtonToggle* toggle = m_buttonToggle.get();
    if (!toggle) return;
    toggle->buttons.clear();
    if (go)
        for (mg::UiButton* b : activeButtons(*go)) toggle->buttons.emplace_back(b);
    for (const auto& b : m_orgButtons) toggle->buttons.push_back(b);
}

mg::SceneObject* LevelSelect::page(int index) const {
    return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)].get() : nullptr;
}

void LevelSelect::onCommand(const std::string& str) {
    if (str == "LevelSelectNext") turnPage(+1);
    else if (str == "LevelSelectPrev") turnPage(-1);
    mg::DebugLog::info("levelIndex " + std::to_string(levelIndex));
}

void LevelSelect::turnPage(int by) {
    if (m_nomPages == 0) return;
    if (mg::SceneObject* shown = page(levelIndex)) shown->setActive(false);
    levelIndex += by;
    // Wraps at both ends: of 3 pages, a step on from 2 gives 3 and so 0, and a step back from 0
    // gives -1 and so 2.
    if (levelIndex >= m_nomPages) levelIndex = 0;
    if (levelIndex < 0) levelIndex = m_nomPages - 1;
    mg::SceneObject* next = page(levelIndex);
    // Switched on before changePage gathers the page's active buttons.
    if (next) next->setActive(true);
    changePage(next);
    showTitle();
}

// Goes through the hidden pages too, so a page turned to later already has its lines up to date.
// The tiles are direct children of their page, as spawnButtons makes them.
void LevelSelect::showRecords() {
    for (const auto& page : m_pages)
        if (mg::SceneObject* p = page.get())
            for (mg::SceneObject* tile : p->children())
                if (LevelButton* button = tile->get<LevelButton>()) button->showRecord();
}

void LevelSelect::composeTexts() {
    showTitle();
    showRecords();
}

void LevelButton::OnStart() {
    const mg::UiButton* button = object().get<mg::UiButton>();
    // A tile without a UiButton counts as open and has its mark hidden.
    if (mg::SceneObject* mark = lockedMark.get()) mark->setActive(button && !button->interactable);
    showRecord();
}

void LevelButton::showRecord() {
    mg::UiText* text = recordText.get();
    if (!text) return;
    // The mode is read on each call, so a change of mode shows only once this runs again. The
    // build index serves as the hole number.
    text->text = ::Constants::isTimeTrial() ? timeRecordLine(levelIndex) : recordLine(levelIndex);
}

// A par or best of 0 or less counts as missing, and its part of the line is left out.
std::string LevelButton::recordLine(int hole) {
    const int par = HoleRecord::par(hole);
    const int best = HoleRecord::best(hole);
    if (par > 0 && best > 0) return mg::trf("PAR {par}  BEST {strokes}", {{"par", par}, {"strokes", best}});
    if (par > 0) return mg::trf("PAR {par}", {{"par", par}});
    if (best > 0) return mg::trf("BEST {strokes}", {{"strokes", best}});
    return "";
}

std::string LevelButton::timeRecordLine(int hole) {
    // Both would not fit on a tile: the best once there is one, the time allowed before that.
    if (const int best = HoleRecord::bestTime(hole); best > 0)
        return mg::trf("BEST {seconds}", {{"seconds", HoleRecord::timeText(best)}});
    // Without a par there is no time limit to work out, so the line stays empty.
    const int par = HoleRecord::par(hole);
    if (par <= 0) return "";
    // TRANSLATORS: the time allowed for a hole in whole seconds.
    return mg::trf("LIMIT {seconds}s", {{"seconds", HoleRecord::timeAllowed(par)}});
}

void LevelButton::onClick() { mg::Scenes::load(levelIndex); }

}  // namespace Tarn
