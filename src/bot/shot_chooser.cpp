#include "bot/shot_chooser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "core/physics.h"

namespace bot {

namespace {

constexpr int COARSE_HEADINGS = 36;  // every 10 degrees
constexpr float COARSE_POWERS[] = {0.06f, 0.12f, 0.2f, 0.28f, 0.36f, 0.45f, 0.55f, 0.65f, 0.75f, 0.87f, 1.0f};
constexpr int REFINED = 5;  // the best coarse shots refined
constexpr int CHECKED = 6;  // the best refined shots checked against a miss
constexpr float MIN_POWER = 0.02f;
// About the path length a shot covers at full power, for the power tried first.
constexpr float LIKELY_REACH = 20.0f;

float wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees <= -180) degrees += 360;
    return degrees;
}

}  // namespace

float ShotChooser::value(const ball_feel::ShotResult& r, mg::Vec3 start) const {
    auto fromRest = [&](mg::Vec3 p) {
        const float d = m_map.distance(p);
        return d == CourseMap::UNREACHABLE ? OUT_OF_REACH : 1.0f + d / STROKE_REACH;
    };
    switch (r.end) {
        case ball_feel::ShotResult::End::Cup: return 0;
        case ball_feel::ShotResult::End::Rest: return fromRest(r.rest);
        // The ball comes back to where it was struck, one stroke spent, and a life of the
        // water's: it costs a stroke more than the stroke itself.
        case ball_feel::ShotResult::End::Water: return 2.0f + fromRest(start);
        case ball_feel::ShotResult::End::OutOfBounds: return OUT_OF_BOUNDS;
    }
    return OUT_OF_BOUNDS;
}

float ShotChooser::leastValue(const ball_feel::ShotSimulator::Progress& p, mg::Vec3 start) const {
    const float d = m_map.distance(p.position);
    // A ball above a floor nearer the cup may still drop there on its way (a bank it rides
    // down, a deck it leaves): the speed a drop gives, carried through the slow-down's drag.
    const float drop =
        d == CourseMap::UNREACHABLE ? 0 : std::max(0.0f, m_map.floorAt(p.position) - m_map.lowestFloorNearer(d));
    const float slow = m_sim.tuning().slowDownDrag;
    const float g = mg::Physics::gravity().length();
    const float reach = drop > 0 && slow > 0 ? p.reach + std::sqrt(2 * g * drop) / slow : p.reach;
    // Off the map (in the air, over a wall) nothing is known of where it comes down.
    if (d == CourseMap::UNREACHABLE || d <= reach) return 0;
    ball_feel::ShotResult lost;
    lost.end = ball_feel::ShotResult::End::Water;
    const float water = value(lost, start);
    return std::min({1.0f + (d - reach) / STROKE_REACH, OUT_OF_REACH, water});
}

ShotChooser::Tried ShotChooser::tryShot(mg::Vec3 start, float yaw, float power, const Hopeless& hopeless) {
    power = std::clamp(power, MIN_POWER, 1.0f);
    // Not even the cup would rank it: not played at all.
    if (hopeless && hopeless(0)) return Tried{wrap(yaw), power, 0, {}, true, yaw};
    const std::pair<uint32_t, uint32_t> key{std::bit_cast<uint32_t>(yaw), std::bit_cast<uint32_t>(power)};
    if (auto it = m_whole.find(key); it != m_whole.end()) return it->second;
    ++m_tried;
    float least = 0;
    ball_feel::ShotResult r = hopeless ? m_sim.simulate(start, yaw, power,
                                                        [&](const ball_feel::ShotSimulator::Progress& p) {
                                                            least = leastValue(p, start);
                                                            return hopeless(least);
                                                        })
                                       : m_sim.simulate(start, yaw, power);
    if (m_trials) m_trials->push_back(Trial{yaw, power, r.steps});
    if (r.givenUp) return Tried{wrap(yaw), power, least, std::move(r), true, yaw};
    float v = value(r, start);
    for (const Avoided& a : m_avoided) {
        const bool sameShot = std::fabs(wrap(yaw - a.yaw)) < AVOID_YAW && std::fabs(power - a.power) < AVOID_POWER;
        const bool sameRest = r.end == ball_feel::ShotResult::End::Rest && (r.rest - a.foreseen).length() < AVOID_REST;
        if (sameShot || sameRest) v += AVOID_PENALTY;
    }
    return m_whole.insert_or_assign(key, Tried{wrap(yaw), power, v, std::move(r), false, yaw}).first->second;
}

void ShotChooser::playOut(mg::Vec3 start, Tried& t) { t = tryShot(start, t.asked, t.power); }

