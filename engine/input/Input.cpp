// The input phase: raw pointer events -> this frame's touches, UI dispatch, finger taps.
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {

// Pointer events are only queued here, in arrival order; touches do not change until RunPhase.
void Input::PointerDown(int finger, Vec2 screen) { events_.push_back({EventKind::Down, finger, screen}); }
void Input::PointerMove(int finger, Vec2 screen) { events_.push_back({EventKind::Move, finger, screen}); }
void Input::PointerUp(int finger, Vec2 screen) { events_.push_back({EventKind::Up, finger, screen}); }
void Input::PointerCancel(int finger) { events_.push_back({EventKind::Cancel, finger, {}}); }

void Input::Wheel(float notches, Vec2 screen) {
    // Notches add up between phases, while pinch factors multiply: two pinches of 1.1 give 1.21.
    // Both share one zoom point, and the latest call sets it.
    wheelPending_ += notches;
    zoomPointPending_ = screen;
}

void Input::Pinch(float factor, Vec2 screen) {
    if (factor > 0) pinchPending_ *= factor;
    zoomPointPending_ = screen;
}

void Input::KeyDown(Key key) {
    if (key < Key::Count) keys_.pending[static_cast<size_t>(key)] = true;
}

// Finds the finger's entry or adds one that is not down. Adding can move the list, so a reference
// from an earlier call may no longer be valid.
Input::Finger& Input::FingerState(int id) {
    for (auto& [fid, f] : fingers_) {
        if (fid == id) return f;
    }
    fingers_.emplace_back(id, Finger{});
    fingers_.back().second.touch.fingerId = id;
    return fingers_.back().second;
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::IsPointerOverUi(int fingerId) const {
    const Touch* t = FindTouch(fingerId);
    return t && t->overUi;
}

void Input::RunPhase(double realNow, int screenWidth, int screenHeight, UiSystem& ui, const Camera* camera) {
    const float maxTravel = FingerTaps::MaxTravel(screenWidth, screenHeight);
    // Fingers that ended in the last phase leave here, so a down held back from that phase starts
    // with a new entry.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [](const auto& p) { return !p.second.down; }),
                   fingers_.end());

    auto& before = before_;
    before.clear();
    // Positions as they were before this frame's events, the base for the phase and delta worked
    // out below.
    for (auto& [id, f] : fingers_) before.push_back({id, f.touch.position, false});
    auto mark = [&](int id) {
        for (auto& b : before) {
            if (b.finger == id) return b.changed = true, void();
        }
        // A finger that just went down has no entry from the frame start, so it gets one here to
        // block its later events.
        before.push_back({id, {}, true});
    };
    auto blocked = [&](int id) {
        return std::any_of(before.begin(), before.end(), [id](const Before& b) { return b.finger == id && b.changed; });
    };

    auto& pending = pending_;
    pending.clear();
    // The swap empties events_, so held-back events can be appended to it while this loop reads
    // pending.
    pending.swap(events_);
    for (const Event& e : pending) {
        if (blocked(e.finger)) {
            // Everything after the finger's down or up is held back, moves included, so its events
            // keep their order. Other fingers carry on.
            events_.push_back(e);
            continue;
        }
        Finger& f = FingerState(e.finger);
        Touch& t = f.touch;
        auto moveTo = [&t](Vec2 p) {
            t.position = p;
            t.maxTravel = std::max(t.maxTravel, (p - t.startPosition).Length());
        };
        switch (e.kind) {
            case EventKind::Move:
                if (f.down) moveTo(e.position);
                break;
            case EventKind::Down: {
                if (f.down) break;
                // The gap runs from the phase that saw the last tap lift to the one that sees this
                // down. With a shorter side of 1080 the distance limit is 4 * 27 = 108 pixels.
                const bool again = realNow - lastTap_.time <= FingerTaps::kMultiTapSeconds &&
                                   (e.position - lastTap_.position).Length() <= 4 * maxTravel;
                t = Touch{e.finger, TouchPhase::Began, e.position, {}, e.position, 0, realNow, again ? lastTap_.count + 1 : 1};
                f.down = true;
                mark(e.finger);
                break;
            }
            case EventKind::Up:
                if (!f.down) break;
                // The lift position counts towards maxTravel too, so a jump reported only with the
                // up can still rule out a tap.
                moveTo(e.position);
                t.phase = TouchPhase::Ended;
                mark(e.finger);
                break;
            case EventKind::Cancel:
                if (!f.down) break;
                t.phase = TouchPhase::Canceled;
                mark(e.finger);
                break;
        }
    }

    touches_.clear();
    for (auto& [id, f] : fingers_) {
        // A move for a finger that is not down also creates an entry; it gives no touch and is
        // removed next phase.
        if (!f.down) continue;
        Touch& t = f.touch;
        auto b = std::find_if(before.begin(), before.end(), [id = id](const Before& x) { return x.finger == id; });
        const bool changed = b != before.end() && b->changed;
        // A down finger without a change was in the list at the frame start, so b is valid here.
        // Only the start and end positions are compared: moving away and back within one frame is
        // Stationary.
        if (!changed) t.phase = (t.position == b->position) ? TouchPhase::Stationary : TouchPhase::Moved;
        t.deltaPosition = (t.phase == TouchPhase::Began || b == before.end()) ? Vec2{} : t.position - b->position;
        touches_.push_back(t);
    }

    // The pending values return to what leaves them neutral, 0 for the sum and 1 for the product,
    // so input shows for one frame.
    wheel_ = std::exchange(wheelPending_, 0.0f);
    pinch_ = std::exchange(pinchPending_, 1.0f);
    zoomPoint_ = zoomPointPending_;
    // Replaces the whole set, so a press lasts one phase, and repeated presses of a key before it
    // count as one.
    keys_.pressed = std::exchange(keys_.pending, {});

    // UI first, then taps, so a tap handler sees the selection of this frame.
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        t.overUi = ui.HitTest(t.position) != nullptr;
        if (t.phase == TouchPhase::Began) t.startedOverUi = t.overUi;
        Finger& f = FingerState(t.fingerId);
        // touches_ holds copies; the flags go back to the finger so that startedOverUi, set when
        // it began, is still there in later frames.
        f.touch.overUi = t.overUi;
        f.touch.startedOverUi = t.startedOverUi;
        switch (t.phase) {
            case TouchPhase::Began: ui.FingerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: ui.FingerHeld(t.fingerId); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: ui.FingerUp(t.fingerId, t.position, t.phase == TouchPhase::Canceled); break;
        }
    }
    for (auto& [id, f] : fingers_) {
        // Cleared only after the UI has been told. The entry itself stays until the next phase
        // starts.
        if (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled) f.down = false;
    }
    for (const Touch& t : touches_) {
        if (t.phase != TouchPhase::Ended) continue;
        // Recorded with its own count, so the next down close enough in time and place gets 2
        // after 1, then 3. An ended touch that was no tap leaves the last one as it was.
        if (FingerTaps::IsTap(t, realNow, maxTravel)) lastTap_ = {realNow, t.position, t.tapCount};
        taps_.OnTouchEnded(t, realNow, maxTravel, camera);
    }
}

}  // namespace engine
