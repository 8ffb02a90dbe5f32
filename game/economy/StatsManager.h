// The economy manager: the building catalogue, the player's resources and the one-second tick
// that sells stored power for money.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Statics.h"
#include "engine/localization/LanguageListener.h"
#include "game/economy/Catalogue.h"

namespace engine {
class Animator;
class GameObject;
class LocalizationStore;
class PreferenceStore;
}  // namespace engine

namespace game {

// The records of every kind are reached through the manager by their own names
// (StatsManager::Instance->coalBurner, ->plants, ->offices).
class StatsManager : public engine::Component, public stats::Catalogue {
public:
    // Its first frame must come before the HUD's, which reads the restored resources.
    static constexpr int kExecutionOrder = -100;

    static inline engine::Ref<StatsManager> Instance;

    // What the economy announces; the HUD and the panels above it listen.
    enum class Change {
        Money, Power, Research,     // the HUD's figure
        StorageFull, StorageRoom,   // the stock reached the storage, or fell below it again
        Prices,                     // levels and prices were recalculated
        Credited,                   // money or research came at once (time away, a reset's start)
        OfflineDoubled,             // the offline income was doubled
        ResourcesRestored,          // the figures of the time away were added in
    };
    static inline engine::Signal<Change> Changed;
    // The gains the HUD measured over the last second, which the save writes; asked of the HUD.
    struct Gains {
        double money = 0, power = 0, research = 0;
    };
    static inline engine::Signal<Gains&> GainsAsked;
    // The obstacle window's tool countdowns, which the economy saves and restores; the window
    // answers with its own fields for the length of the call.
    struct ToolTimers {
        int32_t* dynamite = nullptr;
        int32_t* axe = nullptr;
        int32_t fullSeconds = 0;  // a countdown's whole length
    };
    static inline engine::Signal<ToolTimers&> ToolTimersAsked;
    // The stats of the running game are ready; the save schedule waits for it.
    static inline engine::Static<bool> STATS_LOADED{false};
    static inline engine::Static<std::string> languageCode{std::string("en")};
    // Power held with no battery on the map.
    static constexpr double kBaseCapacity = 200;
    // A new player's purse: enough for the first wind turbine, and little enough that the
    // tutorial's "sell your power" step still has something to teach.
    static constexpr double kStartingMoney = 2;

    // Resources and the figures derived from the buildings on the map.
    double money = 0;
    double tempPower = 0;  // the stock: production goes in, the tick and the sell button take out
    double power = 0;      // the stock as the tick last left it; the power text shows this
    double researchPoints = 0;
    double pwrCapacitance = 100;  // replaced on the first frame
    double powerConvertion = 0;   // power the offices sell per second
    double staticMoney = 0;       // money earned by the tick since the program started
    double staticPower = 0;       // power added since the program started, bonuses included

    // Kept by the batteries and offices themselves as they come and go.
    int32_t batteryAmount = 0;
    int32_t office1Amount = 0, office2Amount = 0, office3Amount = 0, office4Amount = 0,
            office5Amount = 0, office6Amount = 0, office7Amount = 0, office8Amount = 0;

    // Production bonus factors.
    float moneyCoef = 1;
    float octopusBonus = 0;
    float bannerBonus = 1;
    float octopusOfficeBonus = 0;  // per cent of extra office conversion

    double prestidgeMultiplier = 1;  // 4 to the number of prestiges
    int32_t octopusLvl = 0;
    float teslaTimer = 0;
    // The octopus's rest in seconds (≤ 0: a level can be taken). Kept here, as the Tesla countdown
    // is, so the economy save writes it in its place and the load restores it before the octopus starts.
    float octTimer = 0;
    float moreProductionTimer = 0;

