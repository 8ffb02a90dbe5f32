// Graphic helpers.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Searches the object's components at each call and caches nothing here.
UiRect* Graphic::rect() const { return gameObject().GetComponent<UiRect>(); }

}  // namespace engine
