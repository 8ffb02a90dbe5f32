// The research panel: researching technologies with money or research points, and the buttons
// of what is left to research.
#include "game/progression/ResearchGUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildGUI.h"
#include "game/map/GameData.h"
#include "game/economy/UnlockedTech.h"
#include "game/services/AchievementChecks.h"
#include "game/services/RateUsPanel.h"
#include "game/services/SocialPlatforms.h"
#include "game/ui/BuyLook.h"
#include "game/ui/Feedback.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/ListPages.h"
#include "game/ui/SceneRefs.h"
#include "game/ui/TimeToAfford.h"

namespace game {
namespace {

// Set while a prestige reset is pending: the next start keeps no research.
constexpr const char* kPrestidgeLoad = "prestidge_load";
// Researching this one turns on autoReplacing in the stats.
constexpr int32_t kAutoRenewalTechnology = 3;
// Decides whether the offer button shows, both at Start and at the moment of purchase.
constexpr int32_t kOfferTechnology = 2;

void RefreshHud(const char* textName) {
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->UpdateTexts(textName);
}

}  // namespace

// A building kind can bring two technologies, its own and its manager's, and each price lands at
// that technology's index. For example, a kind with technology 5 and no manager technology fills
// only entry 5. Indices that no kind names stay at 0.
std::vector<double> ResearchGUI::TechPrices() {
    std::vector<double> prices(size_t(kTechnologyCount), 0);
    for (const BuildingKind& kind : BuildingKinds()) {
        for (const Technology* t : {&kind.technology, &kind.manager}) {
            // kNoTechnology is no valid index and must be skipped before the write. Any other
            // index has to be below kTechnologyCount, as the vector is not resized here.
            if (t->index != kNoTechnology) prices[size_t(t->index)] = t->price;
        }
    }
    return prices;
}

void ResearchGUI::Awake() {
    Instance = this;
    offerButtonListener_ = services::RateUsPanel::OfferButtonShown.Connect(
        [this](bool shown) { SetShown(newOfferButton, shown); });
    deedsListener_ = services::SocialPlatforms::DeedsAsked.Connect([this](services::Deeds& d) {
        d.technologies = int32_t(unlockedTech.size()) - 1;  // technology 0 is no research
        d.researched = int32_t(std::count(unlockedTech.begin() + 1, unlockedTech.end(), 1));
    });
    // Flags start with nothing researched except entry 0, which stands for no technology. Setting
    // it to 1 lets checks over the whole list, such as RefreshResearchDone, succeed once the real
    // technologies are done.
    unlockedTech.assign(size_t(kTechnologyCount), 0);
    unlockedTech[0] = 1;
    techPrices = TechPrices();
    SetTechPrices();
    // Readers get a pointer to this very vector, not a copy, so later purchases show at once. The
    // vector must stay a member of the live panel; OnDestroy withdraws the pointer.
    UnlockedTech::Publish(&unlockedTech);
}

void ResearchGUI::Start() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    // With the mark at 1 the stored flags are not read, and the panel keeps the state Awake gave
    // it: only entry 0 set. Without a preference store the flags are loaded as usual.
    if (!prefs || prefs->GetInt(kPrestidgeLoad, 0) != 1) Load();
    // Needs the final flags, so it comes after Load; it removes the rows of what is already
    // researched.
    DeleteButtonsOnStart();
    // The octopus's offer stays available once its technology is researched.
    if (engine::GameObject* offer = newOfferButton.get()) offer->SetActive(unlockedTech[size_t(kOfferTechnology)] == 1);
    RefreshResearchDone();
    if (engine::LocalizationStore* store = engine().services().localization) {
        languageListener_ = store->AddListener([this](engine::LocalizationStore& s) { SetupLocalizedText(&s); });
    }
}

void ResearchGUI::OnDestroy() {
    // The three listeners capture this panel, so they are dropped before it goes away.
    languageListener_.Reset();
    offerButtonListener_.Reset();
    deedsListener_.Reset();
    UnlockedTech::Publish(nullptr);
    if (Instance.get() == this) Instance = nullptr;
}

void ResearchGUI::Update() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    // Starts at 1 because entry 0 has no price to pay. The same index reaches faces, price texts
    // and prices.
    for (size_t i = 1; i < faces.size() && i < techPrices.size(); ++i) {
        engine::Image* face = faces[i].image.get();
        engine::Text* price = priceTexts[i].get();
        if (!face || !price || !faces[i].own) continue;
        // The same comparison as in UnlockTech: funds exactly equal to the price are enough, so a
        // button looks affordable exactly when a press would succeed.
        ui::ShowAffordable(*face, faces[i].own, *price, FundsFor(int32_t(i)).have >= techPrices[i]);
    }
    if (waitRefresh_.Due(engine::Time::realtimeSinceStartup())) ShowWaitsAndEffects();
}

