// Which part each kind moves, where it sits on the tile and in what colour.
#include "game/scene/BuildingMotion.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/production/Generator1.h"
#include "game/production/HeatGlow.h"
#include "game/production/PlantMotion.h"
#include "game/scene/BuildingBehaviours.h"
#include "game/economy/BuildingKinds.h"

namespace game {
namespace {

using engine::Color;

// Glows stand behind the building (a halo), smoke and the rotor in front of it.
constexpr int kGlowOrder = kBuildingSortingOrder - 1;
// Works out to 11, one above the building's sprite at 10 and below the bar's fill at 12.
constexpr int kRotorOrder = kBuildingSortingOrder + 1;
// Works out to 13, so smoke is drawn over the bar as well as the building, yet under the explosion
// at 20.
constexpr int kSmokeOrder = kBarSortingOrder + 1;
// Larger than the 32-unit tile, so a centred glow shows 3 units past the building's sprite on each
// side.
constexpr engine::Vec2 kGlowSize{38, 38};
constexpr engine::Vec2 kRotorPlace{0, 5};  // the hub, 10 of 64 units above the tile centre
constexpr Color kHeat = Color::FromBytes(0xff, 0x7a, 0x1f, 0xe6);

// One row per plant whose motion is picked by building-type number; `place` is the offset from the
// building's centre.
struct Look {
    int32_t buildingType;
    PlantMotion::Kind kind;
    engine::Vec2 place;
    Color tint;
};

// Burners smoke from their stacks; the other heat plants glow in their family's colour.
constexpr Look kLooks[] = {
    {10, PlantMotion::Kind::Smoke, {5, 12}, Color::FromBytes(0xff, 0xff, 0xff, 0xd9)},
    {12, PlantMotion::Kind::Smoke, {7, 12}, Color::FromBytes(0xff, 0xff, 0xff, 0xd9)},
    {29, PlantMotion::Kind::Smoke, {0, 9}, Color::FromBytes(0xff, 0xff, 0xff, 0xcc)},
    {16, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0xb5, 0xe0, 0x32, 0xcc)},
    {17, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0xff, 0x8a, 0x1f, 0xcc)},
    {18, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0xe8, 0x48, 0x9c, 0xcc)},
    {19, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0x8e, 0x5c, 0xf0, 0xcc)},
    {20, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0x4a, 0x63, 0xff, 0xcc)},
    {21, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0xff, 0xd2, 0x3f, 0xb3)},
    {25, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0x7c, 0xf0, 0x5b, 0xcc)},
    {26, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0x36, 0xd8, 0xff, 0xcc)},
    {28, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0x7a, 0x3c, 0xd6, 0xcc)},
    {30, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0xff, 0xe1, 0x4d, 0xcc)},
    {33, PlantMotion::Kind::Glow, {0, 2}, Color::FromBytes(0xb4, 0x5c, 0xff, 0xcc)},
};

// Null means the number has no row, and AddMotionParts then adds nothing to that building.
const Look* LookOf(int32_t buildingType) {
    for (const Look& look : kLooks) {
        if (look.buildingType == buildingType) return &look;
    }
    return nullptr;
}

// A part is a further sprite of the building, drawn off its centre: no object of its own.
engine::SpriteRenderer& AddPart(engine::GameObject& building, const char* sprite, engine::Vec2 place, engine::Vec2 size,
                                int order) {
    engine::SpriteRenderer& part = behaviour::AddSprite(building, sprite, size, order);
    part.offset = place;
    return part;
}

// `part` must be a sprite of this same building, since the component keeps hold of it after the
// call.
void AddMotion(engine::GameObject& building, PlantMotion::Kind kind, engine::SpriteRenderer& part, Color tint) {
    auto* motion = building.AddComponent<PlantMotion>();
    motion->kind = kind;
    motion->part = &part;
    motion->tint = tint;
}

}  // namespace

// BuildBuilding calls this last, because the branches look up components that the earlier steps
// add. The family is tested before the table, so a row for a turbine or generator number would
// have no effect.
void AddMotionParts(engine::GameObject& building, const BuildingKind& kind) {
    if (kind.family == KindFamily::WindTurbine) {
        // BuildBuilding adds the main sprite before any other, and this lookup relies on getting
        // that one, not a bar or the rotor.
        if (auto* tower = building.GetComponent<engine::SpriteRenderer>()) tower->sprite = "windplant_tower";
        AddMotion(building, PlantMotion::Kind::Spin,
                  AddPart(building, "windplant_rotor", kRotorPlace, {32, 32}, kRotorOrder), engine::kWhite);
    } else if (kind.family == KindFamily::Generator) {
        engine::SpriteRenderer& glow = AddPart(building, "fx_glow", {0, 0}, kGlowSize, kGlowOrder);
        // Fully transparent at first, so a new generator shows no halo.
        glow.color.a = 0;
        auto* heat = building.AddComponent<HeatGlow>();
        heat->part = &glow;
        heat->tint = kHeat;
        // Needs the Generator1 that the kind's own behaviour added; without one the glow stays
        // unlinked.
        if (auto* generator = building.GetComponent<Generator1>()) generator->heatGlow = heat;
    } else if (const Look* look = LookOf(kind.buildingType)) {
        // The table holds only smoke and glow rows, so anything else is a glow: type 10 gets a
        // 14-unit puff at {5, 12}, type 16 a 38-unit halo at {0, 2}.
        const bool smoke = look->kind == PlantMotion::Kind::Smoke;
        engine::SpriteRenderer& part = smoke ? AddPart(building, "fx_smoke", look->place, {14, 14}, kSmokeOrder)
                                             : AddPart(building, "fx_glow", look->place, kGlowSize, kGlowOrder);
        AddMotion(building, look->kind, part, look->tint);
    }
}

}  // namespace game
