// The marking gesture of touch 0: holding the finger still for kHoldSeconds of real time and
// then dragging lays (or lifts) a frame on every tile the finger crosses; any other touch that
// ends near where it began, however long it lasted, is a tap that lays or lifts one frame.
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/input/FingerTaps.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/map/Building.h"
#include "game/map/BuildingSystem.h"
#include "game/ui/Sound.h"

namespace game {
namespace {

// Where the icon stands from the finger's world point: up and to the left, clear of the finger.
constexpr engine::Vec3 kIconOffset{-40, 20, 0};

// z is 0 for both ends of a gesture, so Distance gives a length in screen pixels, which can be
// held against the screen's width.
engine::Vec3 ScreenPoint(const engine::Touch& touch) { return {touch.position.x, touch.position.y, 0}; }

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

void BuildingSystem::MarkTiles(Mode mode) {
    const engine::Input& input = *engine().services().input;
    if (input.touchCount() == 0 || !engine::Camera::main()) return;
    const engine::Touch& touch = input.GetTouch(0);
    // A touch that began before this mode did (the press on the card that chose a building)
    // belongs to what it pressed: ending it on the map must not lay a frame there.
    if (touch.phase == engine::TouchPhase::Began) touchMode_ = mode;
    if (touchMode_ != mode) return;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            TouchBegan(mode, touch);
            break;
        case engine::TouchPhase::Moved:
            TouchMoved(mode, touch);
            break;
        case engine::TouchPhase::Stationary:
            TouchStationary(mode, touch);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            TouchEnded(mode, touch);
            break;
    }
}

void BuildingSystem::TouchBegan(Mode mode, const engine::Touch& touch) {
    cameraStartPoint = ScreenPoint(touch);
    if (mode == Mode::Build) {
        canTouch = !engine().services().input->IsPointerOverUi(touch.fingerId);
    } else {
        // A selected control keeps delete marking off, unless it is a building itself.
        const engine::GameObject* selected = engine().services().ui->selected();
        canTouch = !(selected && !selected->GetComponent<Building>());
    }
    ComputeFingerTile(touch);
    eraseFrames = framesDict.Contains(fingerTile());
    addFrames = !eraseFrames;
    // Each touch rests from its own start.
    touchTimer = 0;
    restPoint_ = cameraStartPoint;
    restSinceNanos_ = engine().clock().realNanos;
    markedByDrag_ = false;
}

void BuildingSystem::TouchMoved(Mode mode, const engine::Touch& touch) {
    // A build touch that began on the interface never holds; delete marking does not ask.
    if (mode == Mode::Build && !canTouch) return;
    if (!HoldReached()) {
        // Before the hold a moving finger moves the map.
        FollowRest(touch);
        return;
    }
    SetBlockCamera(true);
    cameraEndPoint = ScreenPoint(touch);
    touchDistance = Distance(cameraStartPoint, cameraEndPoint);
    ComputeFingerTile(touch);
    ShowActionIcon(touch);
    // Build marking stops at the interface; delete marking never asks.
    const bool overUi = mode == Mode::Build && engine().services().input->IsPointerOverUi(touch.fingerId);
    const FrameChange change = ToggleFrameUnderFinger(mode, overUi);
    if (change == FrameChange::None) return;
    markedByDrag_ = true;
    SetActionIconSprite(change == FrameChange::Added);
    Sound::Play(&Sound::PlaceFrameAndRenewSound);
}

void BuildingSystem::TouchStationary(Mode mode, const engine::Touch& touch) {
    if (mode == Mode::Build && !canTouch) return;
    if (!HoldReached()) FollowRest(touch);
    if (!HoldReached() || !canTouch) return;
    ShowActionIcon(touch);
    if (addFrames) {
        SetActionIconSprite(true);
    } else if (eraseFrames) {
        SetActionIconSprite(false);
    }
}

void BuildingSystem::TouchEnded(Mode mode, const engine::Touch& touch) {
    if (!canTouch) {
        // A delete drag may have begun on a control; the map must not stay frozen after it.
        if (_blockCamera) EndHold();
        return;
    }
    cameraEndPoint = ScreenPoint(touch);
    touchDistance = Distance(cameraStartPoint, cameraEndPoint);
    if (HoldReached()) EndHold();
    // A touch whose drag laid or lifted nothing is a tap, however long it was held, unless it
    // ended a tenth of the screen away: then it moved the map.
    const bool tap = !markedByDrag_ && touch.phase == engine::TouchPhase::Ended &&
                     touchDistance < float(engine().services().screen->width / 10);
    if (!tap) return;
    ComputeFingerTile(touch);
    touchTimer = 0;
    if (ToggleFrameUnderFinger(mode, false) != FrameChange::None) Sound::Play(&Sound::PlaceFrameAndRenewSound);
}

BuildingSystem::FrameChange BuildingSystem::ToggleFrameUnderFinger(Mode mode, bool overUi) {
    const Tile tile = fingerTile();
    // A lifting drag passes over bare tiles without effect, and a laying drag leaves existing
    // frames alone, since eraseFrames is false and CanAddFrame refuses a framed tile.
    const bool erasable = framesDict.Contains(tile) && eraseFrames;
    if (mode == Mode::Build) {
        if (overUi) return FrameChange::None;
        if (CanAddFrame(mode, tile)) {
            AddFrame(mode, tile);
            return FrameChange::Added;
        }
        if (erasable) {
            RemoveFrame(tile);
            return FrameChange::Removed;
        }
        return FrameChange::None;
    }
    if (erasable) {
        RemoveFrame(tile);
        return FrameChange::Removed;
    }
    if (CanAddFrame(mode, tile)) {
        AddFrame(mode, tile);
        return FrameChange::Added;
    }
    return FrameChange::None;
}

// The two modes ask for opposite tiles: building needs an empty, usable one, deleting needs one
// with a building. Neither puts a second frame on a tile.
bool BuildingSystem::CanAddFrame(Mode mode, Tile tile) const {
    if (!addFrames) return false;
    if (mode == Mode::Build) return FreeForPlacement(tile);
    return buildingsPos.Get(tile) && !framesDict.Contains(tile);
}

void BuildingSystem::FollowRest(const engine::Touch& touch) {
    const engine::Screen& screen = *engine().services().screen;
    const int64_t now = engine().clock().realNanos;
    const engine::Vec3 at = ScreenPoint(touch);
    // Within the tap distance of the touch facility the finger counts as still: it has not
    // started to move the map.
    if (Distance(at, restPoint_) > engine::FingerTaps::MaxTravel(screen.width, screen.height)) {
        restPoint_ = at;
        restSinceNanos_ = now;
    }
    touchTimer = float(double(now - restSinceNanos_) / double(engine::kNanosPerSecond));
}

// Undoes all that a hold switched on. Without it the camera controller would stay off and the next
// touch would count as held from its start.
void BuildingSystem::EndHold() {
    touchTimer = 0;
    SetBlockCamera(false);
    HideActionIcon();
}

// Must run before ToggleFrameUnderFinger, which reads the tile back from these two fields.
void BuildingSystem::ComputeFingerTile(const engine::Touch& touch) {
    const engine::Vec3 world = PointerWorld(touch);
    const Tile tile = Grid::TileAt({world.x, world.y});
    actualBuildPositionX = tile.x;
    actualBuildPositionY = tile.y;
}

engine::Vec3 BuildingSystem::PointerWorld(const engine::Touch& touch) const {
    const engine::Camera* cam = engine::Camera::main();
    return cam ? cam->ScreenToWorldPoint(ScreenPoint(touch)) : engine::Vec3{};
}

void BuildingSystem::ShowActionIcon(const engine::Touch& touch) {
    engine::GameObject* icon = actionIcon.get();
    if (!icon) return;
    const engine::Vec3 world = PointerWorld(touch);
    // Moved before it is activated, so it does not appear at its last place. A finger at world
    // point (100, 50) puts it at (60, 70).
    icon->transform().SetPosition({world.x + kIconOffset.x, world.y + kIconOffset.y, 0});
    icon->SetActive(true);
}

void BuildingSystem::SetActionIconSprite(bool plus) {
    if (engine::SpriteRenderer* renderer = actionIconRenderer_.get()) renderer->sprite = plus ? plusSprite : minusSprite;
}

void BuildingSystem::HideActionIcon() {
    if (engine::GameObject* icon = actionIcon.get()) icon->SetActive(false);
}

}  // namespace game
