/*
 * Keeps the shared line-up, turn and stroke table of a round in static state. A line-up sizes the
 * table, beginHole clears what the hole needs, setStrokes writes the current seat's entry and
 * nextTurn moves on; totals and standings are computed from the table on demand. Stored names stay
 * English and are translated only when shown.
 */
#include "events/versus.h"

#include <algorithm>
#include <numeric>

#include "core/services.h"
#include "core/translation.h"

namespace {

// White, then colours that read apart on the green felt and in the water.
const mg::Rgba COLOURS[Versus::MAX_SEATS] = {{1, 1, 1, 1},
                                             {1.0f, 0.45f, 0.15f, 1},
                                             {0.25f, 0.6f, 1.0f, 1},
                                             {1.0f, 0.9f, 0.2f, 1}};

// A person's name before one is typed is this and the seat's number.
const char* const DEFAULT_NAME = "Player ";

}  // namespace

// Leaves one to MAX_SEATS seats, one stroke row per seat and a turn that indexes both, which
// current() and setStrokes rely on without checking. Rows have HOLES + 1 entries so a hole number
// is its own index; entry 0 stays 0.
void Versus::setLineup(std::vector<Seat> seats) {
    if (seats.size() > MAX_SEATS) seats.resize(MAX_SEATS);
    if (seats.empty()) seats.push_back(Seat{defaultName(0), Hands::Person});
    s_seats = std::move(seats);
    s_strokes.assign(s_seats.size(), std::vector<int>(HOLES + 1, 0));
    s_turn = 0;
    s_roundOver = false;
    s_continuedHole = 0;
}

void Versus::reset() {
    setLineup({});
    s_given = false;
}

std::string Versus::defaultName(int seat) { return DEFAULT_NAME + std::to_string(seat + 1); }

std::string Versus::botName(Hands hands) {
    switch (hands) {
        case Hands::Easy: return mg::trMark("Easy bot");
        case Hands::Medium: return mg::trMark("Medium bot");
        case Hands::Hard: return mg::trMark("Hard bot");
        case Hands::Person: break;
    }
    return "";
}

void Versus::tellBotsApart(std::vector<Seat>& seats) {
    // Three seats named "Hard bot" become "Hard bot", "Hard bot 2" and "Hard bot 3": the first
    // keeps its plain name, so later ones still match it.
    for (size_t i = 0; i < seats.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (seats[i].bot() && seats[j].name == seats[i].name) {
                seats[i].name += " " + std::to_string(i + 1);
                break;
            }
}

std::string Versus::shownName(const Seat& seat) {
    // The number after a default or bot name, "" when `name` is not `base` followed by one.
    const auto numberAfter = [&seat](const std::string& base) -> std::string {
        if (!seat.name.starts_with(base)) return "";
        std::string rest = seat.name.substr(base.size());
        // Accepts a single digit from 1 to MAX_SEATS, so "Player 3" is translated while "Player
        // 12" stays as typed.
        if (rest.size() != 1 || rest[0] < '1' || rest[0] > '0' + MAX_SEATS) return "";
        return rest;
    };
    if (seat.bot()) {
        const std::string base = botName(seat.hands);
        if (seat.name == base) return mg::tr(base);
        // TRANSLATORS: a second bot of the same level, {bot} its name ("Hard bot"), {seat} its seat.
        if (const std::string n = numberAfter(base + " "); !n.empty())
            return mg::trf("{bot} {seat}", {{"bot", mg::tr(base)}, {"seat", n}});
        return seat.name;
    }
    if (const std::string n = numberAfter(DEFAULT_NAME); !n.empty()) return mg::trf("Player {number}", {{"number", n}});
    return seat.name;
}

mg::Rgba Versus::colour(int seat) { return COLOURS[std::clamp(seat, 0, MAX_SEATS - 1)]; }

void Versus::beginHole(int hole) {
    if (!continuesHole(hole)) {
        s_continuedHole = 0;
        s_turn = 0;
        s_roundOver = false;
        for (std::vector<int>& row : s_strokes) {
            if (hole <= 1) std::fill(row.begin(), row.end(), 0);
            else if (hole <= HOLES) row[static_cast<size_t>(hole)] = 0;
        }
    }
    // On a continued hole this clears only the current seat's entry, so a replayed turn starts at
    // 0 and the other seats keep their strokes.
    setStrokes(hole, 0);
    if (isMatch() && mg::Trace::enabled())
        mg::Trace::write("Versus::turn \"" + current().name + "\" " + std::to_string(s_turn + 1) + " " +
                         std::to_string(hole));
}

void Versus::setStrokes(int hole, int strokes) {
    if (hole < 1 || hole > HOLES) return;
    s_strokes[static_cast<size_t>(s_turn)][static_cast<size_t>(hole)] = strokes;
}

bool Versus::nextTurn() {
    // With two seats the first call moves turn 0 to 1 and returns true; the second returns to 0
    // and gives false.
    if (lastTurn()) {
        s_turn = 0;
        return false;
    }
    ++s_turn;
    return true;
}

int Versus::strokes(int seat, int hole) {
    if (seat < 0 || seat >= static_cast<int>(s_seats.size()) || hole < 1 || hole > HOLES) return 0;
    return s_strokes[static_cast<size_t>(seat)][static_cast<size_t>(hole)];
}

int Versus::total(int seat) {
    if (seat < 0 || seat >= static_cast<int>(s_seats.size())) return 0;
    const std::vector<int>& row = s_strokes[static_cast<size_t>(seat)];
    return std::accumulate(row.begin(), row.end(), 0);
}

int Versus::otherTotal(int seat) {
    // -1 marks that no other seat has been seen yet. For totals 12, 9 and 10, otherTotal(1) is 10.
    int best = -1;
    for (int s = 0; s < static_cast<int>(s_seats.size()); ++s)
        if (s != seat && (best < 0 || total(s) < best)) best = total(s);
    return best;
}

std::vector<int> Versus::standings(int openHole) {
    std::vector<int> order(s_seats.size());
    std::iota(order.begin(), order.end(), 0);
    // With totals 7 and 5, and 3 of the first seat's strokes on the open hole, the counts are 4
    // and 5, so the first seat leads. The default openHole of 0 subtracts nothing.
    const auto counted = [openHole](int seat) { return total(seat) - strokes(seat, openHole); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return counted(a) < counted(b); });
    return order;
}
