// A sprite drawn in the world at its object's position: picture name, tint, order, size.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;        // picture name, e.g. "coalplant" (assets/sprites/<name>.svg)
    Color color = kWhite;      // tint, multiplied with the picture
    int sortingOrder = 0;      // higher draws on top; ties by world z (smaller on top), then creation
    Vec2 size{32, 32};         // in world units, before the object's scale
    Vec2 pivot{0.5f, 0.5f};    // the point of the sprite that sits on the object's position (moved by offset)
    // Where the pivot sits from the object's position, before the object's scale: a second
    // sprite of a building (a rotor, a glow) is drawn off its centre without an object of its own.
    Vec2 offset{0, 0};
    float scale = 1;           // the sprite's own scale, about its pivot, on top of the object's
    bool flipX = false;
    bool flipY = false;
    float angle = 0;           // degrees, counter-clockwise about the pivot; culling ignores it
    bool visible = true;       // hidden sprites keep their place in the registry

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
    uint32_t registryIndex_ = 0;
    uint64_t registrySerial_ = 0;
};

}  // namespace engine
