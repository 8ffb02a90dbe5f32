// A sprite drawn in the world at its object's position: picture name, tint, order, size.
#pragma once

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
    Vec2 pivot{0.5f, 0.5f};    // the point of the sprite that sits on the object's position
    bool flipX = false;
    bool flipY = false;
    float angle = 0;           // degrees, counter-clockwise about the pivot; culling ignores it
    bool visible = true;       // hidden sprites keep their place in the registry

    // World rectangle covered by the sprite, with the object's scale applied.
    Rect WorldRect() const;
    // Whether the front end should draw it now.
    bool Drawn() const { return visible && isActiveAndEnabled() && color.a > 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SpriteRegistry;
    size_t registryIndex_ = 0;
    uint64_t registrySerial_ = 0;
};

}  // namespace engine
