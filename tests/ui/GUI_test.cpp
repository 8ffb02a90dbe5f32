// The HUD: resource and gain texts, messages, modes, panel toggles, mute, tall screens and ids.
#include "game/ui/GUI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "os/TestSupport.h"
#include "tests/ui/HudFixture.h"
#include "DocumentedIds.h"

namespace game {
namespace {

using Voltmere::GUI;

// GoogleTest makes a new fixture object for each test, so no test sees another's engine, HUD or
// preferences. The fixture's constructor also resets the statics, which matters because Build()
// fetches the HUD through a static instance.
class GuiTest : public HudFixture {};

TEST_F(GuiTest, FirstFrameShowsTheResources) {
    Build();
    // Both balances are set between Build() and the first frame, so the texts below come from the
    // HUD's own first update and not from a press or a direct call. 1234.5 / 1000 is 1.2345, shown
    // as 1.23k.
    stats->money = 1234.5;
    stats->researchPoints = 7;
    Frames(1);
    EXPECT_EQ(TextOf("GUI.moneyText"), "1.23k");
    // The capacity is the scene's until the first frame's update; the tick shows the real one.
    EXPECT_EQ(TextOf("GUI.powerText"), "0.00/100.00");
    EXPECT_EQ(TextOf("GUI.researchText"), "7.00");
    EXPECT_FALSE(Visible("GUI.messageText"));
    EXPECT_FALSE(Visible("GUI.tutorialText"));
    EXPECT_TRUE(Visible("GUI.SellPower"));
    // Seconds() turns time into whole frames at 60 per second, so this runs 60 frames and takes in
    // the one-second tick.
    Seconds(1);
    EXPECT_EQ(TextOf("GUI.powerText"), "0.00/200.00");
}

// The research gain is the balance now less the balance at the previous pass, starting from zero.
// The three passes here give 500 - 0 = 500, then 500 - 500 = 0, then 400 - 500 = -100, so spending
// shows as a negative gain.
TEST_F(GuiTest, FirstGainPassCountsTheWholeResearchBalance) {
    Build();
    stats->researchPoints = 500;
    Frames(1);
    EXPECT_DOUBLE_EQ(gui->currentResearchGain, 500);
    EXPECT_EQ(TextOf("GUI.researchGainTxt"), "+500.00/s");
    Seconds(1);
    EXPECT_DOUBLE_EQ(gui->currentResearchGain, 0);
    stats->researchPoints -= 100;  // spent
    Seconds(1);
    EXPECT_DOUBLE_EQ(gui->currentResearchGain, -100);
    EXPECT_EQ(TextOf("GUI.researchGainTxt"), "-100.00/s");
}

TEST_F(GuiTest, MoneyAndPowerGainsFollowTheRunningTotals) {
    Build();
    stats->office1Amount = 1;
    // The first frame already makes a gain pass, as the research test shows. Running it before
    // power is added leaves the whole 300 to the next pass, one second later.
    Frames(1);
    stats->AddPower(100);  // 300 into the stock
    Seconds(1);            // the tick sells 20
    // The gain is what came in, not the change of the stock: the tick takes 20 of the 300 out
    // again, yet the power gain stays 300 and not 280. The 20 sold appear as the money gain.
    EXPECT_DOUBLE_EQ(gui->currentPowerGain, 300);
    EXPECT_DOUBLE_EQ(gui->currentMoneyGain, 20);
    EXPECT_EQ(TextOf("GUI.moneyGainTxt"), "+20.00/s");
    EXPECT_EQ(TextOf("GUI.powerGainTxt"), "+300.00/s");
}

TEST_F(GuiTest, SellButtonSellsTheWholeStock) {
    Build();
    Frames(1);
    // The stock is written directly because AddPower would scale it: in the test above, 100 goes
    // in as 300. Here 150 units must bring exactly 150 money.
    stats->tempPower = 150;
    ASSERT_TRUE(Press("GUI.SellPower"));
    EXPECT_DOUBLE_EQ(stats->money, 150);
    EXPECT_DOUBLE_EQ(stats->tempPower, 0);
    // No frame runs between the press and this check. It holds because the text's own value
    // changes at once, while only the drawn number counts up to it.
    EXPECT_EQ(TextOf("GUI.moneyText"), "150.00");
}

// The hide time belongs to the first message and is not extended by the second. At 2.9 s the text
// still stands, and at 3.1 s it is gone, although SECOND has then been up for only 2.1 s.
TEST_F(GuiTest, SecondMessageReplacesTheFirstAndGoesWithIt) {
    Build();
    // The host is a bare component outside the HUD, so the message runs as a routine of a foreign
    // object, as it would when some other part of the game reports something.
    Host* host = engine.CreateObject("host").AddComponent<Host>();
    Frames(1);
    host->StartRoutine(gui->ShowMessage("FIRST"));
    EXPECT_TRUE(Visible("GUI.messageText"));
    EXPECT_EQ(TextOf("GUI.messageText"), "FIRST");
    Seconds(1);
    host->StartRoutine(gui->ShowMessage("SECOND"));
    EXPECT_EQ(TextOf("GUI.messageText"), "SECOND");
    Seconds(1.9);
    EXPECT_TRUE(Visible("GUI.messageText"));
    Seconds(0.2);  // 3 s after the first
    EXPECT_FALSE(Visible("GUI.messageText"));
}

TEST_F(GuiTest, MessageGoesEvenWhenItsCallerIsGone) {
    Build();
    Host* host = engine.CreateObject("host").AddComponent<Host>();
    Frames(1);
    host->StartRoutine(gui->ShowMessage("NOT ENOUGH MONEY"));
    Seconds(1);
    // Destroying the host one second in removes the object the routine was started on. The message
    // must still last its 3 s and then go, so its hiding may not depend on the caller's routine
    // living on. The checks fall at 2.9 s and 3.1 s.
    engine.Destroy(host->gameObject());
    Seconds(1.9);
    EXPECT_TRUE(Visible("GUI.messageText"));
    Seconds(0.2);
    EXPECT_FALSE(Visible("GUI.messageText"));
}

TEST_F(GuiTest, BuildModeEntersAndLeaves) {
    Build();
    // The info window is switched on first; otherwise the later check that build mode closes it
    // would prove nothing.
    gui->infoWindowCanvas->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Press("GUI.BuildMode"));
    EXPECT_TRUE(gui->buildPanelOpen);
    EXPECT_TRUE(gui->SomePanelOpen());
    EXPECT_EQ(HudTriggers("HideBMode"), 1);
    EXPECT_FALSE(gui->infoWindowCanvas->activeSelf());
    EXPECT_TRUE(Visible("GUI.tutorialText"));
    EXPECT_EQ(TextOf("GUI.tutorialText"), "STRING_TUTORIAL_BUILD");  // no language store here
    EXPECT_TRUE(Visible("GUI.buildingsList_Panel"));
    EXPECT_FALSE(Visible("GUI.SellPower"));
    ASSERT_TRUE(Press("GUI.buildingsList_Panel.Close"));
    EXPECT_FALSE(gui->buildPanelOpen);
    // Two flags describe building: buildPanelOpen while the list is up and buildMode while a
    // chosen building is being placed. Closing the list without a choice must leave both false.
    EXPECT_FALSE(gui->buildMode);
    EXPECT_EQ(HudTriggers("ShowBMode"), 1);
    EXPECT_FALSE(Visible("GUI.tutorialText"));
    // The flags change at the press, but the button bar needs time to come back, so its visibility
    // is checked only after half a second (30 frames).
    Seconds(0.5);
    EXPECT_TRUE(Visible("GUI.SellPower"));
    EXPECT_FALSE(gui->SomePanelOpen());
}

TEST_F(GuiTest, ExitButtonLeavesPlacingMode) {
    Build();
    Frames(1);
    gui->BuildMode();
    // Choosing a building hides the list and starts placing.
    gui->buildPanelAnim->SetTrigger("Hide");
    gui->buildPanelOpen = false;
    gui->buildMode = true;
    Seconds(0.5);
    EXPECT_TRUE(Visible("GUI.exitBuildModeButton"));
    ASSERT_TRUE(Press("GUI.exitBuildModeButton"));
    // Unlike the panels, the exit button and the mode go at once: no frame runs between the press
    // and these checks.
    EXPECT_FALSE(gui->buildMode);
    EXPECT_FALSE(Visible("GUI.exitBuildModeButton"));
}

TEST_F(GuiTest, DeleteModeToggles) {
    Build();
    Frames(1);
    ASSERT_TRUE(Press("GUI.DeleteMode"));
    EXPECT_TRUE(gui->deleteMode);
    EXPECT_EQ(HudTriggers("HideDMode"), 1);
    EXPECT_EQ(TextOf("GUI.tutorialText"), "STRING_TUTORIAL_DELETE");
    ASSERT_TRUE(Press("GUI.exitDeleteModeButton"));
    EXPECT_FALSE(gui->deleteMode);
    EXPECT_EQ(HudTriggers("ShowDMode"), 1);
    EXPECT_FALSE(Visible("GUI.tutorialText"));
}

TEST_F(GuiTest, ExitBuildOrDeleteModeWithNoModeDoesNothing) {
    Build();
    Frames(1);
    // Triggers fired while the HUD was built and ran its first frame are dropped here, so an empty
    // list afterwards proves that the call itself fired none.
    gui->hudCanvasAnim->ClearFired();
    gui->ExitBuildOrDeleteMode();
    EXPECT_TRUE(gui->hudCanvasAnim->firedTriggers().empty());
    EXPECT_FALSE(gui->buildMode || gui->deleteMode || gui->buildPanelOpen);
}

// The pointer to member lets one test body check a different flag of the HUD for each panel. The
// id of the button and the id of the panel it opens differ only in the case of one letter, so they
// are easy to swap by mistake.
struct PanelCase {
    const char* button;
    const char* panel;
    bool GUI::*flag;
};

class GuiPanels : public HudFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(GuiPanels, ToggleOpensEmptyAndCloses) {
    const PanelCase& c = GetParam();
    Build();
    gui->infoWindowCanvas->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Press(c.button));
    EXPECT_TRUE(gui->*c.flag);
    EXPECT_TRUE(gui->SomePanelOpen());
    EXPECT_EQ(HudTriggers("Hide"), 1);
    EXPECT_FALSE(gui->infoWindowCanvas->activeSelf());
    EXPECT_TRUE(Visible(c.panel));
    EXPECT_FALSE(Visible("GUI.SellPower"));  // the button bar hides
    // A panel's close control is found by adding ".Close" to the panel's id, so a panel added to
    // the table must register its control under that name.
    ASSERT_TRUE(Press(std::string(c.panel) + ".Close"));
    EXPECT_FALSE(gui->*c.flag);
    EXPECT_EQ(HudTriggers("Show"), 1);
    // The flag is already false, but the panel takes time to disappear. Checking its visibility
    // straight after the press would test the animation and not the result.
    Seconds(0.5);
    EXPECT_FALSE(Visible(c.panel));
    EXPECT_TRUE(Visible("GUI.SellPower"));
    EXPECT_TRUE(Visible(c.button));
    EXPECT_FALSE(gui->SomePanelOpen());
}

