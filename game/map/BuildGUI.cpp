// The build menu: choosing a kind, and the figure texts of every kind.
#include "game/map/BuildGUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsManager.h"
#include "game/scene/BuildingKinds.h"
#include "game/ui/BuyLook.h"
#include "game/ui/Feedback.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/Sound.h"
#include "game/ui/TimeToAfford.h"
#include "game/ui/UiLayout.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

using stats::Catalogue;
using Voltmere::GUI;

// Where the pages that do not show wait: below the screen at any window shape, as the panels'
// canvas scales by height.
constexpr float kParkedPageDrop = 4000;

// The records of the families whose figures the menu shows; null for a kind of another family.
template <class Record>
const Record* As(const Catalogue& c, int32_t n) {
    // The cast is unchecked, so the caller must name the record type that kind n really has.
    return static_cast<const Record*>(KindRecord(c, n));
}

// The card's desc selects both the record type and the field read from it, so a kind's desc must
// match its family. A card without a description gives 0.
double DescFigure(const Catalogue& c, int32_t n, CardDesc desc) {
    switch (desc) {
        case CardDesc::Power:
            return As<stats::PowerPlant>(c, n)->powerProduction;
        case CardDesc::Heat:
            return As<stats::PowerPlant>(c, n)->heatProduction;
        case CardDesc::Sells:
            return As<stats::Office>(c, n)->powerConversion;
        case CardDesc::Research:
            return As<stats::ResearchCenter>(c, n)->resPointsProduction;
        case CardDesc::Converts:
            return As<stats::Generator>(c, n)->heatConversion;
        case CardDesc::Capacity:
            return As<stats::Battery>(c, n)->Capacity;
        case CardDesc::None:
            break;
    }
    return 0;
}

std::string WithNumber(const std::string& format, const std::string& number) {
    std::string text = format;
    // The 3 is the length of "{0}". Only the first mark is filled, and a format without one is
    // returned as it is.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
    return text;
}

}  // namespace

// Null covers two cases: an unknown number, and a kind whose card has no such text.
const char* BuildGUI::DescTextName(int32_t n) {
    const BuildingKind* kind = Kind(n);
    return kind ? kind->card.descName : nullptr;
}

const char* BuildGUI::FigureTextName(int32_t n) {
    const BuildingKind* kind = Kind(n);
    return kind ? kind->card.figureName : nullptr;
}

void BuildGUI::Awake() { Instance = this; }

void BuildGUI::Start() {
    // An empty price list marks the menu as not set up. Until FillPrices runs, Update and
    // ShowWaits have nothing to loop over and ChoiceRefusal turns every choice down.
    buildingsPrices.clear();
    StartRoutine(SetUpAfterTwoFrames());
}

// Indexes the prices without a check, so callers must have tested n first. The tolerance lets
// 99.95 buy a price of 100, while 99.8 does not.
bool BuildGUI::Affordable(const StatsManager& stats, int32_t n) const {
    return stats.money >= buildingsPrices[size_t(n)] - kChoiceTolerance;
}

const char* BuildGUI::ChoiceRefusal(int32_t n) const {
    const StatsManager* stats = StatsManager::Instance.get();
    // The range test must come before Affordable, which relies on it.
    if (!stats || n < 0 || size_t(n) >= buildingsPrices.size()) return "the building list is not set up yet";
    if (cantChooseBuilidng) return "a building was chosen less than a second ago";
    if (!Affordable(*stats, n)) return "not enough money";
    return nullptr;
}

void BuildGUI::Update() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    for (size_t n = 0; n < buildingsPrices.size() && n < priceTexts.size(); ++n) {
        engine::Text* t = priceTexts[n].get();
        if (!t) continue;
        // A locked card is shaded already; it keeps its own face under the shade.
        const engine::Button* card = CardOf(n, *t);
        if (!card || !faces_[n]) continue;
        // A locked card is passed as affordable whatever its price, so lack of money does not grey
        // it as well.
        ui::ShowAffordable(*faces_[n], kCardFace, *t, !card->interactable || Affordable(*stats, int32_t(n)));
    }
    // Comes after the loop because ShowWaits reads cards_, which CardOf fills there. Real time
    // keeps the refresh independent of the game's time scale.
    if (waitRefresh_.Due(engine::Time::realtimeSinceStartup())) ShowWaits();
}

