// What a building template object is made of, by family: its sprite, collider, bars and components.
#pragma once

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/production/Generator1.h"
#include "game/production/HeatPlant.h"

namespace game {

inline constexpr const char* kExplosionTemplate = "Explosion";

// Sorting orders of what a building draws: itself, its bar's background, the bar.
inline constexpr int kBuildingSortingOrder = 10;
inline constexpr int kBarBackgroundSortingOrder = 11;
inline constexpr int kBarSortingOrder = 12;
inline constexpr int kExplosionSortingOrder = 20;

namespace behaviour {

engine::SpriteRenderer& AddSprite(engine::GameObject& object, const char* sprite, engine::Vec2 size, int order);
// A bar with its background; the returned fill is what the building places and sizes.
engine::SpriteRenderer& AddBar(engine::GameObject& building, const char* fill, const char* background);
void AddPlantParts(engine::GameObject& object, Plant& plant, bool heatPlant);
void AddGeneratorParts(engine::GameObject& object, Generator1& generator, const char* generatorSize);

template <class T>
void AddPlant(engine::GameObject& object) {
    AddPlantParts(object, *object.AddComponent<T>(), std::is_base_of_v<HeatPlant, T>);
}

template <const char* Size>
void AddGenerator(engine::GameObject& object) {
    AddGeneratorParts(object, *object.AddComponent<Generator1>(), Size);
}

template <class T>
void Add(engine::GameObject& object) {
    object.AddComponent<T>();
}

}  // namespace behaviour
}  // namespace game