INSTANTIATE_TEST_SUITE_P(Panels, GuiPanels,
                         ::testing::Values(PanelCase{"GUI.UpgradePanel", "GUI.upgradePanel", &GUI::upgradePanelOpen},
                                           PanelCase{"GUI.ResearchPanel", "GUI.researchPanel", &GUI::researchPanelOpen},
                                           PanelCase{"GUI.StatsPanel", "GUI.statsPanel", &GUI::statsPanelOpen},
                                           PanelCase{"GUI.HelpPanel", "GUI.helpPanel", &GUI::helpPanelOpen},
                                           PanelCase{"GUI.MorePanel", "GUI.morePanel", &GUI::morePanelOpen}));

// These are flags the panel table does not cover. Each is cleared again before the next is set;
// left on, it would make every later check pass by itself. The offline panel's flag lives in the
// stats manager and not in the HUD, so it is tested apart from the loop.
TEST_F(GuiTest, SomePanelOpenCoversEveryFlagAndTheOfflinePanel) {
    Build();
    Frames(1);
    EXPECT_FALSE(stats->chronoPanelOpen);  // nothing was measured away
    EXPECT_FALSE(gui->SomePanelOpen());
    for (bool GUI::*flag : {&GUI::ratePanelOpen, &GUI::prestidgePanelOpen, &GUI::teslaPanelOpen, &GUI::crossPromoOpen}) {
        gui->*flag = true;
        EXPECT_TRUE(gui->SomePanelOpen());
        gui->*flag = false;
    }
    stats->chronoPanelOpen = true;
    EXPECT_TRUE(gui->SomePanelOpen());
}

