// The research panel: the research flags every reader polls by technology index, their prices,
// and one button per technology not yet researched, closing up as research succeeds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/localization/LanguageListener.h"
#include "game/economy/BuildingKinds.h"
#include "game/ui/TimeToAfford.h"
#include "game/services/AchievementChecks.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LocalizationStore;
class Text;
}  // namespace engine

namespace game {

class ListPages;

class ResearchGUI : public engine::Component {
public:
    // After the layout record is read (GameData), before the build menu's locks first look.
    static constexpr int kExecutionOrder = -150;
    // Panel order, top to bottom: technology by button position.
    static constexpr std::array<int32_t, kTechnologyCount - 1> kPanelOrder = {
        1,  3,  2,  5,  4,  6,  7,  9,  8,  10, 12, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};

    static constexpr int32_t kMoneyTechnology = 1;  // the one technology bought with money

    static inline engine::Ref<ResearchGUI> Instance;

    // Scene settings.
    std::vector<engine::Ref<engine::GameObject>> researchDone, researchNotDone;
    std::vector<engine::Ref<engine::Button>> buttons;  // unresearched technologies, in panel order
    float yOffset = 0, b0yOffset = 0;
    engine::Ref<engine::GameObject> newOfferButton;
    std::array<engine::Ref<engine::Text>, kTechnologyCount> priceTexts;  // by technology index
    // Under the price: how long until the money or points cover it at the present gain.
    std::array<engine::Ref<engine::Text>, kTechnologyCount> waitTexts;
    // Under a technology's name: what the kind it unlocks does, as its build card says; null
    // for the managers, whose caption says what they do.
    std::array<engine::Ref<engine::Text>, kTechnologyCount> effectTexts;
    std::array<int32_t, kTechnologyCount> effectKinds{};  // the kind each effect text describes

    // Each technology's button and the face it has while its price is covered (it turns grey
    // while the money or points are short).
    struct Face {
        engine::Ref<engine::Image> image;
        const char* own = nullptr;
    };
    std::array<Face, kTechnologyCount> faces;  // by technology index
    engine::Ref<ListPages> pages;  // the buttons' pages; null: one long list

    std::vector<int32_t> unlockedTech;
    std::vector<double> techPrices;
    int32_t actualNumber = 0;
    engine::Ref<engine::Button> actualButton;

    void Awake() override;
    // Each button looks as affordable as the money or points make it.
    void Update() override;
    void Start() override;
    void OnDestroy() override;

    // A technology button: research `number` if its money or research points are there.
    void UnlockTech(int32_t number);
    void SetActualButton(engine::Button& button);
    // The flags into the layout record's working copy, and back.
    void Save();
    void Load();
    void DeleteButton();
    void DeleteButtonOnStart(int32_t techNumber, int32_t buttonNumber);
    void DeleteButtonsOnStart();
    void RecalculatePos();
    // The page that holds technology `number`'s button comes forward (the next-goal line's tap).
    void ShowTechnology(int32_t number);
    void UpdatePriceText(const engine::Ref<engine::Text>& priceText, double price);
    void SetTechPrices();
    void SetupLocalizedText(engine::LocalizationStore* languageManager);
    // The waits and effects of every row; at most once a second from Update, as the gains move.
    void ShowWaitsAndEffects();
    void RefreshResearchDone();

    // The prices by technology index, from the kinds' rows (index 0 costs nothing).
    static std::vector<double> TechPrices();
    // What pays for technology `number` (money for the first, research points for the rest) and
    // how fast it comes in, as the HUD measures it.
    struct Funds {
        double have = 0, gainPerSecond = 0;
    };
    static Funds FundsFor(int32_t number);

private:
    engine::LanguageListener languageListener_;
    engine::Signal<bool>::Connection offerButtonListener_;
    engine::Signal<services::Deeds&>::Connection deedsListener_;
    ui::WaitRefresh waitRefresh_;
};

}  // namespace game
