// The tap interface: what a building, obstacle or creature does when a finger taps it on the map.
#pragma once

namespace game {

// Found on the tapped object by a cross-cast from its components; the object also needs a 2D collider.
class ITapAble {
public:
    virtual ~ITapAble() = default;
    // Called by the tap dispatcher on the object under the finger. Each implementer decides
    // for itself whether build or delete mode blocks it.
    virtual void Tap() = 0;
};

}  // namespace game