TEST_F(GuiTest, PrestigeAndRatePanelsLeaveTheButtonsAlone) {
    Build();
    Frames(1);
    ASSERT_TRUE(Press("GUI.MorePanel"));
    ASSERT_TRUE(Press("GUI.PrestigePanelShow"));
    EXPECT_TRUE(gui->prestidgePanelOpen);
    ASSERT_TRUE(Press("GUI.prestigePanel.Close"));
    EXPECT_FALSE(gui->prestidgePanelOpen);
    gui->RateUsPanelShow();
    EXPECT_TRUE(gui->ratePanelOpen);
    ASSERT_TRUE(Press("GUI.rateUsPanel.Close"));
    EXPECT_FALSE(gui->ratePanelOpen);
    // The More panel opened at the start is still open here. A Show fired by either of the other
    // two closing would bring the button bar back underneath it.
    EXPECT_EQ(HudTriggers("Show"), 0);
}

TEST_F(GuiTest, ContactPanelSwapsWithTheMorePanel) {
    Build();
    Frames(1);
    ASSERT_TRUE(Press("GUI.MorePanel"));
    ASSERT_TRUE(Press("GUI.ContactButton"));
    EXPECT_TRUE(Visible("GUI.contactPanel"));
    // The More panel's flag stays set while the contact panel takes its place, so SomePanelOpen()
    // goes on reporting an open panel.
    EXPECT_TRUE(gui->morePanelOpen);
    Seconds(0.5);
    ASSERT_TRUE(Press("GUI.ContactCloseButton"));
    // The contact panel leaves about one second after its close button: still there after 0.9 s
    // (54 frames), gone after 1.1 s (66 frames).
    Seconds(0.9);
    EXPECT_TRUE(Visible("GUI.contactPanel"));
    Seconds(0.2);
    EXPECT_FALSE(Visible("GUI.contactPanel"));
    EXPECT_TRUE(Visible("GUI.morePanel"));
}

