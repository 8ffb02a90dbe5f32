// The moving parts of a building template: a turbine's rotor, a plant's smoke or glow, a
// generator's heat glow.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct BuildingKind;

// After the kind's own parts: the main sprite of a turbine becomes its tower.
void AddMotionParts(engine::GameObject& building, const BuildingKind& kind);

}  // namespace game
