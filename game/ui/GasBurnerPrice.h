// A price label that shows the gas burner's current build price each time it is shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class GasBurnerPrice : public engine::Component {
public:
    engine::Ref<engine::Text> text;  // the text beside it unless the scene wires another

    void Awake() override;
    // Every showing reads the price again, so a recalculated price is never stale.
    void OnEnable() override;
};

}  // namespace game
