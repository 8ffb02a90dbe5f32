// Base of the drawn UI elements (Image, Text): colour and whether it catches touches.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

class Graphic : public Component {
public:
    Color color = kWhite;
    bool raycastTarget = true;  // touches on it land on the UI (and block the map)

    UiRect* rect() const;  // the UiRect on the same object, or null
};

}  // namespace engine