// Without stats both figures are zero; without the HUD the stock is still right but the gain
// counts as zero.
ResearchGUI::Funds ResearchGUI::FundsFor(int32_t number) {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return {};
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    if (number == kMoneyTechnology) return {stats->money, gui ? gui->currentMoneyGain : 0};
    return {stats->researchPoints, gui ? gui->currentResearchGain : 0};
}

void ResearchGUI::ShowWaitsAndEffects() {
    if (!StatsManager::Instance) return;
    const BuildGUI* menu = BuildGUI::Instance.get();
    for (size_t i = 1; i < waitTexts.size() && i < techPrices.size() && i < unlockedTech.size(); ++i) {
        // Researched technologies get no new waiting time, but their effect text below is still
        // kept up to date.
        if (engine::Text* wait = waitTexts[i].get(); wait && unlockedTech[i] != 1) {
            const Funds funds = FundsFor(int32_t(i));
            std::string text = ui::TimeToAfford(engine(), funds.have, techPrices[i], funds.gainPerSecond);
            // Assigned only when the wording changes, so an unchanged text is not written again at
            // each refresh.
            if (wait->text != text) wait->text = std::move(text);
        }
        engine::Text* effect = effectTexts[i].get();
        // The effect is copied from the build menu's card, so both places say the same, including
        // after the card's figures or language change.
        const engine::Text* card = menu ? menu->descTexts[size_t(effectKinds[i])].get() : nullptr;
        if (effect && card && effect->text != card->text) effect->text = card->text;
    }
}

// Checks the range, then that the technology is still open, then the funds. On success the flag,
// the payment, the row's removal and the achievements follow in one call. Technology 0 is refused
// by the range check, so it can never be bought.
void ResearchGUI::UnlockTech(int32_t number) {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats || number < 1 || number >= kTechnologyCount) return;
    // A second finger on the button that is going away: the technology is paid for once.
    if (unlockedTech[size_t(number)] == 1) {
        DeclinePress(engine(), "technology " + std::to_string(number) + " is already researched");
        return;
    }
    const double price = techPrices[size_t(number)];
    if (number == kMoneyTechnology) {
        if (stats->money >= price) {
            unlockedTech[size_t(number)] = 1;
            stats->money -= price;
            RefreshHud(Voltmere::GUI::kMoneyText);
            stats->achiv_researchedTech += 1;
            services::SocialPlatforms::Report(services::ResearchAchievements(number, false));
            // Removes the row held in actualButton, not one looked up by number, so
            // SetActualButton must have been given this technology's button beforehand.
            DeleteButton();
        } else {
            engine::Log::Info("not enough money!");
            RefusePress(engine(), "not enough money");
        }
    } else if (stats->researchPoints >= price) {
        unlockedTech[size_t(number)] = 1;
        stats->researchPoints -= price;
        DeleteButton();
        RefreshHud(Voltmere::GUI::kResearchText);
        stats->achiv_researchedTech += 1;
        services::SocialPlatforms::Report(services::ResearchAchievements(number, true));
        // Takes effect at once, without waiting for a restart.
        if (number == kAutoRenewalTechnology) stats->autoReplacing = true;
        if (number == kOfferTechnology) {
            if (engine::GameObject* offer = newOfferButton.get()) offer->SetActive(true);
        }
    } else {
        engine::Log::Info("not enough research points!");
        RefusePress(engine(), "not enough research points");
    }
    RefreshResearchDone();
}

void ResearchGUI::SetActualButton(engine::Button& button) { actualButton = &button; }

void ResearchGUI::Save() {
    GameData* data = GameData::data.get();
    if (!data) return;
    // A working copy of another length (a record of an unknown version) is saved at full length.
    data->unlockedTechs.resize(size_t(kTechnologyCount), 0);
    // The resize above makes room for every flag: the copy writes unlockedTech.size() entries,
    // which Awake fixed at kTechnologyCount.
    std::copy(unlockedTech.begin(), unlockedTech.end(), data->unlockedTechs.begin());
}

