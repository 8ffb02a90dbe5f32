// Tween bookkeeping: slots reused through a free list, handles checked by generation.
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <bit>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {
// Runs value animations out of reusable slots. A factory method captures the start value in an
// apply function and passes it to Make, which fills a slot and returns a handle holding slot and
// generation. The handle's setters find the entry again on each call, so a handle whose tween has
// ended does nothing. Advance then walks the set bits of running_ once per phase, turns time into
// progress and calls the apply function. Finish is the one way out of a slot, whether the tween
// completed, was killed or lost its owner.
float Lerp(float a, float b, float k) { return a + (b - a) * k; }
Vec3 Lerp(Vec3 a, Vec3 b, float k) { return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k), Lerp(a.z, b.z, k)}; }
}  // namespace

// --- the handle ---------------------------------------------------------------------------

Tween& Tween::SetEase(Ease e) {
    if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) t->ease = e;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Negative counts all become -1, which Advance reads as forever, and 0 becomes a single run.
    if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) {
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Replaces the wait rather than adding to it. The start value was captured when the tween was
    // made, so it is not read again once the delay is over.
    if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) t->delay = seconds;
    return *this;
}

Tween& Tween::SetRealTime(bool real) {
    if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) t->realTime = real;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) t->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill() {
    // Finish drops onComplete without calling it, and the value stays as the last step left it.
    if (auto* t = system_ ? system_->Find(slot_, generation_) : nullptr) system_->Finish(*t);
}

bool Tween::active() const { return system_ && system_->Find(slot_, generation_) != nullptr; }

// --- the system ---------------------------------------------------------------------------

TweenSystem::Entry* TweenSystem::Find(uint32_t slot, uint32_t generation) {
    // A handle matches only while its slot is active and still on the same generation, so one kept
    // after the slot was reused cannot reach the new tween.
    if (slot >= entries_.size()) return nullptr;
    Entry& e = entries_[slot];
    return e.active && e.generation == generation ? &e : nullptr;
}

size_t TweenSystem::NextRunning(size_t from) const {
    size_t word = from / 64;
    if (word >= running_.size()) return kNoSlot;
    // Masks off the slots before `from` in its own word. For from = 70 that is word 1 with bits 0
    // to 5 cleared; later words are taken whole.
    uint64_t bits = running_[word] & (~uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++word == running_.size()) return kNoSlot;
        bits = running_[word];
    }
    return word * 64 + size_t(std::countr_zero(bits));
}

// Expects an active entry: a second call would lower runningCount_ again and put the slot on the
// free list twice. Clearing the functions releases whatever they captured. The generation stays,
// for Make to count on from.
void TweenSystem::Finish(Entry& e) {
    running_[e.slot / 64] &= ~(uint64_t{1} << (e.slot % 64));
    --runningCount_;
    e.active = false;
    e.owner = {};
    e.apply = nullptr;
    e.onComplete = nullptr;
    free_.push_back(e.slot);
}

Tween TweenSystem::Make(const Object& owner, float seconds, Ease ease, Apply apply) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    // Slot 70 lives in word 1, bit 6, so the bitmap grows by a word whenever a slot passes a
    // multiple of 64.
    if (running_.size() <= slot / 64) running_.resize(slot / 64 + 1);
    running_[slot / 64] |= uint64_t{1} << (slot % 64);
    ++runningCount_;
    if (advancing_) fresh_.push_back(slot);
    Entry& e = entries_[slot];
    // The generation must be read before the entry is reset, since the reset would put it back to
    // 0 and let old handles match again.
    const uint32_t generation = e.generation + 1;
    e = Entry{};
    e.generation = generation;
    e.slot = slot;
    e.owner = owner.handle();
    e.apply = std::move(apply);
    e.seconds = seconds;
    e.ease = ease;
    e.active = true;
    // A tween made while Advance is running is skipped for the rest of that phase, even if its
    // slot lies ahead of the walk.
    e.fresh = advancing_;
    return Tween(this, slot, generation);
}

Tween TweenSystem::MoveTo(Transform& t, Vec3 to, float seconds) {
    // The lambda holds the transform by reference. That relies on the owner passed to Make, whose
    // handle Advance checks before each step.
    const Vec3 from = t.position();
    return Make(t.gameObject(), seconds, Ease::OutQuad, [&t, from, to](float k) { t.SetPosition(Lerp(from, to, k)); });
}

// One coordinate of a position (world or local) moves; the other two keep whatever they
// are at each step, so tweens on x and y can run side by side.
Tween TweenSystem::MoveAxisTo(Transform& t, int axis, float value, float seconds, bool local) {
    auto get = [&t, local] { return local ? t.localPosition() : t.position(); };
    auto set = [&t, local](Vec3 p) { local ? t.SetLocalPosition(p) : t.SetPosition(p); };
    const Vec3 start = get();
    // Any axis other than 0 is treated as y, here and in the step below.
    const float from = axis == 0 ? start.x : start.y;
    return Make(t.gameObject(), seconds, Ease::OutQuad, [get, set, axis, from, value](float k) {
        Vec3 p = get();
        (axis == 0 ? p.x : p.y) = Lerp(from, value, k);
        set(p);
    });
}

Tween TweenSystem::MoveXTo(Transform& t, float x, float seconds) { return MoveAxisTo(t, 0, x, seconds, false); }
Tween TweenSystem::MoveYTo(Transform& t, float y, float seconds) { return MoveAxisTo(t, 1, y, seconds, false); }
Tween TweenSystem::LocalMoveXTo(Transform& t, float x, float seconds) { return MoveAxisTo(t, 0, x, seconds, true); }
Tween TweenSystem::LocalMoveYTo(Transform& t, float y, float seconds) { return MoveAxisTo(t, 1, y, seconds, true); }

