// The economy and the HUD through the sim protocol: state fields, set, press and text by id.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"

namespace {

using Json = nlohmann::json;

// Drives one simulated game session with JSON lines and judges it by the JSON replies. A test
// calls Start() first, which builds the session and runs it into the game scene; Send() then
// carries the commands, and State(), Text() and Press() are thin forms of it. The session and the
// line counter are shared by these helpers. Game time moves when a test sends frames or advance,
// so a check made straight after a set or a press sees its immediate effect.
class EconomyHudSim : public ::testing::Test {
protected:
    // May be called again within a test: the new session replaces the old one, while lineNumber
    // runs on. The ASSERT leaves this helper and not the calling test.
    void Start(bool developer = false) {
        app::GameOptions options;
        options.persistent = false;
        options.developer = developer;
        session = std::make_unique<app::SimSession>(options);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
        // Through the preload scene into the game scene.
        Send(R"({"cmd":"frames","n":3})");
    }
    // A reply that is not JSON makes parse throw, which fails the test.
    Json Send(const std::string& line) { return Json::parse(session->HandleLine(line, ++lineNumber)); }
    Json State() { return Send(R"({"cmd":"state"})"); }
    // The id is pasted into the JSON unescaped, so it must hold no quote or backslash. A reply
    // without a text gives an empty string.
    std::string Text(const std::string& id) {
        const Json a = Send(R"({"cmd":"text","id":")" + id + R"("})");
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
        return a.value("text", std::string());
    }
    Json Press(const std::string& id) { return Send(R"({"cmd":"press","id":")" + id + R"("})"); }

    std::unique_ptr<app::SimSession> session;
    int lineNumber = 0;
};

TEST_F(EconomyHudSim, NewGameStateInTheGamesNames) {
    Start();
    const Json s = State();
    EXPECT_EQ(s["scene"], 1);
    EXPECT_EQ(s["money"], 2.0);  // the scene's starting purse
    EXPECT_EQ(s["pwrCapacitance"], 200.0);
    EXPECT_EQ(s["powerConvertion"], 0.0);
    EXPECT_EQ(s["prestidgeMultiplier"], 1.0);
    EXPECT_EQ(s["office1Amount"], 0);
    EXPECT_EQ(s["STATS_LOADED"], true);
    EXPECT_EQ(s["SomePanelOpen"], false);
    EXPECT_EQ(s["message"]["visible"], false);
    // No production bonus runs, so its timer is not shown.
    EXPECT_EQ(Send(R"({"cmd":"text","id":"GUI.moreProductionTimerText"})")["visible"], false);
}

TEST_F(EconomyHudSim, SetRefreshesTheTextsAndSellSells) {
    Start();
    EXPECT_TRUE(Send(R"({"cmd":"set","field":"money","value":1500})")["ok"].get<bool>());
    EXPECT_EQ(Text("GUI.moneyText"), "1.50k");
    EXPECT_TRUE(Send(R"({"cmd":"set","field":"researchPoints","value":42})")["ok"].get<bool>());
    EXPECT_EQ(Text("GUI.researchText"), "42.00");
    EXPECT_TRUE(Send(R"({"cmd":"set","field":"tempPower","value":150})")["ok"].get<bool>());
    // One unit of stored power brings one unit of money here: 1500 + 150 = 1650, and the store is
    // emptied.
    EXPECT_TRUE(Press("GUI.SellPower")["ok"].get<bool>());
    const Json s = State();
    EXPECT_EQ(s["money"], 1650.0);
    EXPECT_EQ(s["tempPower"], 0.0);
    EXPECT_EQ(Text("GUI.moneyText"), "1.65k");
}

TEST_F(EconomyHudSim, StorageAboveCapacityIsCutAtTheTick) {
    Start();
    // 350 is above the new game's capacity of 200. Setting it is allowed; the second that follows
    // brings it down to 200.
    Send(R"({"cmd":"set","field":"tempPower","value":350})");
    Send(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(State()["tempPower"], 200.0);
    EXPECT_EQ(Text("GUI.powerText"), "200.00/200.00");
}

TEST_F(EconomyHudSim, SetRefusesWhatItCannotSet) {
    Start();
    // Four ways to be refused: a field that cannot be set, a value of the wrong type, a missing
    // value, and a boolean for an indexed flag that is set with 1 elsewhere.
    for (const char* line : {R"({"cmd":"set","field":"staticMoney","value":1})",
                             R"({"cmd":"set","field":"money","value":"lots"})",
                             R"({"cmd":"set","field":"money"})",
                             R"({"cmd":"set","field":"unlockedTech","index":3,"value":true})"}) {
        const Json a = Send(line);
        EXPECT_FALSE(a["ok"].get<bool>()) << line;
        EXPECT_FALSE(a.value("error", std::string()).empty()) << line;
    }
    // The purse still holds its starting 2, so the refused money lines left nothing behind.
    EXPECT_EQ(State()["money"], 2.0);
}

TEST_F(EconomyHudSim, PanelsOpenAndCloseByPress) {
    Start();
    EXPECT_TRUE(Press("GUI.UpgradePanel")["ok"].get<bool>());
    Json s = State();
    EXPECT_EQ(s["upgradePanelOpen"], true);
    EXPECT_EQ(s["SomePanelOpen"], true);
    EXPECT_FALSE(Press("GUI.SellPower")["ok"].get<bool>());  // the bar is hidden
    EXPECT_TRUE(Press("GUI.upgradePanel.Close")["ok"].get<bool>());
    // The open flag is read after half a second, which gives the closing panel time to finish.
    Send(R"({"cmd":"advance","seconds":0.5})");
    EXPECT_EQ(State()["SomePanelOpen"], false);
    EXPECT_TRUE(Press("GUI.BuildMode")["ok"].get<bool>());
    EXPECT_EQ(State()["buildPanelOpen"], true);
}

TEST_F(EconomyHudSim, DeveloperControlsOnlyWithTheDeveloperFlag) {
    Start();
    EXPECT_FALSE(Press("GUI.AddMoney")["ok"].get<bool>());
    Start(true);
    EXPECT_TRUE(Press("GUI.AddMoney")["ok"].get<bool>());
    // The comparison can be exact: at 1e37 a double is far too coarse to hold the 2 already in the
    // purse.
    EXPECT_EQ(State()["money"], 1e37);
}

TEST_F(EconomyHudSim, BackKeyShowsTheExitMessage) {
    Start();
    // Lets three seconds pass first, so that the message read below is the back key's and not one
    // from the start.
    Send(R"({"cmd":"advance","seconds":3})");
    Send(R"({"cmd":"key","key":"back"})");
    Send(R"({"cmd":"frames","n":1})");
    const Json s = State();
    EXPECT_EQ(s["message"]["visible"], true);
    EXPECT_EQ(s["message"]["text"], "PRESS BACK AGAIN TO EXIT");
}

}  // namespace
