// The gas burner's price label, refreshed whenever it is shown.
#include "game/ui/GasBurnerPrice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/ui/IntegerSystem.h"

namespace game {

void GasBurnerPrice::Awake() {
    if (!text) text = gameObject().GetComponent<engine::Text>();
}

void GasBurnerPrice::OnEnable() {
    const StatsManager* stats = StatsManager::Instance.get();
    engine::Text* label = text.get();
    if (!stats || !label) return;
    label->text = IntegerSystem(stats->gasBurner.price, true);
}

}  // namespace game
