// The walkable surface of a hole as a grid seen from above (downward rays), and the length
// of the shortest path from each cell to the cup over it, round walls and corners: how far a
// resting ball still has to go, which is what the bot's shot choice minimises.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "core/math.h"

namespace mg {
class Collider;
}

namespace bot {

class CourseMap {
public:
    static constexpr float CELL = 0.25f;
    // A ball climbs at most this much from one cell to the next (a slope of about 25 degrees);
    // it may drop any height.
    static constexpr float MAX_CLIMB = 0.12f;
    // How far from the cup the surface is explored, in cells each way.
    static constexpr int MAX_REACH = 400;
    static constexpr float UNREACHABLE = std::numeric_limits<float>::infinity();

    // Casts the rays of the running hole's world around `cup`, ignoring the ball's collider.
    static CourseMap build(mg::Vec3 cup, const mg::Collider* ball);

    // The path length from `point` to the cup; UNREACHABLE off the surface or cut off from it.
    float distance(mg::Vec3 point) const;
    // The first step of the shortest path from `point`: a unit vector on the ground plane, or
    // zero where there is none.
    mg::Vec3 pathDirection(mg::Vec3 point) const;
    mg::Vec3 cup() const { return m_cup; }
    // The height of the floor under `point` (its cell's, else the best neighbour's, as
    // `distance` takes them), the lowest floor the cup is reached from, and the lowest of the
    // floors nearer the cup than `distance`: how far a ball may still drop on its way nearer.
    // Unreachable points give the lowest floor; nothing nearer, the cup's.
    float floorAt(mg::Vec3 point) const;
    float lowestFloor() const { return m_lowest; }
    float lowestFloorNearer(float distance) const;
    size_t walkableCells() const { return m_walkable; }

private:
    struct Cell {
        float height = 0;
        float distance = UNREACHABLE;
        bool walkable = false;
        bool moving = false;  // the floor is a piece moved by the hole's clock (a lift)
    };
    static int64_t key(int i, int j) { return (static_cast<int64_t>(i) << 32) ^ static_cast<uint32_t>(j); }
    const Cell* at(int i, int j) const;
    int cellOf(float v) const { return static_cast<int>(std::floor(v / CELL + 0.5f)); }
    // The cell at (i, j), its ray cast the first time it is asked for.
    Cell& probe(int i, int j, const mg::Collider* ball);
    // Each reachable cell's path length to the cup, outwards from the cup's cell.
    void spreadFromCup(const mg::Collider* ball);
    // Whether the ball can roll from the cell (i, j) the k-th way out of it (DI, DJ).
    bool canStep(const Cell& here, int i, int j, int k, const mg::Collider* ball);

    mg::Vec3 m_cup;
    std::unordered_map<int64_t, Cell> m_cells;
    size_t m_walkable = 0;
    float m_lowest = 0;
    // Reachable cells by their distance to the cup, each with the lowest floor up to it.
    std::vector<std::pair<float, float>> m_lowestByDistance;
};

}  // namespace bot
