// The HUD's behaviour: texts, gains, messages, modes and panel toggles.
#include "game/ui/GUI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/economy/StatsManager.h"
#include "game/persistence/PrefKeys.h"
#include "game/ui/CountUp.h"
#include "game/ui/Feedback.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/LinkAddresses.h"
#include "game/ui/Sound.h"
#include "game/ui/StatsPanel.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"
#include "game/ui/UiLayout.h"

namespace game::Voltmere {
namespace {

// Keeps the HUD in step with the economy and holds the flags of its modes and panels. Awake
// connects to the signals of StatsManager and AdsManager; Start fills the name-to-text map, draws
// the first values and starts the routine that measures gains. From then on change signals pass
// through OnStatsChange to single texts, while button handlers flip flags and fire animator
// triggers. The side panels share one toggle, which closes the others before it opens its own.
constexpr double kDeveloperMoney = 1e37;
constexpr double kDeveloperResearch = 5.5e21;
constexpr double kMessageSeconds = 3;
constexpr double kContactHideDelay = 1;

// The service is a callable that may be unset; an unset one and one that returns false end in the
// same warning.
void OpenLink(engine::Engine& engine, const char* address) {
    const auto& open = engine.services().openAddress;
    if (!open || !open(address)) engine::Log::Warn("links: could not open {}", address);
}

// "+12.00/s", or "-298.00/s" for a second that spent more than it gained.
std::string GainText(double gain) { return SignedIntegerSystem(gain, true) + "/s"; }

// Money and power count to a new value; a text without a counter shows it at once.
void CountOn(engine::Text& text, double value, CountUp::Format format) {
    if (CountUp* count = text.gameObject().GetComponent<CountUp>()) {
        count->CountTo(value, std::move(format));
    } else {
        text.text = format(value);
    }
}

}  // namespace

void GUI::Awake() {
    Instance = this;
    statsListener_ = StatsManager::Changed.Connect([this](StatsManager::Change c) { OnStatsChange(c); });
    // Answers by filling the caller's struct with the gains UpdateGainTexts stored last, so the
    // figures can be about a second old.
    gainsListener_ = StatsManager::GainsAsked.Connect([this](StatsManager::Gains& gains) {
        gains = {currentMoneyGain, currentPowerGain, currentResearchGain};
    });
    rewardMissedListener_ = AdsManager::RewardMissed.Connect(
        [this] { StartRoutine(ShowMessage(LocalizedUpper(engine(), AdsManager::kNoRewardMessage))); });
    // Tall screens keep their full width. The main camera's aspect is the screen's, and the
    // camera may not be enabled yet while the scene is being built.
    const engine::Screen* screen = engine().services().screen.get();
    // An aspect of 0.5, for example, lies below the limit of 0.56875, so these canvases then scale
    // by width alone.
    if (screen && screen->aspect() < kTallScreenAspect) {
        for (const auto* scaler : {&canvasM_Scaler, &actionCanvas_Scaler, &destroycanvas_Scaler}) {
            if (engine::Canvas* c = scaler->get()) c->matchWidthOrHeight = 0;
        }
    }
}

void GUI::Start() {
    SetShown(tutorialCanvas, false);
    // Must come before UpdateChronoPanelTexts below, which draws one of these lines at random.
    ReadRemarks();
    uiTexts = {{kPowerText, powerText}, {kMoneyText, moneyText}, {kResearchText, researchText}};
    UpdateResourceTexts();
    StartRoutine(UpdateGainTexts());
    SetShown(messageLine, false);
    if (engine::Image* image = showButtonsImage.get()) image->sprite = showSprite;
    if (StatsManager* stats = StatsManager::Instance.get()) {
        // Set before the panel's texts are filled: the button routine started there ends when it
        // finds no advertisement ready and the panel closed.
        stats->chronoPanelOpen = stats->OfflinePanelDue();
        if (stats->chronoPanelOpen) Fire(stats->chronoPanelAnim, "Open");
        SetShown(soundIcon, !stats->soundMuted);
        UpdateChronoPanelTexts();
    }
    if (engine::LocalizationStore* store = engine().services().localization) {
        languageListener_ = store->AddListener([this](engine::LocalizationStore& s) { OnChangeLanguage(s); });
    }
    // Stored with its {0} placeholder intact; SetMorePrestigeText fills in a copy each time.
    PRESTIGE_BONUS_TEXT = LocalizedUpper(engine(), "STRING_PRESTIGE_BUTTON_2");
}

// The listeners capture this, so they are released together with the component. Instance is
// cleared only while it still points here, so that another GUI which has taken the slot in its own
// Awake keeps it.
void GUI::OnDestroy() {
    languageListener_.Reset();
    statsListener_.Reset();
    gainsListener_.Reset();
    rewardMissedListener_.Reset();
    if (Instance.get() == this) Instance = nullptr;
}

void GUI::OnStatsChange(StatsManager::Change change) {
    using Change = StatsManager::Change;
    switch (change) {
        case Change::Money: UpdateTexts(kMoneyText); break;
        case Change::Power: UpdateTexts(kPowerText); break;
        case Change::Research: UpdateTexts(kResearchText); break;
        case Change::StorageFull: ChangeTextColor(kPowerText, ui::style::kAlert); break;
        case Change::StorageRoom: ChangeTextColor(kPowerText, engine::kWhite); break;
        case Change::OfflineDoubled: DoubleOfflineIncomeCallback(); break;
        case Change::ResourcesRestored: UpdateResourceTexts(); break;
        case Change::Prices:
        case Change::Credited: break;
    }
}

// The map is empty until Start has filled it, so a change signal that arrives earlier is dropped
// here, and the refresh in Start shows the value instead.
void GUI::UpdateTexts(std::string_view textName) {
    const StatsManager* stats = StatsManager::Instance.get();
    const auto it = uiTexts.find(textName);
    if (!stats || it == uiTexts.end()) return;
    engine::Text* text = it->second.get();
    if (!text) return;
    if (textName == kPowerText) {
        const std::string capacity = "/" + IntegerSystem(stats->pwrCapacitance, true);
        // The capacity string is captured by value because a counter may keep the formatter and
        // call it after this function has returned.
        CountOn(*text, stats->power, [capacity](double v) { return IntegerSystem(v, true) + capacity; });
    } else if (textName == kMoneyText) {
        CountOn(*text, stats->money, [](double v) { return IntegerSystem(v, true); });
    } else {
        // Research does not go through CountOn: it jumps straight to its new value.
        text->text = IntegerSystem(stats->researchPoints, true);
    }
}

void GUI::UpdateResourceTexts() {
    UpdateTexts(kPowerText);
    UpdateTexts(kMoneyText);
    UpdateTexts(kResearchText);
}

void GUI::ChangeTextColor(std::string_view textName, engine::Color color) {
    const auto it = uiTexts.find(textName);
    if (it == uiTexts.end()) return;
    if (engine::Text* text = it->second.get()) text->color = color;
}

// Measures gains by difference: each pass subtracts the total remembered from the pass before and
// then remembers the new one. A staticMoney that went from 100 to 112 gives a gain of 12, and
// research points that were spent give a negative gain. Without a StatsManager the pass is
// skipped, but the loop goes on.
engine::Routine GUI::UpdateGainTexts() {
    for (;;) {
        if (const StatsManager* stats = StatsManager::Instance.get()) {
            currentMoneyGain = stats->staticMoney - lastMoney;
            SetText(moneyGainTxt, GainText(currentMoneyGain));
            lastMoney = stats->staticMoney;
            currentPowerGain = stats->staticPower - lastPower;
            SetText(powerGainTxt, GainText(currentPowerGain));
            lastPower = stats->staticPower;
            currentResearchGain = stats->researchPoints - lastResearch;
            SetText(researchGainTxt, GainText(currentResearchGain));
            lastResearch = stats->researchPoints;
        }
        // The differences are labelled per second, so changing this wait would make the labels
        // wrong.
        co_await engine::Wait(1.0);
    }
}

engine::Routine GUI::ShowMessage(std::string text) {
    Sound::Play(&Sound::MailSound);
    SetShown(messageLine, true);
    SetText(messageText, std::move(text));
    // No queue: whichever message is shown goes 3 seconds after this one began. The HUD hides it
    // itself, so a caller that is destroyed or deactivated meanwhile cannot leave it up for good.
    Invoke("HideMessage", [this] { SetShown(messageLine, false); }, kMessageSeconds);
    // Holds the routine for as long as the line is due to stay, so a caller waiting on it resumes
    // at about the time the message goes.
    co_await engine::Wait(kMessageSeconds);
}

void GUI::Update() { UpdateMoreProductionTimerText(); }

void GUI::UpdateMoreProductionTimerText() {
    const StatsManager* stats = StatsManager::Instance.get();
    if (!stats || !moreProductionTimerText) return;
    // Hour of the day, minute and second of the timer; the text is rebuilt only when it changes.
    // A countdown the time away took below zero has run out: it shows zero, not negative parts.
    const double timer = stats->moreProductionTimer > 0 ? static_cast<double>(stats->moreProductionTimer) : 0.0;
    // Rounding to milliseconds first keeps a value a hair under a whole second from losing that
    // second: 59.9999 becomes 60000 milliseconds and shows as 60 seconds, not 59.
    const int64_t millis = std::llround(timer * 1000.0);
    const int64_t seconds = millis / 1000;
    // The stored value begins at -1, which no timer can give, so the first call writes the text
    // and sets the line's visibility even at zero.
    if (seconds == shownTimerSeconds_) return;
    shownTimerSeconds_ = seconds;
    // A timer at zero times nothing: the line shows only while a bonus runs.
    SetShown(moreProductionTimerLine, seconds > 0);
    // Hours wrap after a day: 3725 seconds read as 1h 2m 5s, and 90061 seconds as 1h 1m 1s.
    moreProductionTimerText->text = std::to_string(seconds / 3600 % 24) + "h " + std::to_string(seconds / 60 % 60) +
                                    "m " + std::to_string(seconds % 60) + "s";
}

bool GUI::SomePanelOpen() const {
    if (buildPanelOpen || buildMode || deleteMode || upgradePanelOpen || researchPanelOpen || helpPanelOpen ||
        morePanelOpen || statsPanelOpen || ratePanelOpen || prestidgePanelOpen || teslaPanelOpen || crossPromoOpen) {
        return true;
    }
    // The offline panel's flag lives in StatsManager, not here; without one that panel counts as
    // closed.
    const StatsManager* stats = StatsManager::Instance.get();
    return stats && stats->chronoPanelOpen;
}

// Sells one for one: 250 in tempPower add 250 to money. The rising text and the sum both read
// tempPower, so it must be cleared after them. A sale of nothing still plays the sound but shows
// no amount.
void GUI::SellPower() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    Sound::Play(&Sound::SellSound);
    if (engine::Text* amount = sellAmountText.get(); amount && stats->tempPower > 0) {
        RiseAndFade(*amount, "+" + IntegerSystem(stats->tempPower, true));
    }
    stats->money += stats->tempPower;
    stats->tempPower = 0;
    UpdateTexts(kPowerText);
    UpdateTexts(kMoneyText);
}