void ResearchGUI::Load() {
    const GameData* data = GameData::data.get();
    if (!data) return;
    // Entries the stored list does not have count as unresearched; entry 0 stays researched.
    const size_t stored = data->unlockedTechs.size();
    // A stored list of 30 entries fills technologies 1 to 29, and those from 30 up become 0.
    // Without a layout record the function has already returned and the flags stay as they were.
    for (size_t i = 1; i < size_t(kTechnologyCount); ++i) unlockedTech[i] = i < stored ? data->unlockedTechs[i] : 0;
}

void ResearchGUI::DeleteButton() {
    const auto at = std::find_if(buttons.begin(), buttons.end(),
                                 [this](const engine::Ref<engine::Button>& b) { return b.get() == actualButton.get(); });
    // A button that is not in the list, such as one removed earlier, changes nothing.
    if (at == buttons.end()) return;
    // The position is taken before the erase, which invalidates the iterator.
    actualNumber = int32_t(at - buttons.begin());
    if (engine::Button* b = at->get()) engine().Destroy(b->gameObject());
    buttons.erase(at);
    RecalculatePos();
}

void ResearchGUI::DeleteButtonOnStart(int32_t techNumber, int32_t buttonNumber) {
    // A position past the end is ignored, so a scene list shorter than kPanelOrder does no harm.
    if (unlockedTech[size_t(techNumber)] != 1 || buttonNumber >= int32_t(buttons.size())) return;
    if (engine::Button* b = buttons[size_t(buttonNumber)].get()) engine().Destroy(b->gameObject());
    buttons.erase(buttons.begin() + buttonNumber);
}

void ResearchGUI::DeleteButtonsOnStart() {
    // Runs from the last position to the first, because each erase shifts the later buttons down.
    // If technologies 1 and 3 at positions 0 and 1 are researched, going forward would remove
    // position 0 and then find technology 2's button at position 1. Going backward leaves the
    // positions still to be visited untouched.
    for (int32_t p = int32_t(kPanelOrder.size()) - 1; p >= 0; --p) DeleteButtonOnStart(kPanelOrder[size_t(p)], p);
    RecalculatePos();
}

void ResearchGUI::RecalculatePos() {
    std::vector<engine::GameObject*> items;
    items.reserve(buttons.size());
    // Empty entries stay as nulls, so that an item's index remains its position in buttons.
    for (const auto& b : buttons) items.push_back(b.get() ? &b->gameObject() : nullptr);
    if (ListPages* p = pages.get()) {
        p->Arrange(items);
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        engine::UiRect* rect = items[i] ? items[i]->GetComponent<engine::UiRect>() : nullptr;
        // Without pages the rows form one column: with yOffset -100 and b0yOffset -20, the third
        // row sits at -20 - 200 = -220.
        if (rect) rect->SetAnchoredPosition({0, yOffset * float(i) + b0yOffset});
    }
}

void ResearchGUI::ShowTechnology(int32_t number) {
    // The row is found by its interface id, as positions in buttons no longer match technology
    // numbers once rows are removed.
    const engine::GameObject* row = engine().services().ui->ids().Find("ResearchGUI.UnlockTech." + std::to_string(number));
    ListPages* p = pages.get();
    if (!row || !p) return;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A researched technology has no button in the list, so the page stays where it was.
        if (buttons[i].get() && &buttons[i]->gameObject() == row) p->page = p->PageOf(int32_t(i));
    }
    RecalculatePos();
}

void ResearchGUI::UpdatePriceText(const engine::Ref<engine::Text>& priceText, double price) {
    if (engine::Text* t = priceText.get()) t->text = IntegerSystem(price, true);
}

void ResearchGUI::SetTechPrices() {
    for (int32_t i = 1; i < kTechnologyCount; ++i) UpdatePriceText(priceTexts[size_t(i)], techPrices[size_t(i)]);
}

void ResearchGUI::SetupLocalizedText(engine::LocalizationStore*) { SetTechPrices(); }

void ResearchGUI::RefreshResearchDone() {
    // Entry 0 is always set, so it does not hold this back.
    const bool all = std::all_of(unlockedTech.begin(), unlockedTech.end(), [](int32_t f) { return f != 0; });
    for (const auto& o : researchDone) {
        if (engine::GameObject* g = o.get()) g->SetActive(all);
    }
    for (const auto& o : researchNotDone) {
        if (engine::GameObject* g = o.get()) g->SetActive(!all);
    }
    services::SocialPlatforms::Report(services::ResearchRefreshAchievements(all));
}

}  // namespace game