namespace {

// `index` into `order`, which holds indices by rank.
template <class RankOf>
void insertRanked(std::vector<size_t>& order, size_t index, const RankOf& rankOf) {
    order.insert(std::upper_bound(order.begin(), order.end(), index,
                                  [&](size_t a, size_t b) { return rankOf(a) < rankOf(b); }),
                 index);
}

// The coarse fan: every power at each heading turned from `base`, then straight at the cup.
std::vector<std::pair<float, float>> coarseFan(float base, mg::Vec3 toCup) {
    std::vector<std::pair<float, float>> fan;
    fan.reserve(COARSE_HEADINGS * std::size(COARSE_POWERS) + std::size(COARSE_POWERS));
    for (int h = 0; h < COARSE_HEADINGS; ++h)
        for (float p : COARSE_POWERS)
            fan.emplace_back(base + 360.0f * static_cast<float>(h) / static_cast<float>(COARSE_HEADINGS), p);
    // Straight at the cup too: a putt is often just that.
    if (toCup.length() > 1e-3f)
        for (float p : COARSE_POWERS) fan.emplace_back(ball_feel::yawOf(toCup), p);
    return fan;
}

// Indices into `fan`, nearest the path's heading and the `likely` power first (a power step
// counting as a heading step), so that good shots are found early and the rest given up soon.
std::vector<size_t> visitOrder(const std::vector<std::pair<float, float>>& fan, float likely) {
    std::vector<std::pair<float, size_t>> visits;
    for (size_t i = 0; i < fan.size(); ++i) {
        const int h = static_cast<int>(i / std::size(COARSE_POWERS));
        const float turn = h < COARSE_HEADINGS ? static_cast<float>(std::min(h, COARSE_HEADINGS - h)) : -0.5f;
        const float powerRank = std::fabs(fan[i].second - likely) / 0.09f;
        visits.emplace_back(turn + powerRank, i);
    }
    std::stable_sort(visits.begin(), visits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    order.reserve(visits.size());
    for (const auto& visit : visits) order.push_back(visit.second);
    return order;
}

}  // namespace

// Every shot is ranked by value, then the gentler, then the one earlier in its list. A shot
// that can no longer rank among those the next step keeps is given up; one given up that
// comes to rank there after all is played out, so the choice is the one every shot played
// whole makes.
ShotChooser::Rank ShotChooser::rankAt(const std::vector<Tried>& list, size_t i) {
    return Rank{list[i].value, list[i].power, i};
}

void ShotChooser::insertByRank(std::vector<size_t>& order, const std::vector<Tried>& list, size_t index) {
    insertRanked(order, index, [&list](size_t i) { return rankAt(list, i); });
}

void ShotChooser::settle(mg::Vec3 ball, std::vector<Tried>& list, std::vector<size_t>& order,
                         const std::function<size_t()>& lastKept) {
    for (;;) {
        const size_t last = lastKept();
        bool settled = true;
        for (size_t k = 0; k <= last && k < order.size(); ++k)
            if (list[order[k]].cut) {
                playOut(ball, list[order[k]]);
                settled = false;
            }
        if (settled) return;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rankAt(list, a) < rankAt(list, b); });
    }
}

ShotChooser::Tried ShotChooser::tryRanked(mg::Vec3 start, float yaw, float power, size_t index,
                                          const std::optional<Rank>& bar) {
    const float clamped = std::clamp(power, MIN_POWER, 1.0f);
    return tryShot(start, yaw, power, [&, index, clamped](float least) {
        return bar && *bar < Rank{least, clamped, index};
    });
}

std::vector<size_t> ShotChooser::distinctCentres(const std::vector<Tried>& coarse, const std::vector<size_t>& order) {
    // The best few distinct coarse shots: each not within a few degrees and a little power of
    // one ranked before it. Positions in `order`.
    std::vector<size_t> picks;
    for (size_t k = 0; k < order.size() && picks.size() < static_cast<size_t>(REFINED); ++k) {
        const Tried& c = coarse[order[k]];
        bool near = false;
        for (size_t m = 0; m < k && !near; ++m)
            near = std::fabs(wrap(coarse[order[m]].yaw - c.yaw)) < 6 &&
                   std::fabs(coarse[order[m]].power - c.power) < 0.09f;
        if (near && k > 0) continue;
        picks.push_back(k);
    }
    return picks;
}

std::vector<ShotChooser::Tried> ShotChooser::tryCoarse(mg::Vec3 ball, std::vector<size_t>& order) {
    // The coarse fan is turned to the path's own way out, so one heading follows it exactly.
    const mg::Vec3 along = m_map.pathDirection(ball);
    const mg::Vec3 toCup = m_map.cup() - ball;
    const float base = along != mg::Vec3() ? ball_feel::yawOf(along) : ball_feel::yawOf(toCup);
    const std::vector<std::pair<float, float>> fan = coarseFan(base, toCup);

    std::vector<Tried> coarse(fan.size());
    auto lastCentre = [&] {
        const std::vector<size_t> picks = distinctCentres(coarse, order);
        return picks.size() == static_cast<size_t>(REFINED) ? picks.back() : order.size();
    };
    // The power the path's length asks for is tried first.
    const float distance = m_map.distance(ball);
    const float likely = distance == CourseMap::UNREACHABLE ? 1.0f : std::clamp(distance / LIKELY_REACH, 0.0f, 1.0f);
    for (const size_t index : visitOrder(fan, likely)) {
        const size_t last = lastCentre();
        const std::optional<Rank> bar =
            last < order.size() ? std::optional<Rank>(rankAt(coarse, order[last])) : std::nullopt;
        coarse[index] = tryRanked(ball, fan[index].first, fan[index].second, index, bar);
        insertByRank(order, coarse, index);
    }
    settle(ball, coarse, order, lastCentre);
    return coarse;
}