// A locked card shows its lock instead: research, not money, is what it waits on.
void BuildGUI::ShowWaits() {
    const StatsManager* stats = StatsManager::Instance.get();
    const GUI* gui = GUI::Instance.get();
    if (!stats) return;
    for (size_t n = 0; n < buildingsPrices.size() && n < waitTexts.size(); ++n) {
        engine::Text* wait = waitTexts[n].get();
        const engine::Button* card = cards_[n].get();
        if (!wait || !card) continue;
        std::string text = card->interactable
                               ? ui::TimeToAfford(engine(), stats->money + kChoiceTolerance, buildingsPrices[n],
                                                  gui ? gui->currentMoneyGain : 0)
                               : std::string();
        // The text is written only when it differs, so an unchanged wait leaves the label
        // untouched.
        if (wait->text != text) wait->text = std::move(text);
    }
}

const engine::Button* BuildGUI::CardOf(size_t n, engine::Text& price) {
    // The cached card is good only while the same text object stands at n and the button still
    // exists. A replaced text or a lost button leads to a new lookup, and a text with no button
    // around it is looked up on each call.
    if (cardOf_[n].Is(&price) && cards_[n]) return cards_[n].get();
    cardOf_[n] = &price;
    cards_[n] = engine::UiSystem::ButtonOf(price.gameObject());
    faces_[n] = cards_[n] ? cards_[n]->gameObject().GetComponent<engine::Image>() : nullptr;
    return cards_[n].get();
}

void BuildGUI::OnDestroy() {
    // The language listener captured this menu and must not outlive it.
    languageListener_.Reset();
    if (Instance.get() == this) Instance = nullptr;
}

// Fills the texts and prices once, then subscribes so that later language changes rewrite the
// texts. Without a localization store the first fill still happens, but nothing is subscribed.
engine::Routine BuildGUI::SetUpAfterTwoFrames() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    engine::LocalizationStore* store = engine().services().localization;
    SetupLocalizedText(store);
    FillPrices();
    if (store) languageListener_ = store->AddListener([this](engine::LocalizationStore& s) { SetupLocalizedText(&s); });
}

void BuildGUI::FillPrices() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    // Rebuilt from empty in building-type order, so the position in the list is the type number,
    // the same index that the text, card and face arrays use. Calling it again replaces the prices
    // and does not append to them.
    buildingsPrices.clear();
    for (int32_t n = 0; n < kBuildingTypeCount; ++n) {
        buildingsPrices.push_back(KindRecord(*stats, n)->price);
        SetText(priceTexts[size_t(n)], IntegerSystem(buildingsPrices.back(), true));
    }
}

void BuildGUI::SetupLocalizedText(engine::LocalizationStore*) {
    engine::Engine& e = engine();
    STRING_BUILD_PRODUCESPOWER = LocalizedUpper(e, "STRING_BUILD_PRODUCESPOWER");
    STRING_BUILD_PRODUCESRESEARCH = LocalizedUpper(e, "STRING_BUILD_PRODUCESRESEARCH");
    STRING_BUILD_SELLS = LocalizedUpper(e, "STRING_BUILD_SELLS");
    STRING_BUILD_PRODUCESHEAT = LocalizedUpper(e, "STRING_BUILD_PRODUCESHEAT");
    STRING_BUILD_CONVERTS = LocalizedUpper(e, "STRING_BUILD_CONVERTS");
    STRING_BUILD_INCREASESPOWER = LocalizedUpper(e, "STRING_BUILD_INCREASESPOWER");
    STRING_BUILD_LIFETIME = LocalizedUpper(e, "STRING_BUILD_LIFETIME");
    STRING_STATS_MAXHEAT = LocalizedUpper(e, "STRING_STATS_MAXHEAT");
    // The formats must all be reloaded before this call, which builds the visible texts from them.
    UpdateAllTexts();
}

