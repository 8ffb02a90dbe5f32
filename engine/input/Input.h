// Touch input: the front end (window or sim) feeds raw pointer events as they arrive; the
// input phase of each frame turns them into this frame's touches and dispatches UI presses.
//
// Per finger, a frame takes at most one down or up: events after it wait for the next frame,
// so a down and up fed together give a Began frame and then an Ended frame. A finger that
// went down is Moved in a frame where its position changed, Stationary otherwise; after its
// Ended (or Canceled) frame it is gone.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/FingerTaps.h"
#include "engine/input/Touch.h"

namespace engine {

class Camera;
class UiSystem;

// The keys the game listens to: back, and the desktop's shortcuts for HUD controls.
enum class Key { Back, Build, Delete, Upgrades, Research, Sell, Mute, ZoomIn, ZoomOut, Count };

class Input {
public:
    // --- raw events from the front end ------------------------------------------------------
    void PointerDown(int finger, Vec2 screen);
    void PointerMove(int finger, Vec2 screen);
    void PointerUp(int finger, Vec2 screen);
    void PointerCancel(int finger);
    void Wheel(float notches, Vec2 screen);  // positive zooms in
    void Pinch(float factor, Vec2 screen);   // > 1 zooms in (fingers spread), from a gesture
    void KeyDown(Key key);

    // --- the input phase -------------------------------------------------------------------
    void RunPhase(double realNow, int screenWidth, int screenHeight, UiSystem& ui, const Camera* camera);

    // --- queries for this frame --------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const Touch* FindTouch(int fingerId) const;
    // Whether that finger is over a raycast-target UI element now (false for no such finger).
    bool IsPointerOverUi(int fingerId) const;
    bool backPressed() const { return keyPressed(Key::Back); }
    bool keyPressed(Key key) const { return keys_.pressed[static_cast<size_t>(key)]; }
    float wheelNotches() const { return wheel_; }
    float pinchFactor() const { return pinch_; }
    Vec2 zoomPoint() const { return zoomPoint_; }
    bool anyFingerDown() const { return !touches_.empty(); }

    FingerTaps& taps() { return taps_; }

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int finger;
        Vec2 position;
    };
    struct Finger {
        Touch touch;
        bool down = false;
        bool endedLastFrame = false;
    };
    Finger& FingerState(int id);
    void Consume(Finger& f, std::deque<Event>& queue, double realNow, float maxTravel);

    struct Before {
        int finger;
        Vec2 position;
        bool changed;  // a down or up happened this frame
    };

    std::vector<Event> events_;
    std::vector<Event> pending_;  // reused every frame
    std::vector<Before> before_;  // reused every frame
    std::vector<std::pair<int, Finger>> fingers_;  // few fingers: a flat list
    std::vector<Touch> touches_;
    FingerTaps taps_;
    struct LastTap {
        double time = -1e9;
        Vec2 position{};
        int count = 0;
    } lastTap_;
    float wheelPending_ = 0, pinchPending_ = 1;
    float wheel_ = 0, pinch_ = 1;
    Vec2 zoomPoint_{}, zoomPointPending_{};
    struct Keys {
        std::array<bool, static_cast<size_t>(Key::Count)> pending{}, pressed{};
    } keys_;
};

}  // namespace engine
