#include "bot/shot_chooser.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {

constexpr int COARSE_HEADINGS = 36;  // every 10 degrees
constexpr float COARSE_POWERS[] = {0.06f, 0.12f, 0.2f, 0.28f, 0.36f, 0.45f, 0.55f, 0.65f, 0.75f, 0.87f, 1.0f};
constexpr int REFINED = 5;  // the best coarse shots refined
constexpr int CHECKED = 6;  // the best refined shots checked against a miss
constexpr float MIN_POWER = 0.02f;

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

ShotChooser::Tried ShotChooser::tryShot(mg::Vec3 start, float yaw, float power) {
    power = std::clamp(power, MIN_POWER, 1.0f);
    ++m_tried;
    ball_feel::ShotResult r = m_sim.simulate(start, yaw, power);
    if (m_trials) m_trials->push_back(Trial{yaw, power, r.steps});
    float v = value(r, start);
    for (const Avoided& a : m_avoided) {
        const bool sameShot = std::fabs(wrap(yaw - a.yaw)) < AVOID_YAW && std::fabs(power - a.power) < AVOID_POWER;
        const bool sameRest = r.end == ball_feel::ShotResult::End::Rest && (r.rest - a.foreseen).length() < AVOID_REST;
        if (sameShot || sameRest) v += AVOID_PENALTY;
    }
    return Tried{wrap(yaw), power, v, std::move(r)};
}

ShotPlan ShotChooser::choose(mg::Vec3 ball) {
    m_tried = 0;
    // The coarse fan is turned to the path's own way out, so one heading follows it exactly.
    const mg::Vec3 along = m_map.pathDirection(ball);
    const mg::Vec3 toCup = m_map.cup() - ball;
    const float base = along != mg::Vec3() ? ball_feel::yawOf(along) : ball_feel::yawOf(toCup);
    auto better = [](const Tried& a, const Tried& b) {
        if (a.value != b.value) return a.value < b.value;
        return a.power < b.power;  // the gentler of two equal shots
    };

    std::vector<Tried> coarse;
    coarse.reserve(COARSE_HEADINGS * std::size(COARSE_POWERS) + std::size(COARSE_POWERS));
    for (int h = 0; h < COARSE_HEADINGS; ++h)
        for (float p : COARSE_POWERS) coarse.push_back(tryShot(ball, base + 360.0f * h / COARSE_HEADINGS, p));
    // Straight at the cup too: a putt is often just that.
    if (toCup.length() > 1e-3f)
        for (float p : COARSE_POWERS) coarse.push_back(tryShot(ball, ball_feel::yawOf(toCup), p));
    std::sort(coarse.begin(), coarse.end(), better);

    // Refine around the best few distinct ones, in finer steps of heading and power.
    std::vector<Tried> refined;
    for (size_t k = 0; k < coarse.size() && refined.size() < static_cast<size_t>(REFINED) * 9; ++k) {
        const Tried& c = coarse[k];
        bool near = false;
        for (size_t m = 0; m < k && !near; ++m)
            near = std::fabs(wrap(coarse[m].yaw - c.yaw)) < 6 && std::fabs(coarse[m].power - c.power) < 0.09f;
        if (near && k > 0) continue;
        refined.push_back(c);
        for (float dy : {-4.0f, -2.0f, 2.0f, 4.0f}) refined.push_back(tryShot(ball, c.yaw + dy, c.power));
        for (float dp : {-0.04f, -0.02f, 0.02f, 0.04f}) refined.push_back(tryShot(ball, c.yaw, c.power + dp));
    }
    std::sort(refined.begin(), refined.end(), better);

    // A hand is never exact: of the best, take the one whose near misses cost least.
    ShotPlan plan;
    float bestRobust = 1e9f;
    for (int k = 0; k < CHECKED && k < static_cast<int>(refined.size()); ++k) {
        const Tried& c = refined[static_cast<size_t>(k)];
        float worst = c.value, sum = c.value;
        constexpr std::pair<float, float> MISSES[] = {{-CHECK_YAW, 0.0f},           {CHECK_YAW, 0.0f},
                                                      {-CHECK_YAW / 2, 0.0f},       {CHECK_YAW / 2, 0.0f},
                                                      {0.0f, -CHECK_POWER},         {0.0f, CHECK_POWER}};
        for (auto [dy, dp] : MISSES) {
            const float v = tryShot(ball, c.yaw + dy, c.power + dp).value;
            worst = std::max(worst, v);
            sum += v;
        }
        const float robust = 0.5f * (sum / (1.0f + static_cast<float>(std::size(MISSES)))) + 0.5f * worst;
        if (robust < bestRobust) {
            bestRobust = robust;
            plan.yaw = c.yaw;
            plan.power = c.power;
            plan.value = robust;
            plan.predicted = c.result;
        }
    }
    plan.tried = m_tried;
    return plan;
}

}  // namespace bot