void BuildGUI::UpdateAllTexts() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    // Indexed by the numeric value of CardDesc, so the order here must follow that enum. The null
    // entry stands for None, which the loop skips before it reads the table.
    const std::string* formats[] = {nullptr,
                                    &STRING_BUILD_PRODUCESPOWER,
                                    &STRING_BUILD_PRODUCESHEAT,
                                    &STRING_BUILD_SELLS,
                                    &STRING_BUILD_PRODUCESRESEARCH,
                                    &STRING_BUILD_CONVERTS,
                                    &STRING_BUILD_INCREASESPOWER};
    for (const BuildingKind& kind : BuildingKinds()) {
        const int32_t n = kind.buildingType;
        const BuildCard& row = kind.card;
        if (row.desc != CardDesc::None) {
            SetText(descTexts[size_t(n)],
                    WithNumber(*formats[size_t(row.desc)], IntegerSystem(DescFigure(*stats, n, row.desc), true)));
        }
        // A kind's figure text holds either its lifetime or its maximum heat. The lifetime is
        // appended after a colon because its string has no mark to fill.
        if (row.figure == CardFigure::LifeTime) {
            SetText(figureTexts[size_t(n)],
                    STRING_BUILD_LIFETIME + ": " + IntegerSystem(As<stats::PowerPlant>(*stats, n)->lifeTime, false));
        } else if (row.figure == CardFigure::MaxHeat) {
            SetText(figureTexts[size_t(n)],
                    WithNumber(STRING_STATS_MAXHEAT, IntegerSystem(As<stats::Generator>(*stats, n)->heatCapacitance, true)));
        }
    }
}

// Records the choice and switches to build mode; no money is taken here. A refused press changes
// neither the chosen kind nor the mode.
void BuildGUI::ChooseBuilding(int32_t bNumber) {
    if (const char* refusal = ChoiceRefusal(bNumber)) {
        RefusePress(engine(), refusal);
        return;
    }
    // The gate closes before anything else happens, so a second press within the next second is
    // refused.
    cantChooseBuilidng = true;
    StartRoutine(OpenChoiceGate());
    buildingNumber = bNumber;
    if (GUI* gui = GUI::Instance.get()) {
        gui->buildMode = true;
        if (engine::Animator* anim = gui->buildPanelAnim.get()) anim->SetTrigger("Hide");
        gui->buildPanelOpen = false;
    }
    engine::Log::Info("PRICE: {}", buildingsPrices[size_t(bNumber)]);
}

void BuildGUI::NextPage() {
    Sound::Play(&Sound::ButtonSound);
    // Steps without a bounds check, as ShowPage clamps the result.
    ShowPage(page + 1);
}

void BuildGUI::PreviousPage() {
    Sound::Play(&Sound::ButtonSound);
    ShowPage(page - 1);
}

void BuildGUI::ShowPage(int32_t index) {
    if (pages.empty()) return;
    const int32_t last = int32_t(pages.size()) - 1;
    // With three pages, a request for 5 shows index 2 and a request for -1 shows index 0.
    page = index < 0 ? 0 : (index > last ? last : index);
    for (int32_t k = 0; k <= last; ++k) {
        engine::GameObject* p = pages[size_t(k)].get();
        engine::UiRect* rect = p ? p->GetComponent<engine::UiRect>() : nullptr;
        // Every page is placed on each call, so the outcome does not depend on which page was
        // shown before.
        if (rect) rect->SetAnchoredPosition({0, k == page ? 0 : -kParkedPageDrop});
    }
    SetText(pageText, std::to_string(page + 1) + " / " + std::to_string(last + 1));
    if (engine::Button* b = previousPageButton.get()) b->interactable = page > 0;
    if (engine::Button* b = nextPageButton.get()) b->interactable = page < last;
}

// Searches the cards from last to first and turns the position found into a page by integer
// division: with 4 cards a page, position 9 lies on page index 2.
int32_t BuildGUI::OpeningPage() const {
    const StatsManager* stats = StatsManager::Instance.get();
    // The test on cardsPerPage also guards the division below against zero.
    if (!stats || cardsPerPage <= 0) return 0;
    // The index is unsigned, so it is tested before it is decremented; an empty menu skips the
    // loop.
    for (size_t i = menuKinds.size(); i-- > 0;) {
        const int32_t n = menuKinds[i];
        if (n < 0 || size_t(n) >= buildingsPrices.size() || !priceTexts[size_t(n)]) continue;
        // The button is looked up directly because CardOf writes its cache, which this const
        // method cannot do.
        const engine::Button* card = engine::UiSystem::ButtonOf(priceTexts[size_t(n)]->gameObject());
        if (card && card->interactable && Affordable(*stats, n)) return int32_t(i) / cardsPerPage;
    }
    return 0;
}

// Reopens the gate after the wait. ChooseBuilding refuses while the gate is closed, so its presses
// do not pile up several of these waits.
engine::Routine BuildGUI::OpenChoiceGate() {
    co_await engine::Wait(kChoiceGateSeconds);
    cantChooseBuilidng = false;
}

}  // namespace game