struct PrestigeCase {
    int prestiges;
    const char* expected;
};

class GuiPrestigeText : public HudFixture, public ::testing::WithParamInterface<PrestigeCase> {};

TEST_P(GuiPrestigeText, NextPrestigeBonus) {
    // The count goes into the preferences before Build(), because the test relies on the scene
    // reading it from there and never sets it on the stats manager.
    prefs.SetInt("prestidge", GetParam().prestiges);
    Build();
    Frames(1);
    // MorePanel() fills this format in when it is called, so replacing it just before gives a
    // known text with no language store present.
    gui->PRESTIGE_BONUS_TEXT = "BONUS X{0}";
    gui->MorePanel();
    EXPECT_EQ(TextOf("GUI.moreButtonPrestidgeText"), std::string("BONUS X") + GetParam().expected);
}

// The bonus shown is the one after the next prestige, four to the power of prestiges + 1: 0 gives
// 4, 1 gives 16, and 5 gives 4096, which the short number text without decimals writes as 4k.
INSTANTIATE_TEST_SUITE_P(Cases, GuiPrestigeText,
                         ::testing::Values(PrestigeCase{0, "4"}, PrestigeCase{1, "16"}, PrestigeCase{5, "4k"}));

TEST_F(GuiTest, PrestigeTextFillsEveryPlaceholder) {
    Build();
    Frames(1);
    gui->PRESTIGE_BONUS_TEXT = "{0} / {0}";
    gui->MorePanel();
    EXPECT_EQ(TextOf("GUI.moreButtonPrestidgeText"), "4 / 4");
}

