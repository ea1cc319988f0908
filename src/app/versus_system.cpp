/*
 * Plays the bot seats of a match by writing into the same input state a device fills. Each frame
 * pollInput() remakes the bots if the line-up has changed, has the previous bot let go when the
 * turn moves on, then lets the bot whose turn it is feed. The bot list runs parallel to the seats,
 * with a null entry for a person, so one seat number indexes both.
 */
#include "app/versus_system.h"

#include <algorithm>
#include <iomanip>

#include "core/services.h"
#include "events/versus.h"
#include "persistence/hole_record.h"
#include "persistence/pref_keys.h"

namespace mg {

VersusSystem::VersusSystem(uint64_t seed, bool playsMenus) : m_seed(seed), m_playsMenus(playsMenus) { seatBots(); }

void VersusSystem::seatBots() {
    m_seats = Versus::seats();
    m_bots.clear();
    m_lastTurn = 0;
    const std::vector<Versus::Seat>& seats = m_seats;
    const bool people = std::any_of(seats.begin(), seats.end(), [](const Versus::Seat& s) { return !s.bot(); });
    for (size_t i = 0; i < seats.size(); ++i) {
        if (!seats[i].bot()) {
            m_bots.emplace_back();
            continue;
        }
        // The seat's value is one above its bot level: 1 gives level 0, 3 gives level 2.
        const auto level = static_cast<bot::Level>(static_cast<int>(seats[i].hands) - 1);
        auto b = std::make_unique<bot::AutoplayBot>(m_seed + i, level);
        // Beside people, the card and the menus are theirs; bots alone go round by themselves.
        b->setSeat(people);
        b->setPlaysMenus(!people && m_playsMenus);
        m_bots.push_back(std::move(b));
    }
}

// The flag is static, so it would outlive this system if left set.
VersusSystem::~VersusSystem() { HoleRecord::botPlaying = false; }

void VersusSystem::pollInput(InputState& input) {
    if (Versus::seats() != m_seats) {
        // The outgoing bot must release its presses before seatBots() destroys it.
        if (m_lastTurn < static_cast<int>(m_bots.size()) && m_bots[static_cast<size_t>(m_lastTurn)])
            m_bots[static_cast<size_t>(m_lastTurn)]->letGo(input);
        seatBots();
    }
    const int turn = Versus::turn();
    if (turn != m_lastTurn && m_lastTurn < static_cast<int>(m_bots.size()) && m_bots[static_cast<size_t>(m_lastTurn)])
        m_bots[static_cast<size_t>(m_lastTurn)]->letGo(input);
    m_lastTurn = turn;
    HoleRecord::botPlaying = Versus::current().bot();
    if (turn < static_cast<int>(m_bots.size()) && m_bots[static_cast<size_t>(turn)])
        m_bots[static_cast<size_t>(turn)]->feed(input);
}

bool VersusSystem::roundOver() const {
    if (Versus::roundOver()) return true;
    // Outside a match, a person in the first seat has a null entry, so this stays false.
    return !Versus::isMatch() && !m_bots.empty() && m_bots.front() && m_bots.front()->courseFinished();
}

void VersusSystem::printCard(std::ostream& out) const {
    const std::vector<Versus::Seat>& seats = Versus::seats();
    int par = 0;
    for (int hole = 1; hole <= Versus::HOLES; ++hole) {
        const int holePar = Prefs::getInt(numberedKey(prefkeys::HOLE_PAR, hole), 0);
        bool played = false;
        for (size_t s = 0; s < seats.size(); ++s) played = played || Versus::strokes(static_cast<int>(s), hole) > 0;
        // A hole nobody has played is left out of the par total too, so a card printed early
        // compares like with like.
        if (!played) continue;
        par += holePar;
        out << "versus: hole " << std::setw(2) << std::setfill('0') << hole << std::setfill(' ') << "  par " << holePar;
        for (size_t s = 0; s < seats.size(); ++s)
            out << "  " << seats[s].name << ' ' << Versus::strokes(static_cast<int>(s), hole);
        out << '\n';
    }
    out << "versus: total  par " << par;
    for (size_t s = 0; s < seats.size(); ++s) out << "  " << seats[s].name << ' ' << Versus::total(static_cast<int>(s));
    out << '\n';
    const std::vector<int> order = Versus::standings();
    // Needs at least one seat in the order. Totals of 40, 40 and 43 name the first two as tied.
    const int best = Versus::total(order.front());
    std::string leaders;
    for (int s : order)
        if (Versus::total(s) == best) leaders += (leaders.empty() ? "" : ", ") + seats[static_cast<size_t>(s)].name;
    out << "versus: " << (leaders.find(',') == std::string::npos ? "winner " : "tied ") << leaders << '\n';
}

}  // namespace mg