void GUI::readTextFileLines() {
    size_t begin = 0;
    for (size_t end = TextFile.find('\n'); end != std::string::npos; end = TextFile.find('\n', begin)) {
        startTextList.push_back(TextFile.substr(begin, end - begin));
        begin = end + 1;
    }
    // Pushes what follows the last line feed, even when that is nothing. A text ending in a line
    // feed thus gains an empty last piece, and an empty TextFile gives one empty piece, so the
    // list holds at least one entry.
    startTextList.push_back(TextFile.substr(begin));
}

void GUI::ReadRemarks() {
    const engine::LocalizationStore* store = engine().services().localization;
    // With no store or no key, TextFile keeps the text it already had and is merely split again.
    if (store && !TextFileKey.empty()) TextFile = store->GetText(TextFileKey);
    // The split appends, so without this a language change would leave the old lines in front of
    // the new ones.
    startTextList.clear();
    readTextFileLines();
}

void GUI::HideInfoWindow() { SetShown(infoWindowCanvas, false); }

void GUI::ShowTutorial(const char* key) {
    SetText(tutorialText, LocalizedUpper(engine(), key));
    SetShown(tutorialCanvas, true);
}

// A toggle over two flags. With both off it opens the menu and returns early. With the menu open
// and buildMode off it hides the menu; with buildMode on it ends the mode and leaves
// buildPanelOpen as it is. Both of these closing cases share the tail, which brings the HUD back
// and hides the tutorial.
void GUI::BuildMode() {
    if (!buildPanelOpen && !buildMode) {
        Fire(buildPanelAnim, "Show");
        buildPanelOpen = true;
        HideInfoWindow();
        Fire(hudCanvasAnim, "HideBMode");
        ShowTutorial("STRING_TUTORIAL_BUILD");
        return;
    }
    if (buildPanelOpen && !buildMode) {
        Fire(buildPanelAnim, "Hide");
        buildPanelOpen = false;
    }
    buildMode = false;
    Fire(hudCanvasAnim, "ShowBMode");
    SetShown(tutorialCanvas, false);
}