struct TextFileCase {
    const char* file;
    std::vector<std::string> lines;
};

class GuiTextFile : public HudFixture, public ::testing::WithParamInterface<TextFileCase> {};

TEST_P(GuiTextFile, SplitAtEveryLineFeedOnTheFirstFrame) {
    Build();
    // The text is split during the first frame, so it has to be replaced after Build() and before
    // Frames(1).
    gui->TextFile = GetParam().file;
    Frames(1);
    EXPECT_EQ(gui->startTextList, GetParam().lines);
}

// A text with n line feeds gives n + 1 entries: an empty text gives one empty entry, and "a\nb\n"
// gives three, the last one empty. Only the line feed separates, so a carriage return stays at the
// end of its line.
INSTANTIATE_TEST_SUITE_P(Cases, GuiTextFile,
                         ::testing::Values(TextFileCase{"", {""}}, TextFileCase{"one", {"one"}},
                                           TextFileCase{"a\nb\n", {"a", "b", ""}},
                                           TextFileCase{"a\n\nb", {"a", "", "b"}},
                                           TextFileCase{"a\r\nb", {"a\r", "b"}}));

// The remarks come from the language file of the language loaded when the HUD starts, and of
// each language chosen after, not of the one loaded while the scene was being built.
TEST_F(GuiTest, TheOfflineRemarksFollowTheLanguage) {
    testsupport::TempFolder folder;
    testsupport::WriteFile(folder.Path() / "languages.json", R"([{"code":"en"},{"code":"de"}])");
    // Inside the raw string, \n is still two characters; the JSON reader turns it into a line
    // feed. The closing one is why the lists expected below end in an empty entry.
    testsupport::WriteFile(folder.Path() / "en.json", R"({"STRING_CHRONO_REMARKS":"hello\nthanks\n"})");
    testsupport::WriteFile(folder.Path() / "de.json", R"({"STRING_CHRONO_REMARKS":"hallo\ndanke\n"})");
    engine::LocalizationStore store(folder.Path());
    std::string error;
    ASSERT_TRUE(store.Open(error)) << error;
    ASSERT_TRUE(store.ChangeLanguage("en"));
    engine.services().localization = &store;
    Build();
    EXPECT_TRUE(store.ChangeLanguage("de"));  // the player's choice, made after the scene was built
    Frames(1);
    EXPECT_EQ(gui->startTextList, (std::vector<std::string>{"hallo", "danke", ""}));
    EXPECT_TRUE(store.ChangeLanguage("en"));
    // No frame runs after this second change, so the HUD must split the new text during the
    // language change itself.
    EXPECT_EQ(gui->startTextList, (std::vector<std::string>{"hello", "thanks", ""}));
    // The store is a local and is destroyed before the fixture's engine and HUD. Clearing the
    // pointer keeps them from reaching a dead store while they are torn down.
    engine.services().localization = nullptr;
}

TEST_F(GuiTest, ShowAndHideButtonsCollapsesTheBar) {
    Build();
    Frames(1);
    // The sprite names the state of the bar and not what a press would do: showSprite goes with
    // the visible bar and hideSprite with the collapsed one.
    EXPECT_EQ(gui->showButtonsImage->sprite, gui->showSprite);
    ASSERT_TRUE(Press("GUI.ShowAndHideButtons"));
    EXPECT_FALSE(gui->buttonsActive);
    EXPECT_FALSE(Visible("GUI.SellPower"));
    EXPECT_EQ(gui->showButtonsImage->sprite, gui->hideSprite);
    ASSERT_TRUE(Press("GUI.ShowAndHideButtons"));
    EXPECT_TRUE(Visible("GUI.SellPower"));
    EXPECT_EQ(gui->showButtonsImage->sprite, gui->showSprite);
}