Tween TweenSystem::ScaleTo(Transform& t, Vec3 to, float seconds) {
    const Vec3 from = t.localScale();
    return Make(t.gameObject(), seconds, Ease::OutQuad, [&t, from, to](float k) { t.SetLocalScale(Lerp(from, to, k)); });
}

Tween TweenSystem::ScaleTo(Transform& t, float to, float seconds) {
    // The target z is the current z, so interpolating leaves it unchanged.
    return ScaleTo(t, Vec3{to, to, t.localScale().z}, seconds);
}

Tween TweenSystem::FadeTo(Graphic& g, float alpha, float seconds) {
    const float from = g.color.a;
    return Make(g, seconds, Ease::OutQuad, [&g, from, alpha](float k) { g.color.a = Lerp(from, alpha, k); });
}

Tween TweenSystem::PunchScale(Transform& t, Vec3 punch, float seconds, int vibrato, float elasticity) {
    const Vec3 base = t.localScale();
    return Make(t.gameObject(), seconds, Ease::Linear, [&t, base, punch, vibrato, elasticity](float k) {
        // Each step is worked out from the captured base, not from the current scale, so the
        // wobble does not accumulate.
        t.SetLocalScale(base + punch * PunchCurve(k, vibrato, elasticity));
    });
}

Tween TweenSystem::PunchRotation(UiRect& r, float degrees, float seconds, int vibrato, float elasticity) {
    const float base = r.rotation;
    return Make(r, seconds, Ease::Linear, [&r, base, degrees, vibrato, elasticity](float k) {
        r.rotation = base + degrees * PunchCurve(k, vibrato, elasticity);
    });
}

Tween TweenSystem::Custom(const Object& owner, float seconds, Apply apply) {
    return Make(owner, seconds, Ease::OutQuad, std::move(apply));
}

void TweenSystem::KillAll(const Object& owner) {
    auto finishOwnedBy = [this](const Handle& token) {
        // Finish only clears the bit of slot i, so the search can go on from i + 1 while entries
        // are being removed.
        for (size_t i = NextRunning(0); i != kNoSlot; i = NextRunning(i + 1)) {
            if (entries_[i].owner == token) Finish(entries_[i]);
        }
    };
    finishOwnedBy(owner.handle());
    // Tweens of an object's components go with the object.
    if (auto* g = dynamic_cast<const GameObject*>(&owner)) {
        for (const auto& c : g->components()) finishOwnedBy(c->handle());
    }
}

size_t TweenSystem::activeCount() const { return runningCount_; }

void TweenSystem::Advance(double gameDelta, double realDelta) {
    advancing_ = true;
    for (size_t i = NextRunning(0); i != kNoSlot; i = NextRunning(i + 1)) {
        Entry& e = entries_[i];
        if (e.fresh) continue;
        // The check comes before any call to apply, because the apply functions refer to objects
        // that may be gone. No end value is set and onComplete does not run.
        if (!e.owner.Alive()) {
            Finish(e);
            continue;
        }
        float dt = static_cast<float>(e.realTime ? realDelta : gameDelta);
        if (e.delay > 0) {
            e.delay -= dt;
            if (e.delay > 0) continue;
            // Time left over after the delay counts towards the tween: a delay of 0.3 with a step
            // of 0.5 leaves 0.2 to play.
            dt = -e.delay;
            e.delay = 0;
        }
        e.elapsed += dt;
        bool done = false;
        // One long step may finish several loops. With 0.5 seconds per loop and 1.2 elapsed, two
        // loops are counted and 0.2 remains. A duration of zero or less ends at once, even when
        // looping forever, as subtracting it would never end the loop.
        while (e.elapsed >= e.seconds) {
            ++e.loopsDone;
            if ((e.loops >= 0 && e.loopsDone >= e.loops) || e.seconds <= 0) {
                done = true;
                break;
            }
            e.elapsed -= e.seconds;
        }
        // Odd loops, counted from 0, run backwards. While running, loopsDone is the index of the
        // current loop; once done it is one past the last. Two Yoyo loops finish with loopsDone =
        // 2, so the last index is 1 and the end value is the start value.
        const bool backwards = e.loopType == LoopType::Yoyo && (done ? (e.loopsDone - 1) % 2 == 1 : e.loopsDone % 2 == 1);
        if (done) {
            // Exact end value, then the callback (which may start new tweens and move entries_).
            const float endK = backwards || e.ease == Ease::Punch ? 0.0f : 1.0f;
            // Both functions are moved out because Finish clears them and frees the slot, which a
            // callback may then reuse. The tween's own handle is already inactive when they run.
            Apply apply = std::move(e.apply);
            std::function<void()> onComplete = std::move(e.onComplete);
            Finish(e);
            apply(endK);
            if (onComplete) onComplete();
            continue;
        }
        const float t = e.seconds > 0 ? e.elapsed / e.seconds : 1.0f;
        e.apply(Evaluate(e.ease, backwards ? 1 - t : t));
    }
    // A listed slot may have been finished again by now; clearing its flag is harmless, since Make
    // sets it anew.
    for (uint32_t slot : fresh_) entries_[slot].fresh = false;
    fresh_.clear();
    advancing_ = false;
}

}  // namespace engine