// Unlike the toggle, this leaves the menu's flag and animator alone, and the HUD returns through
// the plain Show trigger instead of ShowBMode.
void GUI::CancelBuild() {
    buildMode = false;
    SetShown(tutorialCanvas, false);
    ShowButtons();
}

void GUI::DeleteMode() {
    deleteMode = !deleteMode;
    if (deleteMode) {
        HideInfoWindow();
        Fire(hudCanvasAnim, "HideDMode");
        ShowTutorial("STRING_TUTORIAL_DELETE");
    } else {
        Fire(hudCanvasAnim, "ShowDMode");
        SetShown(tutorialCanvas, false);
    }
}

// Clears the flag instead of flipping it, so calling this twice cannot switch the mode back on as
// DeleteMode would.
void GUI::CancelDelete() {
    deleteMode = false;
    SetShown(tutorialCanvas, false);
    ShowButtons();
}

// The toggles are called only while their flag is set, because in the off state they would open
// what should be left. If both flags are set, build mode alone is left by this call.
void GUI::ExitBuildOrDeleteMode() {
    if (buildMode) {
        BuildMode();
    } else if (deleteMode) {
        DeleteMode();
    }
}

void GUI::HideButtons() { Fire(hudCanvasAnim, "Hide"); }

void GUI::ShowButtons() { Fire(hudCanvasAnim, "Show"); }