TEST_F(GuiTest, MuteButtonSwitchesSoundAndIcon) {
    Build();
    Frames(1);
    EXPECT_TRUE(Visible("GUI.soundIcon"));
    ASSERT_TRUE(Press("GUI.MuteSound"));
    EXPECT_TRUE(stats->soundMuted);
    EXPECT_FALSE(Visible("GUI.soundIcon"));
    ASSERT_TRUE(Press("GUI.MuteSound"));
    EXPECT_FALSE(stats->soundMuted);
    EXPECT_TRUE(Visible("GUI.soundIcon"));
}

// The button shows one state at a time: the "on" state covers the whole button with a face of
// its own, so the "off" picture under it never shows through.
TEST_F(GuiTest, TheSoundOnStateCoversTheOffPicture) {
    Build();
    Frames(2);
    engine::GameObject* on = Find("GUI.soundIcon");
    engine::GameObject* button = Find("GUI.MuteSound");
    // Both objects are dereferenced below, so a missing id has to end the test here instead of
    // crashing it.
    ASSERT_TRUE(on && button);
    const engine::Rect a = on->GetComponent<engine::UiRect>()->ScreenRect();
    const engine::Rect b = button->GetComponent<engine::UiRect>()->ScreenRect();
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.width, b.width);
    EXPECT_FLOAT_EQ(a.height, b.height);
    EXPECT_EQ(on->GetComponent<engine::Image>()->sprite, button->GetComponent<engine::Image>()->sprite);
}

TEST_F(GuiTest, DestroyWarningIsDismissed) {
    Build();
    Frames(1);
    // The warning is raised by hand in two steps, the flag and the panel's animation, because no
    // building is being destroyed here. Dismissing must undo both: the flag at once, the panel
    // within half a second.
    stats->destroyWarning = true;
    gui->destroyPanelAnim->SetTrigger("Show");
    ASSERT_TRUE(Press("GUI.DestroyWarningPanel"));
    EXPECT_FALSE(stats->destroyWarning);
    Seconds(0.5);
    EXPECT_FALSE(Visible("GUI.destroyWarningPanel"));
}

struct TimerCase {
    float seconds;
    const char* expected;
    bool shown;  // a timer at zero runs for nothing and is hidden
};

class GuiTimer : public HudFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(GuiTimer, HoursOfTheDayMinutesSeconds) {
    Build();
    stats->moreProductionTimer = GetParam().seconds;
    Frames(1);
    EXPECT_EQ(TextOf("GUI.moreProductionTimerText"), GetParam().expected);
    EXPECT_EQ(Visible("GUI.moreProductionTimerText"), GetParam().shown);
}

// 3725 s is 1 × 3600 + 2 × 60 + 5. Whole days are dropped, so 90000 s (25 h) reads 1h. Rounding
// comes before the split, so 59.9996 s becomes a full minute and not 59 s. A negative time reads
// as zero and is hidden like one.
INSTANTIATE_TEST_SUITE_P(Cases, GuiTimer,
                         ::testing::Values(TimerCase{3725, "1h 2m 5s", true}, TimerCase{90000, "1h 0m 0s", true},
                                           TimerCase{0, "0h 0m 0s", false}, TimerCase{59.9996f, "0h 1m 0s", true},
                                           TimerCase{-3725, "0h 0m 0s", false}));

struct AspectCase {
    int width, height;
    float expectedMatch;
};

