// The HUD: resource texts and their gains per second, the message line, the build and delete
// modes, and the toggles of the side panels.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/localization/LanguageListener.h"
#include "game/economy/StatsManager.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class LocalizationStore;
class Text;
}  // namespace engine

namespace game::Voltmere {

class GUI : public engine::Component {
public:
    // After the economy's first frame: the texts show the restored resources.
    static constexpr int kExecutionOrder = -50;

    static constexpr const char* kPowerText = "PowerText";
    static constexpr const char* kMoneyText = "MoneyText";
    static constexpr const char* kResearchText = "ResearchText";

    static inline engine::Ref<GUI> Instance;
    // The upgrade panel is about to open; its lines refresh.
    static inline engine::Signal<> UpgradePanelOpening;

    // Modes and panels.
    bool buildPanelOpen = false, buildMode = false, deleteMode = false;
    bool upgradePanelOpen = false, researchPanelOpen = false, helpPanelOpen = false;
    bool morePanelOpen = false, statsPanelOpen = false;
    bool buttonsActive = true;
    bool ratePanelOpen = false, prestidgePanelOpen = false;
    bool teslaPanelOpen = false, crossPromoOpen = false;

    // Scene objects, wired by the scene.
    engine::Ref<engine::GameObject> buildingsList_Panel, upgradePanel, researchPanel, helpPanel, morePanel,
        statsPanel, showButtonsButton, buttons, tutorialCanvas, soundIcon, destroyWarningPanel, hudCanvas,
        rateUsPanel, prestigePanel, infoWindowCanvas, contactPanel;
    engine::Ref<engine::GameObject> buildModeButton, ResearchButton, UpgradeButton, DeleteButton, helpButton,
        moreButton, exitDeleteModeButton, exitBuildModeButton, statsButton, buildConfirmPanel, chronoPanel,
        sellButton, giftPanel;

    // Gains of the last second.
    double lastMoney = 0, lastPower = 0, lastResearch = 0;
    double currentMoneyGain = 0, currentPowerGain = 0, currentResearchGain = 0;

    engine::Ref<engine::Text> powerGainTxt, researchGainTxt, moneyGainTxt, messageText, moreProductionTimerText,
        tutorialText;
    engine::Ref<engine::GameObject> messageLine;  // the message line's object (messageText's holder)
    engine::Ref<engine::GameObject> moreProductionTimerLine;  // moreProductionTimerText's holder

    // The offline panel (GUIChrono.cpp).
    bool DoubleOfflineIncomeActive = false;  // a doubling advertisement was just asked for
    engine::Ref<engine::Button> DoubleIncomeButton;
    engine::Ref<engine::GameObject> x2, AdImage;
    engine::Ref<engine::Text> LoadingText, chronoTimeText, chronoMoneyText, chronoResText, chronoSpecialText;

    // The offline panel's lines: the scene's text resource, the language text of TextFileKey
    // when one is given, split on the first frame and again at each language change.
    std::string TextFileKey;
    std::string TextFile;
    std::vector<std::string> startTextList;

    engine::Ref<engine::Image> showButtonsImage;
    std::string showSprite, hideSprite;

    engine::Ref<engine::Animator> statsPanelAnim, morePanelAnim, helpPanelAnim, researchPanelAnim,
        upgradePanelAnim, buildPanelAnim, hudCanvasAnim, destroyPanelAnim, rateUsPanelAnim, prestigePanelAnim;

    engine::Ref<engine::Text> moreButtonPrestidgeText;
    std::string PRESTIGE_BONUS_TEXT;

    engine::Ref<engine::GameObject> canvasM, actionCanvas, destroyCanvas;
    engine::Ref<engine::Canvas> canvasM_Scaler, actionCanvas_Scaler, destroycanvas_Scaler, HUDCanvasScaler;

    engine::Ref<engine::Text> powerText, moneyText, researchText;
    engine::Ref<engine::Text> sellAmountText;  // the "+…" rising from the sell button
    std::map<std::string, engine::Ref<engine::Text>, std::less<>> uiTexts;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Refreshes "PowerText", "MoneyText" or "ResearchText"; any other name does nothing.
    void UpdateTexts(std::string_view textName);
    // All three, in that order.
    void UpdateResourceTexts();
    void ChangeTextColor(std::string_view textName, engine::Color color);
    // Start it on the caller's own component: StartRoutine(GUI::Instance->ShowMessage(text)).
    engine::Routine ShowMessage(std::string text);
    bool SomePanelOpen() const;

    // HUD buttons.
    void SellPower();
    void BuildMode();
    void CancelBuild();
    void DeleteMode();
    void CancelDelete();
    void ExitBuildOrDeleteMode();
    void UpgradePanel();
    void ResearchPanel();
    void HelpPanel();
    void MorePanel();
    void StatsPanel();
    void RateUsPanelShow();
    void RateUsPanelHide();
    void PrestigePanelShow();
    void PrestigePanelHide();
    void HideButtons();
    void ShowButtons();
    void ShowAndHideButtons();
    void ContactButton();
    void ContactCloseButton();
    // Links: each hands its fixed address to the platform's open-address service.
    void MailQo();
    void TwitterQo();
    void TwitterBrel();
    void Rate();
    void MuteSound();
    void DestroyWarningPanel();

    // Developer controls; their buttons exist only in developer mode.
    void AddMoney();
    void AddRes();
    void ResetMoneyAndRes();

    // The offline panel: its texts, the doubling button and its advertisement, and the return path.
    void UpdateChronoPanelTexts();
    void DoubleOfflineIncome();
    void DisableOfflineIncomeActive() { DoubleOfflineIncomeActive = false; }
    void DoubleOfflineIncomeCallback();
    void OpenChronoPanel();

    // The more panel's prestige line: the bonus of the next prestige.
    void SetMorePrestigeText();
    // Appends the pieces of TextFile between line feeds, empty ones too; a carriage return
    // stays at the end of its line.
    void readTextFileLines();
    // TextFile in the current language, split into startTextList afresh.
    void ReadRemarks();
    // Below this width-to-height ratio the canvases scale by width, so tall screens keep it all.
    static constexpr float kTallScreenAspect = 0.56875f;

private:
    engine::Routine UpdateGainTexts();
    engine::Routine DoubleIncomeButtonRoutine();
    // "FCK! ERROR..." after a negative research gain, else the credited research.
    std::string ChronoResearchText(double research) const;
    void UpdateMoreProductionTimerText();
    void OnChangeLanguage(engine::LocalizationStore& store);
    void ShowTutorial(const char* key);
    // Opens a closed side panel (the HUD buttons hide) or closes an open one (they come back).
    void ToggleSidePanel(bool& flag, const engine::Ref<engine::Animator>& anim);
    // A side panel opening replaces any other one that is open, and the build menu.
    void CloseOtherSidePanels(const bool& opening);
    void HideInfoWindow();
    void OnStatsChange(StatsManager::Change change);

    engine::LanguageListener languageListener_;
    engine::Signal<StatsManager::Change>::Connection statsListener_;
    engine::Signal<StatsManager::Gains&>::Connection gainsListener_;
    engine::Signal<>::Connection rewardMissedListener_;
    int64_t shownTimerSeconds_ = -1;
};

}  // namespace game::Voltmere