    // Time away and the income credited for it.
    double secondsDifference = 0;
    double normalTimeDifference = 0;  // the same span in seconds, for the panel's days and hours
    double lastgameMoneyGain = 0, lastgamePowerGain = 0, lastgameResearchGain = 0;
    double lastAddedOfflineMoney = 0, lastAddedOfflineResearch = 0;
    engine::Ref<engine::GameObject> chronoPanel;
    engine::Ref<engine::Animator> chronoPanelAnim;
    bool chronoPanelOpen = true;

    bool autoReplacing = false;  // expired plants renew themselves
    bool soundMuted = false;
    bool destroyWarning = false;
    int32_t achiv_windTurbineClicks = 0;
    int32_t achiv_researchedTech = 0;
    std::vector<std::string> languagesList;  // codes of the supported languages, in the store's order
    std::string SCREENSHOTFILENAME;
    static constexpr const char* DEFAULT_LANGUAGE_KEY = "default_language";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Produced power, raised by the production bonuses. No limit here: the tick cuts the stock.
    void AddPower(double reactorActualPower);
    void AddResearchPoints(double actualResearchPoints);

    // The catalogue's operations with this game's prestige multiplier.
    using Catalogue::CalculateNewBuildings;
    using Catalogue::DeclareBuildings;
    using Catalogue::RecalculateBuildings;
    void DeclareBuildings() { Catalogue::DeclareBuildings(prestidgeMultiplier); }
    void RecalculateBuildings() { Catalogue::RecalculateBuildings(prestidgeMultiplier); }
    void CalculateNewBuildings() { Catalogue::CalculateNewBuildings(prestidgeMultiplier); }
    // Figures and prices again from the levels, then the build menu's texts; for a control.
    void RecalculateAndUpdate();

    // One pass of the economic tick: sell, cut to the capacity, show.
    void SellStock();
    // The per-frame figures: capacity, office conversion, the colour of the power text.
    void UpdateCapacityAndConversion();

    // The start paths of a saved game (StatsManagerRestore.cpp): a prestige restart, and the
    // time away followed by the economy keys. Each ends with STATS_LOADED set.
    void LoadResetData();
    void LoadTime();
    void LoadData();

    // The economy's share of a full save (StatsManagerSave.cpp).
    void SaveData();
    // "MoneyGain" once the HUD's measurement is usable; until then retried once a second.
    void SaveCurrentMoneyGain();

    // Offline income: 0.19 for games started since the mark existed, 0.25 before.
    double OfflineIncomeMofidier() const;
    // The offline panel is news only after more than a minute away, at a start and on coming
    // back alike; a start sooner (a reload) credits the time quietly.
    static constexpr double kOfflinePanelSeconds = 60;
    bool OfflinePanelDue() const { return secondsDifference > kOfflinePanelSeconds; }
    // The reward of the doubling advertisement: the last offline credit once more.
    void DoubleOfflineIncome();
    // The offline panel's close button.
    void AddChronoData();

    // The language (StatsManagerLanguage.cpp): chosen once at the end of Awake from the
    // stored choice, else the device language, else English; stepped by the two arrow buttons.
    void SetUpLanguage();
    void NextLanguage();
    void PreviousLanguage();
    void OnLanguageChanged(engine::LocalizationStore& languageManager);

    // Every saved and reported field, in the order of the saved keys (StatsFields.h).
    template <class V>
    void Fields(V& v);

private:
    engine::Routine ConvertTempPowertoPower();
    void ComputePrestidgeMultiplier(engine::PreferenceStore& prefs);
    void ChooseStartPath(engine::PreferenceStore& prefs);
    void NewGame(engine::PreferenceStore& prefs);
    void ColorPowerText();
    void CreditOfflineIncome();
    void RestoreTimers(int32_t awaySeconds);
    void SetUpFirstLanguage(engine::LocalizationStore& store, engine::PreferenceStore* prefs);
    void ChangeLanguageOrEnglish(engine::LocalizationStore& store, const std::string& code);
    void StepLanguage(int step);

    bool powerRed = false;
    engine::LanguageListener languageListener_;
};

}  // namespace game