class GuiAspect : public HudFixture, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(GuiAspect, TallScreensScaleByWidth) {
    // The screen size must be set before Build(): the match values are checked with no frame run,
    // so they are chosen while the scene is being built.
    engine.services().screen->width = GetParam().width;
    engine.services().screen->height = GetParam().height;
    Build();
    for (const auto* scaler : {&gui->canvasM_Scaler, &gui->actionCanvas_Scaler, &gui->destroycanvas_Scaler}) {
        EXPECT_FLOAT_EQ((*scaler)->matchWidthOrHeight, GetParam().expectedMatch);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiAspect,
                         ::testing::Values(AspectCase{1080, 1920, 0}, AspectCase{1080, 1800, 1},
                                           AspectCase{1080, 2340, 0}));

TEST_F(GuiTest, DeveloperControlsOnlyInDeveloperMode) {
    Build();
    Frames(1);
    // Without developer mode the controls are not merely hidden: their ids are not registered, so
    // they cannot be pressed by id either.
    for (const char* id : {"GUI.AddMoney", "GUI.AddRes", "GUI.ResetMoneyAndRes"}) EXPECT_EQ(Find(id), nullptr) << id;
}

TEST_F(GuiTest, DeveloperControlsSetAndResetResources) {
    // The mode has to be on before Build(), which decides whether these controls are created.
    engine.services().developerMode = true;
    Build();
    Frames(1);
    ASSERT_TRUE(Press("GUI.AddMoney"));
    EXPECT_DOUBLE_EQ(stats->money, 1e37);
    // Each of the two buttons touches money: AddMoney grants research along with it, and AddRes
    // takes money from 1e37 to 2e37.
    EXPECT_DOUBLE_EQ(stats->researchPoints, 5.5e21);
    ASSERT_TRUE(Press("GUI.AddRes"));
    EXPECT_DOUBLE_EQ(stats->money, 2e37);
    ASSERT_TRUE(Press("GUI.ResetMoneyAndRes"));
    EXPECT_DOUBLE_EQ(stats->money, 0);
    EXPECT_DOUBLE_EQ(stats->researchPoints, 0);
    EXPECT_EQ(TextOf("GUI.moneyText"), "0.00");
}

// Decides which ids the documentation test compares, in both directions. A HUD part with a new
// prefix must be added here, or its ids go unchecked. The dot belongs to the prefix, so a longer
// first word that merely starts the same does not match.
bool IsHudId(const std::string& id) {
    for (const char* prefix : {"GUI.", "InfoWindow.", "HinduNumeralsButton.", "SettingsPanel.", "GainChart.",
                               "NumberDisplaySetting."}) {
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        if (id.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

// A numbered id ("SettingsPanel.AskRestore.3") as the table lists it ("….<n>").
std::string Numbered(const std::string& id) {
    // The id must contain a dot, which IsHudId() ensures for the caller below. Only a last part
    // made wholly of digits counts as a number: "GUI.text2" and an id ending in a dot come back
    // unchanged.
    const size_t dot = id.find_last_of('.');
    const bool number = dot + 1 < id.size() && id.find_first_not_of("0123456789", dot + 1) == std::string::npos;
    return number ? id.substr(0, dot) + ".<n>" : id;
}

// docs/ui-ids.md lists every id: each HUD id it lists exists once the HUD is built, and no other.
TEST_F(GuiTest, EveryDocumentedHudIdIsRegistered) {
    // Developer mode adds its own controls, so their ids take part in the comparison too and must
    // be in the table.
    engine.services().developerMode = true;
    Build();
    Frames(1);
    const std::set<std::string> listed = DocumentedIds(IsHudId);
    // An empty or badly read table would let the loop below pass without checking anything; this
    // lower bound catches that.
    EXPECT_GT(listed.size(), 40u);
    // Taken by value because the id is changed below and the elements of a set are const.
    for (std::string i : listed) {
        // A numbered family is checked through its first member: "SettingsPanel.AskRestore.<n>" is
        // looked up as "SettingsPanel.AskRestore.1". The 3 is the length of "<n>".
        if (const size_t n = i.find("<n>"); n != std::string::npos) i.replace(n, 3, "1");
        EXPECT_NE(Find(i), nullptr) << i << " is documented but not registered";
    }
    // The opposite direction: each registered HUD id must be listed, either as it stands or in its
    // numbered form, so one table row covers a whole family.
    engine.services().ui->ids().ForEach([&](const std::string& id, engine::GameObject&) {
        if (IsHudId(id)) {
            EXPECT_TRUE(listed.count(id) || listed.count(Numbered(id))) << id << " is registered but not documented";
        }
    });
}

}  // namespace
}  // namespace game