// showSprite goes with visible buttons and hideSprite with hidden ones. Start sets showSprite
// because buttonsActive begins as true; the three must stay in step.
void GUI::ShowAndHideButtons() {
    engine::Image* image = showButtonsImage.get();
    if (buttonsActive) {
        SetShown(buttons, false);
        if (image) image->sprite = hideSprite;
    } else {
        if (image) image->sprite = showSprite;
        SetShown(buttons, true);
    }
    buttonsActive = !buttonsActive;
}

void GUI::ToggleSidePanel(bool& flag, const engine::Ref<engine::Animator>& anim) {
    if (!flag) {
        // Comes before HideButtons because closing the build menu fires ShowBMode on the HUD; the
        // Hide trigger has to be the later one.
        CloseOtherSidePanels(flag);
        HideButtons();
        Fire(anim, "Show");
        HideInfoWindow();
        flag = true;
    } else {
        flag = false;
        Fire(anim, "Hide");
        // The bar comes back only over the map, never across the build menu or a mode.
        if (!buildPanelOpen && !buildMode && !deleteMode) ShowButtons();
    }
}

void GUI::CloseOtherSidePanels(const bool& opening) {
    // The opening panel is recognised by the address of its flag, so callers must pass the member
    // itself and not a copy. A new side panel needs a row here, or the others will not close it.
    const std::pair<bool*, engine::Ref<engine::Animator>*> panels[] = {
        {&upgradePanelOpen, &upgradePanelAnim}, {&researchPanelOpen, &researchPanelAnim},
        {&helpPanelOpen, &helpPanelAnim},       {&morePanelOpen, &morePanelAnim},
        {&statsPanelOpen, &statsPanelAnim}};
    for (const auto& [open, anim] : panels) {
        if (open == &opening || !*open) continue;
        *open = false;
        // The HUD buttons are not brought back here, since the panel about to open keeps them
        // hidden.
        Fire(*anim, "Hide");
    }
    if (buildPanelOpen && !buildMode) BuildMode();  // the build menu closes as a toggle would
}

void GUI::UpgradePanel() {
    // Sent on opening only, and ahead of the animation, so that listeners can refresh the lines
    // before the panel comes in.
    if (!upgradePanelOpen) UpgradePanelOpening.Emit();
    ToggleSidePanel(upgradePanelOpen, upgradePanelAnim);
}

void GUI::ResearchPanel() { ToggleSidePanel(researchPanelOpen, researchPanelAnim); }

void GUI::HelpPanel() { ToggleSidePanel(helpPanelOpen, helpPanelAnim); }

