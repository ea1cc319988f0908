#include "bot/course_map.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "ball/jump_span.h"
#include "ball/rhythm_mover.h"
#include "ball/water_trigger.h"
#include "core/physics.h"
#include "core/scene_object.h"

namespace bot {

namespace {

// Rays start this far above the cup and reach this far down.
constexpr float RAY_TOP = 30.0f;
constexpr float RAY_LENGTH = 80.0f;
// A surface steeper than this is a side, not a floor.
constexpr float FLOOR_NORMAL_Y = 0.6f;

bool isObstacleLayer(int layer) {
    static const char* const NAMES[] = {"Wall", "triangle", "PaperMache"};
    for (const char* name : NAMES)
        if (layer == mg::Physics::layerByName(name)) return true;
    return false;
}

}  // namespace

const CourseMap::Cell* CourseMap::at(int i, int j) const {
    auto it = m_cells.find(key(i, j));
    return it == m_cells.end() ? nullptr : &it->second;
}

CourseMap CourseMap::build(mg::Vec3 cup, const mg::Collider* ball) {
    CourseMap map;
    map.m_cup = cup;
    map.spreadFromCup(ball);
    for (const auto& [k, cell] : map.m_cells)
        if (cell.walkable && cell.distance < UNREACHABLE)
            map.m_lowestByDistance.emplace_back(cell.distance, cell.height);
    std::sort(map.m_lowestByDistance.begin(), map.m_lowestByDistance.end());
    for (size_t i = 1; i < map.m_lowestByDistance.size(); ++i)
        map.m_lowestByDistance[i].second =
            std::min(map.m_lowestByDistance[i].second, map.m_lowestByDistance[i - 1].second);
    return map;
}

float CourseMap::lowestFloorNearer(float distance) const {
    const auto& l = m_lowestByDistance;
    auto it = std::lower_bound(l.begin(), l.end(), distance, [](const auto& e, float d) { return e.first < d; });
    if (it == l.begin()) return l.empty() ? m_lowest : l.front().second;
    return std::prev(it)->second;
}

CourseMap::Cell& CourseMap::probe(int i, int j, const mg::Collider* ball) {
    // What a ray straight down finds at a cell: the first solid surface, unless water or an
    // obstacle (a wall's or bumper's top) comes first; over a jump, the span's top.
    auto [it, fresh] = m_cells.try_emplace(key(i, j));
    if (!fresh) return it->second;
    Cell& cell = it->second;
    const mg::Vec3 from(static_cast<float>(i) * CELL, m_cup.y + RAY_TOP, static_cast<float>(j) * CELL);
    for (const mg::RaycastHit& hit :
         mg::Physics::raycastAll(from, mg::Vec3(0, -1, 0), RAY_LENGTH, mg::Physics::ALL_LAYERS, ball)) {
        if (!hit.collider) continue;
        // A piece moved by the hole's clock is a floor wherever the ray meets it: its ends and
        // sides (a seesaw's raised end) stand there only for a while.
        const bool moving = hit.collider->object().get<RhythmMover>() != nullptr;
        if (hit.collider->isTrigger()) {
            if (hit.collider->object().get<WaterTrigger>()) break;
            if (!hit.collider->object().get<JumpSpan>()) continue;
        } else if (!moving && (isObstacleLayer(hit.collider->object().layer()) || hit.normal.y < FLOOR_NORMAL_Y)) {
            break;
        }
        cell.walkable = true;
        cell.moving = moving;
        cell.height = hit.point.y;
        ++m_walkable;
        break;
    }
    return cell;
}

namespace {

// Sixteen ways out of a cell (the knight's moves too), so paths at any angle come out
// within a few percent of their true length.
constexpr int DI[16] = {1, -1, 0, 0, 1, 1, -1, -1, 1, 1, -1, -1, 2, 2, -2, -2};
constexpr int DJ[16] = {0, 0, 1, -1, 1, -1, 1, -1, 2, -2, 2, -2, 1, -1, 1, -1};

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

void CourseMap::spreadFromCup(const mg::Collider* ball) {
    // Dijkstra from the cup outwards; a step from a cell to a neighbour is the ball's step
    // from the neighbour towards the cup, so the climb is measured that way.
    struct Item {
        float d;
        int i, j;
        bool operator>(const Item& o) const { return d > o.d; }
    };
    const int ci = cellOf(m_cup.x), cj = cellOf(m_cup.z);
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    Cell& first = probe(ci, cj, ball);
    if (!first.walkable) return;
    first.distance = 0;
    m_lowest = first.height;
    open.push({0, ci, cj});
    while (!open.empty()) {
        const Item item = open.top();
        open.pop();
        const Cell here = *at(item.i, item.j);
        if (item.d > here.distance) continue;
        m_lowest = std::min(m_lowest, here.height);
        for (int k = 0; k < 16; ++k) {
            const int di = DI[k], dj = DJ[k];
            const int ni = item.i + di, nj = item.j + dj;
            if (std::abs(ni - ci) > MAX_REACH || std::abs(nj - cj) > MAX_REACH) continue;
            if (!canStep(here, item.i, item.j, k, ball)) continue;
            const float d = item.d + CELL * std::sqrt(static_cast<float>(di * di + dj * dj));
            Cell& target = m_cells[key(ni, nj)];
            if (d < target.distance) {
                target.distance = d;
                open.push({d, ni, nj});
            }
        }
    }
}

bool CourseMap::canStep(const Cell& here, int i, int j, int k, const mg::Collider* ball) {
    const int di = DI[k], dj = DJ[k];
    const Cell& next = probe(i + di, j + dj, ball);
    // A piece moved by the clock takes the ball on or off at any height: the map sees it where
    // it stood when the map was made (a lift at its top, a seesaw's end raised).
    if (!next.walkable ||
        (!next.moving && !here.moving &&
         here.height > next.height + MAX_CLIMB * static_cast<float>(std::max(std::abs(di), std::abs(dj)))))
        return false;
    // No cutting past a wall's end: the cells a move passes over must be walkable too.
    if (k < 4) return true;
    const bool knight = k >= 8;
    const Cell& a = knight ? probe(i + di / 2, j + dj / 2, ball) : probe(i + di, j, ball);
    const Cell& b = knight ? probe(i + sign(di), j + sign(dj), ball) : probe(i, j + dj, ball);
    return a.walkable && b.walkable;
}

float CourseMap::distance(mg::Vec3 p) const {
    const int i = cellOf(p.x), j = cellOf(p.z);
    if (const Cell* c = at(i, j); c && c->walkable && c->distance < UNREACHABLE) return c->distance;
    // A ball resting against a wall sits over a cell of the wall: the best neighbour then.
    float best = UNREACHABLE;
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) {
            const Cell* c = at(i + di, j + dj);
            if (c && c->walkable && c->distance < UNREACHABLE) best = std::min(best, c->distance + CELL);
        }
    return best;
}

float CourseMap::floorAt(mg::Vec3 p) const {
    const int i = cellOf(p.x), j = cellOf(p.z);
    if (const Cell* c = at(i, j); c && c->walkable && c->distance < UNREACHABLE) return c->height;
    float best = UNREACHABLE, height = m_lowest;
    for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) {
            const Cell* c = at(i + di, j + dj);
            if (c && c->walkable && c->distance < best) {
                best = c->distance;
                height = c->height;
            }
        }
    return height;
}

mg::Vec3 CourseMap::pathDirection(mg::Vec3 p) const {
    const int i = cellOf(p.x), j = cellOf(p.z);
    const float here = distance(p);
    if (here == UNREACHABLE) return {};
    float best = here;
    mg::Vec3 dir;
    // Towards the nearest-to-the-cup cell a few cells away, so the grid's eight ways do not show.
    constexpr int R = 4;
    for (int di = -R; di <= R; ++di)
        for (int dj = -R; dj <= R; ++dj) {
            const Cell* c = at(i + di, j + dj);
            if (!c || !c->walkable || c->distance >= best) continue;
            best = c->distance;
            dir = mg::normalize(mg::Vec3(static_cast<float>(di), 0, static_cast<float>(dj)));
        }
    return dir;
}

}  // namespace bot
