// Choosing a shot: candidate headings and powers tried on the shot simulator, each rest point
// valued by the strokes it should still cost (in the cup none; then by the path length to the
// cup over the course; water costs the stroke and one more, from where it was struck; out of
// bounds ends the hole), and the best one taken, checked against a slightly wrong hand.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ball/shot_simulator.h"
#include "bot/course_map.h"

namespace bot {

struct ShotPlan {
    float yaw = 0;  // degrees, as ball_feel::headingOf
    float power = 0.5f;
    float value = 0;  // expected strokes still to play after it (robust to a small miss)
    ball_feel::ShotResult predicted;
    int tried = 0;  // shots simulated to choose it
};

class ShotChooser {
public:
    // Strokes for a rest point with no path to the cup (on a wall's top, cut off): as bad as
    // losing the hole, almost.
    static constexpr float OUT_OF_REACH = 12.0f;
    static constexpr float OUT_OF_BOUNDS = 20.0f;
    // The path length one stroke covers, for valuing what is left: about two thirds of a
    // full-power roll on the flat.
    static constexpr float STROKE_REACH = 15.0f;
    // The miss the choice is checked against by default: this far off in heading and power.
    static constexpr float CHECK_YAW = 1.0f;
    static constexpr float CHECK_POWER = 0.02f;

    ShotChooser(ball_feel::ShotSimulator& sim, const CourseMap& map) : m_sim(sim), m_map(map) {}

    // A shakier hand checks its choice against wider misses.
    void checkAgainst(float yaw, float power) {
        m_checkYaw = yaw;
        m_checkPower = power;
    }

    // Every shot tried, in order, with the physics steps it took (the benchmark replays them
    // on the bare physics).
    struct Trial {
        float yaw, power;
        int steps;
    };
    void recordTrials(std::vector<Trial>* trials) { m_trials = trials; }

    // Shots already played from this very spot that did not end as foreseen (the ball came
    // back from the water, or never left): a candidate this near one, or foreseen to rest this
    // near where one was foreseen to rest, costs AVOID_PENALTY more, so a wrong foresight is
    // not played again and again.
    struct Avoided {
        float yaw, power;
        mg::Vec3 foreseen;
    };
    static constexpr float AVOID_YAW = 3.0f;
    static constexpr float AVOID_POWER = 0.05f;
    static constexpr float AVOID_REST = 1.5f;
    static constexpr float AVOID_PENALTY = 2.0f;
    void avoid(std::vector<Avoided> shots) { m_avoided = std::move(shots); }

    ShotPlan choose(mg::Vec3 ball);
    // Expected strokes still to play after a shot from `start` that ended as `result`.
    float value(const ball_feel::ShotResult& result, mg::Vec3 start) const;

    // The least a shot can still come to while it rolls (see ShotSimulator::Progress): no
    // less than the cup (0) while the cup is within its reach, else a rest no nearer than its
    // reach allows, or the water's.
    float leastValue(const ball_feel::ShotSimulator::Progress& p, mg::Vec3 start) const;

private:
    struct Tried {
        float yaw, power, value;
        ball_feel::ShotResult result;
        bool cut = false;  // given up or never played: value is only the least it could come to
        float asked = 0;   // the yaw as asked (the same heading unwrapped, to the last bit)
    };
    // Where a shot stands in the choice: by value, then the gentler, then the one tried first.
    struct Rank {
        float value, power;
        size_t index;
        bool operator<(const Rank& o) const {
            if (value != o.value) return value < o.value;
            if (power != o.power) return power < o.power;
            return index < o.index;
        }
    };
    // A shot tried whole, or only while `hopeless` says no to the least it could still come to
    // (not at all when it says yes to the cup).
    using Hopeless = std::function<bool(float least)>;
    Tried tryShot(mg::Vec3 start, float yaw, float power, const Hopeless& hopeless = {});
    // Plays out a shot given up on, so its value is its own.
    void playOut(mg::Vec3 start, Tried& t);
    // A shot given up once it cannot rank before `bar` as the `index`-th of its list.
    Tried tryRanked(mg::Vec3 start, float yaw, float power, size_t index, const std::optional<Rank>& bar);

    static Rank rankAt(const std::vector<Tried>& list, size_t i);
    // `index` into `order`, which holds indices of `list` by rank.
    static void insertByRank(std::vector<size_t>& order, const std::vector<Tried>& list, size_t index);
    // Plays out every shot given up that ranks among those the next step keeps (up to
    // position `lastKept()` of `order`), re-ranking until none is left there.
    void settle(mg::Vec3 ball, std::vector<Tried>& list, std::vector<size_t>& order,
                const std::function<size_t()>& lastKept);
    // Positions in `order` of the best few distinct coarse shots.
    static std::vector<size_t> distinctCentres(const std::vector<Tried>& coarse, const std::vector<size_t>& order);

    // The steps of a choice: the coarse fan, the finer shots around its best, and the one of
    // those whose near misses cost least.
    std::vector<Tried> tryCoarse(mg::Vec3 ball, std::vector<size_t>& order);
    std::vector<Tried> tryRefined(mg::Vec3 ball, const std::vector<Tried>& coarse,
                                  const std::vector<size_t>& coarseOrder, std::vector<size_t>& ranked);
    ShotPlan mostRobust(mg::Vec3 ball, const std::vector<Tried>& refined, const std::vector<size_t>& ranked);
    // The cost of `c` and its near misses together, or none once it cannot beat `bestRobust`.
    std::optional<float> robustness(mg::Vec3 ball, const Tried& c, float bestRobust);

    ball_feel::ShotSimulator& m_sim;
    const CourseMap& m_map;
    int m_tried = 0;
    // The shots of this choice played whole, by the bits of their heading as asked and their
    // power: a near miss that is also a finer shot (the same power step) is not played twice.
    std::map<std::pair<uint32_t, uint32_t>, Tried> m_whole;
    std::vector<Trial>* m_trials = nullptr;
    std::vector<Avoided> m_avoided;
    float m_checkYaw = CHECK_YAW;
    float m_checkPower = CHECK_POWER;
};

}  // namespace bot
