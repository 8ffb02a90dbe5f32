// 2D picking: the colliders of the running engine in a uniform grid, point queries and ray casts.
//
// Tie rule: when several colliders contain the point (or are entered at the same distance),
// the one enabled most recently wins, so something put on a tile is found before the tile.
#pragma once

#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    explicit Physics2D(float cellSize = 64);

    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    size_t size() const { return count_; }

    // The collider under a world point, or null.
    Collider2D* OverlapPoint(Vec2 point);
    // The first collider along the ray; a zero direction is a point query at the origin.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float maxDistance = std::numeric_limits<float>::infinity());

private:
    using CellKey = uint64_t;
    static CellKey Key(int cx, int cy);
    int CellOf(float v) const;
    void IndexPending();
    void Insert(Collider2D* c);
    void Erase(Collider2D* c);
    // Enable order, kept in 32 bits: before it would wrap, the registered colliders are numbered
    // again from 1 in the order they had.
    void Renumber();
    static bool Better(const Collider2D* candidate, float d, const RaycastHit2D& best);
    void TestCell(int cx, int cy, Vec2 origin, Vec2 dir, float maxDistance, RaycastHit2D& best) const;

    float cellSize_;
    std::unordered_map<CellKey, std::vector<Collider2D*>> cells_;
    std::vector<Collider2D*> moving_;
    std::vector<Collider2D*> pending_;  // enabled since the last query; indexed where they stand then
    int minCellX_ = 0, minCellY_ = 0, maxCellX_ = -1, maxCellY_ = -1;  // extent of indexed cells
    size_t count_ = 0;
    uint32_t nextSerial_ = 1;
};

}  // namespace engine