void GUI::MorePanel() {
    // Built anew at each opening, as the stored prestige count may have changed since the last
    // one.
    if (!morePanelOpen) SetMorePrestigeText();
    ToggleSidePanel(morePanelOpen, morePanelAnim);
}

void GUI::StatsPanel() {
    if (!statsPanelOpen) {
        // The game:: qualifier is needed because inside this class the plain name StatsPanel means
        // the method.
        if (game::StatsPanel* panel = game::StatsPanel::Instance.get()) panel->UpdateBuildingsAmount();
    }
    ToggleSidePanel(statsPanelOpen, statsPanelAnim);
}

void GUI::RateUsPanelShow() {
    Fire(rateUsPanelAnim, "Show");
    ratePanelOpen = true;
}

void GUI::RateUsPanelHide() {
    ratePanelOpen = false;
    Fire(rateUsPanelAnim, "Hide");
}

// Opened from the more panel, it takes that panel's place until it closes.
void GUI::PrestigePanelShow() {
    Fire(prestigePanelAnim, "Show");
    prestidgePanelOpen = true;
    // morePanelOpen stays true while the panel is out of sight; PrestigePanelHide reads it to
    // decide whether to bring the panel back.
    if (morePanelOpen) Fire(morePanelAnim, "Hide");
}

void GUI::PrestigePanelHide() {
    prestidgePanelOpen = false;
    Fire(prestigePanelAnim, "Hide");
    if (morePanelOpen) Fire(morePanelAnim, "Show");
}

void GUI::SetMorePrestigeText() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    const int32_t prestiges = prefs ? prefs->GetInt(persistence::keys::kPrestidge, 0) : 0;
    std::string line = PRESTIGE_BONUS_TEXT;
    // Four to the power of the next prestige: a count of 0 gives 4, and a count of 2 gives 64.
    // Without a preference store the count is taken as 0.
    const std::string bonus = IntegerSystem(std::pow(4.0, prestiges + 1), false);
    // Every placeholder, as a format string would fill them.
    for (size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + bonus.size())) {
        // Replaces the three characters of the placeholder; the search then resumes behind the
        // inserted number, so that is not scanned again.
        line.replace(at, 3, bonus);
    }
    SetText(moreButtonPrestidgeText, std::move(line));
}

void GUI::ContactButton() {
    SetShown(contactPanel, true);
    // Only the animation hides the more panel. Its flag stays set, so the panel still counts as
    // open while the contacts are shown.
    Fire(morePanelAnim, "Hide");
}

void GUI::ContactCloseButton() {
    Fire(morePanelAnim, "Show");
    // The contact panel is switched off a second later, after the more panel has been told to
    // return.
    Invoke("HideContactPaneel", [this] { SetShown(contactPanel, false); }, kContactHideDelay);
}

void GUI::MailQo() { OpenLink(engine(), kContactMailAddress); }
void GUI::TwitterQo() { OpenLink(engine(), kAuthorProfileAddress); }
void GUI::TwitterBrel() { OpenLink(engine(), kMakerProfileAddress); }
void GUI::Rate() { OpenLink(engine(), kStorePageAddress); }

void GUI::MuteSound() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    stats->soundMuted = !stats->soundMuted;
    SetShown(soundIcon, !stats->soundMuted);
}

void GUI::DestroyWarningPanel() {
    if (StatsManager* stats = StatsManager::Instance.get()) stats->destroyWarning = false;
    Fire(destroyPanelAnim, "Hide");
}

void GUI::AddMoney() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    // Money adds up over repeated presses, while research is set to the same fixed figure each
    // time.
    stats->money += kDeveloperMoney;
    stats->researchPoints = kDeveloperResearch;
    UpdateTexts(kMoneyText);
    UpdateTexts(kResearchText);
}

void GUI::AddRes() { AddMoney(); }

void GUI::ResetMoneyAndRes() {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    stats->money = 0;
    stats->researchPoints = 0;
    UpdateResourceTexts();
}

void GUI::OnChangeLanguage(engine::LocalizationStore&) {
    ReadRemarks();
    // The template has to be read again before SetMorePrestigeText, which would otherwise build
    // its line from the previous language.
    PRESTIGE_BONUS_TEXT = LocalizedUpper(engine(), "STRING_PRESTIGE_BUTTON_2");
    SetMorePrestigeText();
    UpdateResourceTexts();
}

}  // namespace game::Voltmere