std::vector<ShotChooser::Tried> ShotChooser::tryRefined(mg::Vec3 ball, const std::vector<Tried>& coarse,
                                                        const std::vector<size_t>& coarseOrder,
                                                        std::vector<size_t>& ranked) {
    // Refine around the best few distinct ones, in finer steps of heading and power: each
    // centre comes first, then its eight neighbours.
    constexpr size_t PER_CENTRE = 9;
    std::vector<Tried> refined;
    std::vector<std::pair<float, float>> finer;
    for (size_t k : distinctCentres(coarse, coarseOrder)) {
        const Tried& c = coarse[coarseOrder[k]];
        refined.push_back(c);
        finer.emplace_back(0.0f, 0.0f);
        for (float dy : {-4.0f, -2.0f, 2.0f, 4.0f}) {
            refined.push_back(Tried{});
            finer.emplace_back(c.yaw + dy, c.power);
        }
        for (float dp : {-0.04f, -0.02f, 0.02f, 0.04f}) {
            refined.push_back(Tried{});
            finer.emplace_back(c.yaw, c.power + dp);
        }
    }
    for (size_t i = 0; i < refined.size(); i += PER_CENTRE) insertByRank(ranked, refined, i);
    auto lastChecked = [] { return static_cast<size_t>(CHECKED) - 1; };
    for (size_t i = 0; i < refined.size(); ++i) {
        if (i % PER_CENTRE == 0) continue;
        const std::optional<Rank> bar = ranked.size() >= static_cast<size_t>(CHECKED)
                                            ? std::optional<Rank>(rankAt(refined, ranked[lastChecked()]))
                                            : std::nullopt;
        refined[i] = tryRanked(ball, finer[i].first, finer[i].second, i, bar);
        insertByRank(ranked, refined, i);
    }
    settle(ball, refined, ranked, lastChecked);
    return refined;
}

std::optional<float> ShotChooser::robustness(mg::Vec3 ball, const Tried& c, float bestRobust) {
    float worst = c.value, sum = c.value;
    const float y = m_checkYaw, p = m_checkPower;
    const std::pair<float, float> misses[] = {{-y, 0.0f},    {y, 0.0f},  {-y / 2, 0.0f},
                                              {y / 2, 0.0f}, {0.0f, -p}, {0.0f, p}};
    const float shots = 1.0f + static_cast<float>(std::size(misses));
    // The misses still to come cost at least nothing: once even that cannot beat the best
    // found, this one is out.
    auto robust = [&](float s, float w) { return 0.5f * (s / shots) + 0.5f * w; };
    for (auto [dy, dp] : misses) {
        const Tried miss = tryShot(ball, c.yaw + dy, c.power + dp, [&](float least) {
            return robust(sum + least, std::max(worst, least)) >= bestRobust;
        });
        if (miss.cut) return std::nullopt;
        worst = std::max(worst, miss.value);
        sum += miss.value;
    }
    return robust(sum, worst);
}

ShotPlan ShotChooser::mostRobust(mg::Vec3 ball, const std::vector<Tried>& refined, const std::vector<size_t>& ranked) {
    // A hand is never exact: of the best, take the one whose near misses cost least.
    ShotPlan plan;
    float bestRobust = 1e9f;
    for (int k = 0; k < CHECKED && k < static_cast<int>(ranked.size()); ++k) {
        const Tried& c = refined[ranked[static_cast<size_t>(k)]];
        const std::optional<float> r = robustness(ball, c, bestRobust);
        if (!r) continue;
        if (*r < bestRobust) {
            bestRobust = *r;
            plan.yaw = c.yaw;
            plan.power = c.power;
            plan.value = *r;
            plan.predicted = c.result;
        }
    }
    return plan;
}

ShotPlan ShotChooser::choose(mg::Vec3 ball) {
    m_tried = 0;
    m_whole.clear();
    std::vector<size_t> coarseOrder, ranked;
    const std::vector<Tried> coarse = tryCoarse(ball, coarseOrder);
    const std::vector<Tried> refined = tryRefined(ball, coarse, coarseOrder, ranked);
    ShotPlan plan = mostRobust(ball, refined, ranked);
    plan.tried = m_tried;
    return plan;
}

}  // namespace bot
