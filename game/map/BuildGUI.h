// The build menu: one card per building kind on pages, the one-second choice gate, and the
// figure texts of every kind, rewritten when the figures or the language change.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/localization/LanguageListener.h"
#include "game/scene/BuildingKinds.h"
#include "game/ui/TimeToAfford.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LocalizationStore;
class Text;
}  // namespace engine

namespace game {

class StatsManager;

class BuildGUI : public engine::Component {
public:
    // Affordability tolerance of a choice, a single-precision 0.1.
    static constexpr double kChoiceTolerance = double(0.1f);
    static constexpr double kChoiceGateSeconds = 1;
    // The face of a card that can be bought (a card the money does not cover turns grey).
    static constexpr const char* kCardFace = "button_blue";

    static inline engine::Ref<BuildGUI> Instance;

    int32_t buildingNumber = 0;  // the kind chosen last; placement builds it
    std::vector<double> buildingsPrices;
    bool cantChooseBuilidng = false;

    // Localized formats, upper-cased; all but STRING_BUILD_LIFETIME hold one {0}.
    std::string STRING_BUILD_PRODUCESPOWER, STRING_BUILD_PRODUCESRESEARCH, STRING_BUILD_SELLS,
        STRING_BUILD_PRODUCESHEAT, STRING_BUILD_CONVERTS, STRING_BUILD_INCREASESPOWER, STRING_BUILD_LIFETIME,
        STRING_STATS_MAXHEAT;

    // Texts by building-type number, set by the scene; a kind without such a text leaves it null.
    // descTexts: what the kind does; figureTexts: lifetime (plants) or maximum heat (generators).
    std::array<engine::Ref<engine::Text>, kBuildingTypeCount> descTexts, figureTexts, priceTexts;
    // Under an open card's price: how long until the money covers it at the present gain.
    std::array<engine::Ref<engine::Text>, kBuildingTypeCount> waitTexts;
    engine::Ref<engine::GameObject> buildPanel;

    // The cards' pages, set by the scene. The page shown sits in the panel; the others wait far
    // below the screen's edge, out of a finger's reach, so a scripted press of any card still
    // lands (and brings its page forward).
    std::vector<engine::Ref<engine::GameObject>> pages;
    engine::Ref<engine::Text> pageText;  // "2 / 3"
    engine::Ref<engine::Button> previousPageButton, nextPageButton;
    int32_t page = 0;
    // The offered kinds in card order, and how many cards a page holds; set by the scene.
    std::vector<int32_t> menuKinds;
    int32_t cardsPerPage = 1;

    // The scene's field name of each text, for its id (BuildGUI.<name>); null where the kind has none.
    static const char* DescTextName(int32_t buildingType);
    static const char* FigureTextName(int32_t buildingType);

    void Awake() override;
    void Start() override;
    // Prices of open cards the money does not cover now are painted dark red, the rest gold.
    void Update() override;
    void OnDestroy() override;

    // A menu button: enter build mode with that kind if it is affordable and the gate is open.
    void ChooseBuilding(int32_t bNumber);
    void NextPage();
    void PreviousPage();
    // Shows page `index` (clamped to the pages there are) and greys the arrows at the ends.
    void ShowPage(int32_t index);
    // Where the menu opens: the page of the last kind whose card is open and paid for by the money
    // now, else the first page, so it never opens on a page of locked cards.
    int32_t OpeningPage() const;
    // Rewrites every figure text from the catalogue as it is now.
    void UpdateAllTexts();
    // Every card's price from the catalogue as it is now.
    void FillPrices();
    void SetupLocalizedText(engine::LocalizationStore* languageManager);

private:
    engine::Routine SetUpAfterTwoFrames();
    engine::Routine OpenChoiceGate();
    bool Affordable(const StatsManager& stats, int32_t n) const;
    // Why kind n cannot be chosen now, or null when it can.
    const char* ChoiceRefusal(int32_t n) const;
    // The card button around price text n, looked up once per text rather than every frame.
    const engine::Button* CardOf(size_t n, engine::Text& price);

    engine::LanguageListener languageListener_;
    std::array<engine::Ref<engine::Text>, kBuildingTypeCount> cardOf_;  // the price text each card was found for
    std::array<engine::Ref<engine::Button>, kBuildingTypeCount> cards_;
    std::array<engine::Ref<engine::Image>, kBuildingTypeCount> faces_;  // each card's picture
    ui::WaitRefresh waitRefresh_;
    void ShowWaits();
};

}  // namespace game
