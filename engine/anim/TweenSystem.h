// Value animations: move, scale, fade and punch with easing, advanced once per frame by game
// time (or real time on request). A tween whose object is destroyed is dropped silently.
//
//   tweens.ScaleTo(hand.transform(), 1.2f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//
// The start value is taken when the tween is made; its first step is in the next frame's
// tween phase. At the end the exact end value is set, then onComplete runs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Graphic;
class Transform;
class TweenSystem;
class UiRect;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;
    Tween& SetEase(Ease e);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 = forever
    Tween& SetDelay(float seconds);
    Tween& SetRealTime(bool real = true);  // unaffected by the time scale
    Tween& OnComplete(std::function<void()> fn);
    void Kill();  // stops where it is; onComplete does not run
    bool active() const;

private:
    friend class TweenSystem;
    Tween(TweenSystem* s, uint32_t slot, uint32_t generation) : system_(s), slot_(slot), generation_(generation) {}
    TweenSystem* system_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class TweenSystem {
public:
    // Sets the value for an eased progress k (0..1, may overshoot).
    using Apply = std::function<void(float k)>;

    Tween MoveTo(Transform& t, Vec3 to, float seconds);     // world position
    Tween MoveXTo(Transform& t, float x, float seconds);    // world x only
    Tween MoveYTo(Transform& t, float y, float seconds);    // world y only
    Tween LocalMoveXTo(Transform& t, float x, float seconds);
    Tween LocalMoveYTo(Transform& t, float y, float seconds);
    Tween ScaleTo(Transform& t, Vec3 to, float seconds);
    Tween ScaleTo(Transform& t, float to, float seconds);  // uniform x and y, z kept
    Tween FadeTo(Graphic& g, float alpha, float seconds);
    // Adds punch * PunchCurve to the scale, ending where it began.
    Tween PunchScale(Transform& t, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
    // The same wobble on a UI element's rotation (degrees).
    Tween PunchRotation(UiRect& r, float degrees, float seconds, int vibrato = 10, float elasticity = 1);
    // Any value: `apply` gets the eased progress while `owner` lives.
    Tween Custom(const Object& owner, float seconds, Apply apply);

    // Stops every tween of an object (its GameObject or one of its components).
    void KillAll(const Object& owner);
    size_t activeCount() const;

    // The tween phase of the frame.
    void Advance(double gameDelta, double realDelta);

private:
    Tween MoveAxisTo(Transform& t, int axis, float value, float seconds, bool local);  // axis 0 = x, 1 = y
    friend class Tween;
    struct Entry {
        Handle owner;
        Apply apply;
        std::function<void()> onComplete;
        float seconds = 0;
        float elapsed = 0;
        float delay = 0;
        int loops = 1;  // -1 forever
        int loopsDone = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        bool realTime = false;
        bool active = false;
        bool fresh = true;  // made during this frame's updates: first step next phase
        uint32_t generation = 0;
        uint32_t slot = 0;
    };
    Tween Make(const Object& owner, float seconds, Ease ease, Apply apply);
    Entry* Find(uint32_t slot, uint32_t generation);
    void Finish(Entry& e);
    // The first running slot at or after `from`; kNoSlot when none is.
    size_t NextRunning(size_t from) const;
    static constexpr size_t kNoSlot = ~size_t{0};

    std::deque<Entry> entries_;  // a deque: a tween made inside a callback moves no other
    std::vector<uint32_t> free_;
    // One bit per slot, set while its tween is active: a phase visits the running tweens in
    // slot order and skips the idle slots a word at a time, however many a busy map has left.
    std::vector<uint64_t> running_;
    size_t runningCount_ = 0;
    std::vector<uint32_t> fresh_;  // made during this tween phase
    bool advancing_ = false;
};

}  // namespace engine
