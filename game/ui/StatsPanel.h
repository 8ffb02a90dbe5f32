// The statistics panel: for every counted kind its levels, figures, how many stand on the map and
// what they give together, then the totals of the map, and the automatic-renewal switch. The
// figures are taken when the panel opens and stay as they are while it is shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/localization/LanguageListener.h"
#include "game/economy/BuildingKinds.h"

namespace engine {
class Button;
class GameObject;
class LocalizationStore;
class Text;
}  // namespace engine

namespace game {

class StatsPanel : public engine::Component {
public:
    static constexpr int kCountedKindCount = 32;
    static constexpr int kMaxLines = 6;
    // Technology that makes the switch pressable.
    static constexpr int kAutoRenewalTechnology = 3;
    static constexpr double kStartDelay = 1.5;

    // The line formats, each the language text of the key of the same name.
    enum Format : int {
        TotalPower, TotalMoneyGain, YouHaveBuildings, TotalConvertion, TotalCapacity, ProductionLvl,
        LifeTimeLvl, Production, LifeTime, TotalProduction, Lvl, Capacity, Sells, TotalSells,
        EfectivenessLvl, MaxHeatLvl, Converts, MaxHeat, kFormatCount
    };
    static const std::array<const char*, kFormatCount> kFormatKeys;

    // A kind the panel counts: the prefix of its texts' names and its building-type number.
    struct CountedKind {
        const char* prefix;
        int32_t buildingType;
    };
    // In the order the panel lists them: plants, research centres, battery, offices, generators.
    static const std::array<CountedKind, kCountedKindCount> kKinds;
    // The names of a family's lines after the kind's prefix, in order; null past the last.
    static std::array<const char*, kMaxLines> LineNames(KindFamily family);

    static inline engine::Ref<StatsPanel> Instance;
    // Placed buildings by building-type number, counted by whoever holds the list of them.
    using Amounts = std::array<int32_t, kBuildingTypeCount>;
    static inline engine::Signal<Amounts&> AmountsAsked;

    engine::Ref<engine::Button> autoreplaceButton;
    engine::Ref<engine::GameObject> checkmark;
    // The lines of kKinds[i], in LineNames order.
    std::array<std::array<engine::Ref<engine::Text>, kMaxLines>, kCountedKindCount> kindTexts;
    engine::Ref<engine::Text> allProdTxt, allBuildsTxt, allSellsTxt, allConvTxt, allCapTxt;

    // Placed buildings by building-type number; only the counted kinds are counted.
    std::array<int32_t, kBuildingTypeCount> amounts{};
    std::array<std::string, kFormatCount> formats;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Counts the placed buildings, then rewrites every line.
    void UpdateBuildingsAmount();
    void UpdateTexts();
    // Reloads the line formats; the lines shown change language the next time the panel opens.
    void SetupLocalizationTexts(engine::LocalizationStore& languageManager);
    void AutoReplaceSwitcher();

private:
    engine::Routine StartUp();
    void LoadFormats();
    void UpdateTotals();
    void UpdateKind(size_t index);
    std::string Line(Format format, double value, bool round) const;

    engine::LanguageListener languageListener_;
};

}  // namespace game
