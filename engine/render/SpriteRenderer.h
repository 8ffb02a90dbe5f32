// A sprite drawn in the world at its object's position: picture name, tint, order, size.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Names.h"
#include "engine/core/Math.h"

namespace engine {

// A picture name, kept once per text (engine/core/Names.h): a map's many sprites share a few
// names, so each holds a pointer instead of its own string.
class SpriteName {
public:
    SpriteName() : name_(&Empty()) {}
    SpriteName(const char* name) : name_(&InternedName(name)) {}
    SpriteName(const std::string& name) : name_(&InternedName(name)) {}

    const std::string& str() const { return *name_; }
    operator const std::string&() const { return *name_; }
    bool empty() const { return name_->empty(); }

    friend bool operator==(const SpriteName& a, const SpriteName& b) { return a.name_ == b.name_; }
    friend bool operator==(const SpriteName& a, const std::string& b) { return *a.name_ == b; }
    friend bool operator==(const SpriteName& a, const char* b) { return *a.name_ == b; }

private:
    static const std::string& Empty();
    const std::string* name_;
};

class SpriteRenderer : public Component {
public:
    SpriteName sprite;         // picture name, e.g. "coalplant" (assets/sprites/<name>.svg)
    Color color = kWhite;      // tint, multiplied with the picture
    int sortingOrder = 0;      // higher draws on top; ties by world z (smaller on top), then creation
    Vec2 size{32, 32};         // in world units, before the object's scale
    Vec2 pivot{0.5f, 0.5f};    // the point of the sprite that sits on the object's position (moved by offset)
    // Where the pivot sits from the object's position, before the object's scale: a second
    // sprite of a building (a rotor, a glow) is drawn off its centre without an object of its own.
    Vec2 offset{0, 0};
    float scale = 1;           // the sprite's own scale, about its pivot, on top of the object's
    float angle = 0;           // degrees, counter-clockwise about the pivot; culling ignores it
    // One bit each, sharing a word with the registry's index: a map holds thousands of sprites.
    bool flipX : 1 = false;
    bool flipY : 1 = false;
    bool visible : 1 = true;   // hidden sprites keep their place in the registry

    // The world point the pivot sits on: the object's position moved by the offset.
    Vec3 WorldPosition() const;
    // World rectangle covered by the sprite, with the object's scale applied.
    Rect WorldRect() const;
    // Whether the front end should draw it now.
    bool Drawn() const { return visible && isActiveAndEnabled() && color.a > 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SpriteRegistry;
    // The pivot's world point for the object's world scale (which the offset is scaled by).
    Vec3 PivotAt(Vec3 worldScale) const;
    // Its slot in the registry (which keeps the enable order there).
    static constexpr unsigned kRegistryIndexBits = 29;
    uint32_t registryIndex_ : kRegistryIndexBits = 0;
};

}  // namespace engine
