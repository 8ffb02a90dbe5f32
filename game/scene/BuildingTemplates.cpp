// The 34 building templates and the explosion effect, registered with the engine by name.
#include "game/scene/BuildingTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/map/Building.h"
#include "game/production/Explosion_Controller.h"
#include "game/production/StatusBar.h"
#include "game/production/UniversalPlantManager.h"
#include "game/scene/BuildingMotion.h"

namespace game {
namespace {

constexpr float kTile = 32;
// The bars run along the foot of the tile, 25 units long, growing from the left end.
constexpr engine::Vec2 kBarPlace{0, -12.8f};
constexpr engine::Vec2 kBarBackgroundSize{26, 4};

void BuildBuilding(engine::GameObject& object, const BuildingKind& kind) {
    behaviour::AddSprite(object, kind.sprite, {kTile, kTile}, kBuildingSortingOrder);
    object.AddComponent<engine::BoxCollider2D>()->size = {kTile, kTile};
    kind.behaviour(object);
    object.GetComponent<Building>()->buildingType = kind.buildingType;
    AddMotionParts(object, kind);
}

void BuildExplosion(engine::GameObject& object) {
    behaviour::AddSprite(object, Explosion_Controller::kFrames[0], {kTile, kTile}, kExplosionSortingOrder);
    object.AddComponent<Explosion_Controller>();
}

}  // namespace

namespace behaviour {

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const char* sprite, engine::Vec2 size, int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->size = size;
    renderer->sortingOrder = order;
    return *renderer;
}

engine::SpriteRenderer& AddBar(engine::GameObject& building, const char* fill, const char* background) {
    // Background and fill are further sprites of the building, offset to the bar's place: no
    // objects of their own. The fill is placed and sized to show its figure when drawn.
    AddSprite(building, background, kBarBackgroundSize, kBarBackgroundSortingOrder).offset = kBarPlace;
    engine::SpriteRenderer& bar = AddSprite(building, fill, kBarSize, kBarSortingOrder);
    bar.offset = kBarPlace;
    return bar;
}

void AddPlantParts(engine::GameObject& object, Plant& plant, bool heatPlant) {
    plant.lifeBar = &AddBar(object, "lifebar_fill", "lifebar_bg");
    if (heatPlant) object.AddComponent<UniversalPlantManager>()->explosion = kExplosionTemplate;
    object.AddComponent<engine::Animator>();  // its stop flag drives the plant's motion
}

void AddGeneratorParts(engine::GameObject& object, Generator1& generator, const char* generatorSize) {
    object.SetTag("Generator");
    generator.generatorSize = generatorSize;
    generator.explosion = kExplosionTemplate;
    generator.heatBar = &AddBar(object, "heatbar_fill", "heatbar_bg");
}

}  // namespace behaviour

const char* BuildingTemplateName(int32_t buildingType) {
    const BuildingKind* kind = Kind(buildingType);
    return kind ? kind->templateName : nullptr;
}

void RegisterBuildingTemplates(engine::Engine& engine) {
    for (const BuildingKind& kind : BuildingKinds()) {
        engine.RegisterTemplate(kind.templateName, [k = &kind](engine::GameObject& object) { BuildBuilding(object, *k); });
    }
    engine.RegisterTemplate(kExplosionTemplate, BuildExplosion);
}

}  // namespace game
