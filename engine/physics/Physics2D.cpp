// Uniform-grid spatial index: a query touches only the cells it crosses, not every collider.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/EnableOrder.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// Answers point and ray queries over still colliders kept in grid cells and moving ones kept in a
// plain list. Add only queues a still collider; the next query indexes it, so its bounds are read
// then and not on enabling. Among hits at equal distance, the collider enabled last wins, by its
// serial.
Physics2D::Physics2D(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 64) {}

Physics2D::CellKey Physics2D::Key(int cx, int cy) {
    // Going through uint32_t keeps a negative index from spreading its sign bits into the other
    // half: (-1, 2) becomes 0xFFFFFFFF00000002.
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

// floor, not truncation: with cells of 64, -1 belongs to cell -1, while a plain cast would put it
// in cell 0.
int Physics2D::CellOf(float v) const { return static_cast<int>(std::floor(v / cellSize_)); }

void Physics2D::Add(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    // The new collider is in no list yet, so it is left out of the renumbering and takes the
    // serial after all the others.
    if (nextSerial_ == UINT32_MAX) Renumber();
    c->enableSerial_ = nextSerial_++;
    ++count_;
    if (c->moving_) {
        moving_.push_back(c);
    } else {
        pending_.push_back(c);
    }
}

void Physics2D::Renumber() {
    std::vector<Collider2D*> order(moving_.begin(), moving_.end());
    order.insert(order.end(), pending_.begin(), pending_.end());
    for (const auto& cell : cells_) order.insert(order.end(), cell.second.begin(), cell.second.end());
    nextSerial_ = RenumberInOrder(std::move(order), &Collider2D::enableSerial_);  // a box may span cells
}

void Physics2D::Remove(Collider2D* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    --count_;
    auto drop = [c](std::vector<Collider2D*>& v) { v.erase(std::remove(v.begin(), v.end(), c), v.end()); };
    if (c->moving_) {
        drop(moving_);
        return;
    }
    // A still collider may be queued or already indexed. If it was never indexed, its cell range
    // is empty and Erase does nothing.
    drop(pending_);
    Erase(c);
}

void Physics2D::IndexPending() {
    for (Collider2D* c : pending_) Insert(c);
    pending_.clear();
}

void Physics2D::Insert(Collider2D* c) {
    const Rect b = c->Bounds();
    // The range is stored because Erase must find these same cells even after the collider has
    // moved.
    c->cellX0_ = CellOf(b.x);
    c->cellY0_ = CellOf(b.y);
    c->cellX1_ = CellOf(b.x + b.width);
    c->cellY1_ = CellOf(b.y + b.height);
    for (int cx = c->cellX0_; cx <= c->cellX1_; ++cx) {
        for (int cy = c->cellY0_; cy <= c->cellY1_; ++cy) cells_[Key(cx, cy)].push_back(c);
    }
    // A maximum below the minimum stands for an empty grid. From then on the extent only grows:
    // Erase does not shrink it, which can cost Raycast extra steps but no hits.
    if (maxCellX_ < minCellX_) {
        minCellX_ = c->cellX0_, minCellY_ = c->cellY0_, maxCellX_ = c->cellX1_, maxCellY_ = c->cellY1_;
        return;
    }
    minCellX_ = std::min(minCellX_, c->cellX0_);
    minCellY_ = std::min(minCellY_, c->cellY0_);
    maxCellX_ = std::max(maxCellX_, c->cellX1_);
    maxCellY_ = std::max(maxCellY_, c->cellY1_);
}

void Physics2D::Erase(Collider2D* c) {
    for (int cx = c->cellX0_; cx <= c->cellX1_; ++cx) {
        for (int cy = c->cellY0_; cy <= c->cellY1_; ++cy) {
            auto it = cells_.find(Key(cx, cy));
            if (it == cells_.end()) continue;
            auto& v = it->second;
            v.erase(std::remove(v.begin(), v.end(), c), v.end());
            if (v.empty()) cells_.erase(it);
        }
    }
    // Makes the stored range empty, so erasing again visits no cells.
    c->cellX1_ = c->cellX0_ - 1;
}

bool Physics2D::Better(const Collider2D* candidate, float d, const RaycastHit2D& best) {
    if (!best.collider) return true;
    if (d != best.distance) return d < best.distance;
    return candidate->enableSerial() > best.collider->enableSerial();
}

void Physics2D::TestCell(int cx, int cy, Vec2 origin, Vec2 dir, float maxDistance, RaycastHit2D& best) const {
    auto it = cells_.find(Key(cx, cy));
    if (it == cells_.end()) return;
    // A collider spanning several cells can be tested more than once; a repeat has the same
    // distance and serial, so Better turns it down.
    for (Collider2D* c : it->second) {
        float d = 0;
        if (c->IntersectRay(origin, dir, maxDistance, d) && Better(c, d, best)) best = {c, origin + dir * d, d};
    }
}

Collider2D* Physics2D::OverlapPoint(Vec2 point) {
    IndexPending();
    RaycastHit2D best;
    auto consider = [&](Collider2D* c) {
        if (c->OverlapPoint(point) && Better(c, 0, best)) best = {c, point, 0};
    };
    // One cell is enough, as a collider is listed in every cell its bounds touch.
    auto it = cells_.find(Key(CellOf(point.x), CellOf(point.y)));
    if (it != cells_.end()) {
        for (Collider2D* c : it->second) consider(c);
    }
    for (Collider2D* c : moving_) consider(c);
    return best.collider;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance) {
    const float len = direction.Length();
    // A direction without length cannot be normalized, so the query becomes a point test at the
    // origin.
    if (len < 1e-12f) {
        Collider2D* c = OverlapPoint(origin);
        return {c, origin, 0};
    }
    IndexPending();
    const Vec2 dir = direction * (1.0f / len);
    RaycastHit2D best;
    // Moving colliders go first, because a near hit among them lets the grid walk stop sooner.
    for (Collider2D* c : moving_) {
        float d = 0;
        if (c->IntersectRay(origin, dir, maxDistance, d) && Better(c, d, best)) best = {c, origin + dir * d, d};
    }
    if (maxCellX_ < minCellX_) return best;
    // Walk the grid cells the ray crosses, nearest first, until past the best hit or the indexed extent.
    int cx = CellOf(origin.x), cy = CellOf(origin.y);
    const int stepX = dir.x > 0 ? 1 : -1, stepY = dir.y > 0 ? 1 : -1;
    // Distance along the ray to the next cell edge on one axis. From 10 in cell 0 going right with
    // cells of 64, the edge is at 64 and the distance 54. Infinity means that axis is never
    // crossed.
    auto boundary = [&](int cell, int step, float o, float d) {
        if (std::fabs(d) < 1e-12f) return std::numeric_limits<float>::infinity();
        const float edge = static_cast<float>(step > 0 ? cell + 1 : cell) * cellSize_;
        return (edge - o) / d;
    };
    float tNextX = boundary(cx, stepX, origin.x, dir.x), tNextY = boundary(cy, stepY, origin.y, dir.y);
    const float tDeltaX = std::fabs(dir.x) < 1e-12f ? std::numeric_limits<float>::infinity() : cellSize_ / std::fabs(dir.x);
    const float tDeltaY = std::fabs(dir.y) < 1e-12f ? std::numeric_limits<float>::infinity() : cellSize_ / std::fabs(dir.y);
    float tCell = 0;
    for (;;) {
        // tCell is where the ray enters this cell, so later cells cannot hold a nearer hit.
        // Equality goes on, so that a tie can still be settled by serial.
        if (best.collider && tCell > best.distance) break;
        if (tCell > maxDistance) break;
        TestCell(cx, cy, origin, dir, maxDistance, best);
        // True when the ray cannot come back into the extent on this axis. With cells 0..3
        // indexed, a ray stepping right stops in cell 4, but one starting in cell -2 walks on
        // until it gets in.
        const bool leftX = (stepX > 0 && cx > maxCellX_) || (stepX < 0 && cx < minCellX_) || std::fabs(dir.x) < 1e-12f;
        const bool leftY = (stepY > 0 && cy > maxCellY_) || (stepY < 0 && cy < minCellY_) || std::fabs(dir.y) < 1e-12f;
        const bool outsideX = cx < minCellX_ || cx > maxCellX_, outsideY = cy < minCellY_ || cy > maxCellY_;
        if ((outsideX && leftX) || (outsideY && leftY)) break;
        // Crosses whichever edge is nearer, so cells come in order of distance.
        if (tNextX < tNextY) {
            tCell = tNextX;
            tNextX += tDeltaX;
            cx += stepX;
        } else {
            tCell = tNextY;
            tNextY += tDeltaY;
            cy += stepY;
        }
    }
    return best;
}

}  // namespace engine
