// The upgrade panel: production and lifetime upgrades of every kind, bought with money, and the
// price and level texts of every line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/localization/LanguageListener.h"
#include "game/economy/BuildingKinds.h"
#include "game/economy/StatsManager.h"

namespace engine {
class Image;
class LocalizationStore;
class Text;
}  // namespace engine

namespace game {

class StatsManager;

class UpgradeGUI : public engine::Component {
public:
    // The two lines a kind can have: production (suffix 1) and lifetime or maximum heat (suffix 2).
    enum class Line { Production, LifeTime };
    // Before 0.75 s and two frames have passed, UpgradeTexts() does nothing; then every text is filled.
    static constexpr double kSetupDelay = 0.75;

    static inline engine::Ref<UpgradeGUI> Instance;

    // The face of a line's button the money covers; it turns grey while the money is short.
    static constexpr const char* kLineFace = "button_green";

    struct LineTexts {
        engine::Ref<engine::Text> price, lvl;
        engine::Ref<engine::Image> face;
    };
    // Scene settings: the texts of each line by building-type number (a family's on its first record).
    std::array<LineTexts, kBuildingTypeCount> productionTexts, lifeTimeTexts;

    std::string STRING_LVL;  // the level format, upper-cased; {0} takes the level
    bool _setup = false;

    void Awake() override;
    // Each line's button looks as affordable as the money makes it.
    void Update() override;
    void OnDestroy() override;

    // One upgrade handler: the line of the kind `buildingType` (a family upgrades on its first
    // record). Pays the line's price if the money is there and multiplies the figure of every
    // record the line raises; otherwise only the wrong-action sound.
    void Upgrade(int32_t buildingType, Line line);

    // Every price and level text from the records; nothing before the start-up routine has finished.
    void UpgradeTexts();
    void UpdateUpgradePriceText(const engine::Ref<engine::Text>& priceText, double price);
    void UpdateUpgradeLvlText(const engine::Ref<engine::Text>& lvlText, int32_t lvl);
    void SetupLocalizedText(engine::LocalizationStore* languageManager);

private:
    engine::Routine SetupTextAtStartup();
    void LineTextsOf(const BuildingKind& kind, Line line);
    void ShowLine(const StatsManager& stats, const BuildingKind& kind, Line line);

    engine::LanguageListener languageListener_;
    engine::Signal<StatsManager::Change>::Connection statsListener_;
    engine::Signal<>::Connection openingListener_;
};

}  // namespace game
