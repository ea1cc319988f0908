// A game between the players at one screen: the line-up, whose turn it is on the hole in play
// and each player's strokes hole by hole. It outlives the scenes, as a round does. One seat is
// the game alone: no turns, no shared card.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "events/event.h"

class Versus {
public:
    // Who plays a seat: a person, or the bot with one of its hands.
    enum class Hands { Person, Easy, Medium, Hard };
    struct Seat {
        std::string name;
        Hands hands = Hands::Person;
        bool bot() const { return hands != Hands::Person; }
        bool operator==(const Seat&) const = default;
    };
    static constexpr int MAX_SEATS = 4;
    static constexpr int HOLES = 18;

    // The player whose turn it is lost the hole (the water's lives, out of bounds): the hole
    // goes on for the others.
    static inline events::Event<Versus, void()> onTurnLost;

    Versus() = delete;

    // A new game with these seats (1 to MAX_SEATS; others are cut or a default person added).
    static void setLineup(std::vector<Seat> seats);
    // One person, "Player 1": the game alone.
    static void reset();
    // The line-up was given for this run (the command line, the autoplay bot): the players
    // panel starts from it and keeps its changes out of the store.
    static void setGiven(bool given) { s_given = given; }
    static bool given() { return s_given; }
    static const std::vector<Seat>& seats() { return s_seats; }
    // More than one seat: the hole is played in turns.
    static bool isMatch() { return s_seats.size() > 1; }
    static int turn() { return s_turn; }
    static const Seat& current() { return s_seats[static_cast<size_t>(s_turn)]; }
    // "Player 1", "Player 2", ...: a seat's name before one is typed.
    static std::string defaultName(int seat);
    // "Easy bot", "Medium bot", "Hard bot": a bot seat's name.
    static std::string botName(Hands hands);
    // A bot seat named as an earlier one gets its seat number ("Hard bot 3").
    static void tellBotsApart(std::vector<Seat>& seats);
    // A seat's name as a player reads it: a default name ("Player 2") and a bot's ("Hard bot
    // 3") in the player's language, any other name as it was typed. What is stored and
    // traced stays the English name.
    static std::string shownName(const Seat& seat);
    // The shown name of the line-up's seat `seat`.
    static std::string shownName(int seat) { return shownName(s_seats[static_cast<size_t>(seat)]); }
    // Each seat's ball and name on the HUD; the first seat keeps the ball's own white.
    static mg::Rgba colour(int seat);

    // A hole's scene starts. Where the hole goes on (continueHole) the turn is kept;
    // otherwise the first seat begins and the hole's strokes start over (and at hole 1 the
    // whole round does). Traces whose turn begins.
    static void beginHole(int hole);
    // The hole's scene is loaded again for a later seat's turn (the next one, or the same one
    // played again), not as a new hole.
    static void continueHole(int hole) { s_continuedHole = hole; }
    static bool continuesHole(int hole) { return s_continuedHole == hole && hole > 0; }
    // The hole is left for good (the menu, another hole chosen).
    static void leaveHole() { s_continuedHole = 0; }
    // The turn's strokes on the hole so far.
    static void setStrokes(int hole, int strokes);
    // Passes the hole to the next seat; false once every seat has played it (the first seat
    // then begins the next hole).
    static bool nextTurn();
    static bool lastTurn() { return s_turn + 1 >= static_cast<int>(s_seats.size()); }
    // Stroke totals are 0 for a hole not played (yet).
    static int strokes(int seat, int hole);
    static int total(int seat);
    // The lowest total among the other seats, or -1 with no other seat.
    static int otherTotal(int seat);
    // Seats leader first: fewer strokes first, the earlier seat first on a tie. The strokes of
    // `openHole`, a hole not everyone has played yet, are left out, so nobody leads for not
    // having played it.
    static std::vector<int> standings(int openHole = 0);

    // The last hole's last turn was continued from: the round is over.
    static void endRound() { s_roundOver = true; }
    static bool roundOver() { return s_roundOver; }

    // Raised by the play screen in a match instead of its game over.
    static void loseTurn() {
        eventdetail::traceRaise("Versus::loseTurn");
        onTurnLost.raise();
    }

private:
    static inline std::vector<Seat> s_seats{Seat{"Player 1", Hands::Person}};
    static inline int s_turn = 0;
    static inline std::vector<std::vector<int>> s_strokes{std::vector<int>(HOLES + 1, 0)};
    static inline bool s_roundOver = false;
    static inline int s_continuedHole = 0;
    static inline bool s_given = false;
};
