// The upgrade panel: production and lifetime upgrades of every kind, bought with money, and the
// texts of every line: the figure now and after the next level, the level, the price and how
// long until the money covers it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/localization/LanguageListener.h"
#include "game/scene/BuildingKinds.h"
#include "game/ui/TimeToAfford.h"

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

    // One press in "max" mode buys at most this many levels (infinite money must end the loop).
    static constexpr int32_t kMaxLevelsPerPress = 1000;

    struct LineTexts {
        engine::Ref<engine::Text> price, lvl, figure, wait;
        engine::Ref<engine::Image> face;
    };
    // Scene settings: the texts of each line by building-type number (a family's on its first record).
    std::array<LineTexts, kBuildingTypeCount> productionTexts, lifeTimeTexts;

    std::string STRING_LVL;  // the level format, upper-cased; {0} takes the level
    bool _setup = false;
    // A press buys one level, or in "max" mode as many as the money pays, each at its own price.
    bool buyMax = false;
    engine::Ref<engine::Text> buyMaxText;  // "×1" or "MAX"

    void Awake() override;
    // Each line's button looks as affordable as the money makes it.
    void Update() override;
    void OnDestroy() override;

    // One upgrade handler: the line of the kind `buildingType` (a family upgrades on its first
    // record). Pays the line's price if the money is there and multiplies the figure of every
    // record the line raises; otherwise only the wrong-action sound.
    void Upgrade(int32_t buildingType, Line line);
    // Whether the money pays the line's next level now (a held button repeats while it does).
    bool CanUpgrade(int32_t buildingType, Line line) const;
    void SwitchBuyMax();

    // Every price and level text from the records; nothing before the start-up routine has finished.
    void UpgradeTexts();
    void UpdateUpgradePriceText(const engine::Ref<engine::Text>& priceText, double price);
    void UpdateUpgradeLvlText(const engine::Ref<engine::Text>& lvlText, int32_t lvl);
    void SetupLocalizedText(engine::LocalizationStore* languageManager);

private:
    engine::Routine SetupTextAtStartup();
    void LineTextsOf(const BuildingKind& kind, Line line);
    void ShowLine(const StatsManager& stats, const BuildingKind& kind, Line line);
    bool BuyLevel(StatsManager& stats, const BuildingKind& kind, Line line);
    void ShowWait(const StatsManager& stats, const BuildingKind& kind, Line line);
    void ShowWaits();
    void ShowBuyMax();
    const LineTexts& TextsOf(const BuildingKind& kind, Line line) const;

    ui::WaitRefresh waitRefresh_;

    engine::LanguageListener languageListener_;
};

}  // namespace game
