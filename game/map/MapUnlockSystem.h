// The nine areas of the map: islands 0 to 7 bought with money, the special area 8 unlocked by
// confirming its panel. A locked area hides under its cover and offers an unlock button.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MapUnlockSystem : public engine::Component {
public:
    static inline engine::Ref<MapUnlockSystem> Instance;
    static constexpr int32_t kAreaCount = 9;
    static constexpr int32_t kSpecialArea = 8;
    static constexpr int32_t kNoArea = -1;

    std::vector<int32_t> unlockedAreas = std::vector<int32_t>(kAreaCount, 0);
    // Money per area; the special area is unlocked by its panel, so its price is never charged.
    std::vector<double> unlockPrices = {1e6, 1e11, 1e14, 1e15, 6e16, 1.5e18, 2e19, 8e20, 5e60};
    int32_t currentAreaNumber = kNoArea;

    // Scene content: per area its cover and its unlock button, and the two panel sets.
    std::array<engine::Ref<engine::GameObject>, kAreaCount> areas;
    std::array<engine::Ref<engine::GameObject>, kAreaCount> unlockButtons;
    std::array<engine::Ref<engine::Text>, kAreaCount> unlockButtonPrices;  // none on the special area's
    bool ShowNewPanels = false;
    engine::Ref<engine::Animator> mapPanelAnim, specialMPanelAnim;
    engine::Ref<engine::Text> unlockPriceText;
    engine::Ref<engine::Animator> mapPanelAnim2, specialMPanelAnim2;
    engine::Ref<engine::Text> unlockPriceText2;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UnlockArea(int32_t areaNumber);
    void UnlockAreaByMoney();
    void ExitUnlockAreaPanel();
    void UnlockSpecialArea();
    void UnlockSpecialAreaConfirmed();
    void ExitSpecialAreaPanel();
    void CheckUnlockedAreas();
    // Each unlock button's price text from its area's price.
    void WriteButtonPrices();
    void Save();
    void Load();

    bool IsUnlocked(int32_t area) const { return area >= 0 && area < kAreaCount && unlockedAreas[size_t(area)] == 1; }

private:
    engine::Animator* AreaPanel() const;
    engine::Animator* SpecialPanel() const;

    engine::Signal<>::Connection notationListener_;
};

}  // namespace game
