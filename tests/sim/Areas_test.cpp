// Buying islands and the special area through the sim, as a player meets them.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "UnlockFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "DocumentedIds.h"

namespace {

using Json = nlohmann::json;

// Buys map areas the way a player does, by pressing buttons and running frames, then checks the
// result from two sides: State() for money and the unlock flags, Map() for covers, buttons and
// free tiles. A purchase takes two steps, since an area's button only opens a panel and the
// panel's own button pays. Frames run after each press so the panel can follow before the next
// one. The remaining tests check that a button can be tapped beneath the HUD and that the
// registered ids match the documentation.
class AreasSim : public simkit::UnlockSim {
protected:
    Json Area(int n) { return Map()["areas"][size_t(n)]; }
    // Reports nothing about the outcome, so it serves both a purchase that succeeds and one
    // refused for lack of money; the caller judges by the state.
    void Buy(int n) {
        Press("MapUnlockSystem.UnlockArea." + std::to_string(n));
        Frames(30);
        Press("MapUnlockSystem.mapPanel2.UnlockAreaByMoney");
        Frames(30);
    }
};

// A buildable tile in the middle of the north island.
constexpr int kAreaZeroX = 1, kAreaZeroY = 15;

// At the far zoom the first island's unlock button lies clear of the HUD: every part of it takes a tap.
TEST_F(AreasSim, AreaZerosButtonIsClearOfTheHudAtTheFarZoom) {
    Press("CameraMovement.ZoomOutCamera");
    Frames(60);
    engine::UiSystem& ui = *engine().services().ui;
    engine::GameObject* button = ui.ids().Find("MapUnlockSystem.UnlockArea.0");
    ASSERT_NE(button, nullptr);
    const engine::Rect r = button->GetComponent<engine::UiRect>()->ScreenRect();
    // Samples a point 4 units in from each corner: with x = 100 and width = 80 the two columns are
    // 104 and 176.
    for (const engine::Vec2 p : {engine::Vec2{r.x + 4, r.y + 4}, engine::Vec2{r.x + r.width - 4, r.y + r.height - 4},
                                 engine::Vec2{r.x + 4, r.y + r.height - 4}, engine::Vec2{r.x + r.width - 4, r.y + 4}}) {
        engine::Graphic* hit = ui.HitTest(p);
        // ButtonOf goes from the graphic that was hit to its button, so a hit on a graphic
        // belonging to the button counts too. A null hit fails here without being dereferenced.
        EXPECT_TRUE(hit && engine::UiSystem::ButtonOf(hit->gameObject()) == button->GetComponent<engine::Button>())
            << p.x << "," << p.y;
    }
}

TEST_F(AreasSim, ExactlyTheFirstPriceBuysAreaZeroAndItsTilesTakeBuildingsAtOnce) {
    // Checked before buying, or finding the tile free afterwards would prove nothing.
    EXPECT_FALSE(Lists(Map()["free"], kAreaZeroX, kAreaZeroY));
    Set("money", 1000000);
    Press("MapUnlockSystem.UnlockArea.0");
    Frames(30);
    EXPECT_EQ(Text("MapUnlockSystem.unlockPriceText2")["text"], "1.00M");
    // Holds the chosen area while the panel is open and goes back to -1 once the purchase is done.
    EXPECT_EQ(State()["currentAreaNumber"], 0);
    Press("MapUnlockSystem.mapPanel2.UnlockAreaByMoney");
    Frames(30);
    const Json s = State();
    EXPECT_EQ(s["money"], 0.0);
    EXPECT_EQ(s["unlockedAreas"], Json::parse("[1,0,0,0,0,0,0,0,0]"));
    EXPECT_EQ(s["currentAreaNumber"], -1);
    EXPECT_EQ(Area(0), Json::parse(R"({"area":0,"unlocked":true,"cover":false,"button":false})"));
    EXPECT_FALSE(Text("MapUnlockSystem.mapPanel2")["visible"].get<bool>());
    ASSERT_TRUE(Lists(Map()["free"], kAreaZeroX, kAreaZeroY));
    BuildWindTurbine(kAreaZeroX, kAreaZeroY);
    EXPECT_TRUE(BuildingOn(kAreaZeroX, kAreaZeroY));
}

TEST_F(AreasSim, ShortMoneyKeepsThePanelOpenAndSaysSo) {
    // One hundredth below the price of 1000000, so a comparison that rounds would show up here.
    Set("money", 999999.99);
    Buy(0);
    const Json s = State();
    EXPECT_EQ(s["money"], 999999.99);
    EXPECT_EQ(s["unlockedAreas"][0], 0);
    EXPECT_EQ(s["message"]["text"], "NOT ENOUGH MONEY!");
    EXPECT_TRUE(Text("MapUnlockSystem.mapPanel2")["visible"].get<bool>());
    EXPECT_EQ(Area(0)["cover"], true);
}

TEST_F(AreasSim, AreaThreeComesBeforeTheNearerOnesAndStaysUnlockedAfterARestart) {
    // Exactly the price of area 3: the balance ends at 0 while areas 0 to 2 stay locked.
    Set("money", 1e15);
    Buy(3);
    EXPECT_EQ(State()["unlockedAreas"], Json::parse("[0,0,0,1,0,0,0,0,0]"));
    EXPECT_EQ(State()["money"], 0.0);
    Restart();
    EXPECT_EQ(State()["unlockedAreas"], Json::parse("[0,0,0,1,0,0,0,0,0]"));
    EXPECT_EQ(Area(3), Json::parse(R"({"area":3,"unlocked":true,"cover":false,"button":false})"));
    // Restoring area 3 must not uncover its neighbour.
    EXPECT_EQ(Area(2)["cover"], true);
    EXPECT_TRUE(Refused("MapUnlockSystem.UnlockArea.3"));
}

TEST_F(AreasSim, TheSpecialAreaIsUnlockedByConfirmingItsPanelForNothing) {
    // Any amount other than zero would do; finding the same 7 at the end shows that nothing was
    // charged.
    Set("money", 7);
    Press("MapUnlockSystem.UnlockSpecialArea");
    Frames(30);
    // Closing the panel first shows that opening it does not unlock anything by itself.
    Press("MapUnlockSystem.specialMPanel2.Close");
    Frames(30);
    EXPECT_EQ(State()["unlockedAreas"][8], 0);
    Press("MapUnlockSystem.UnlockSpecialArea");
    Frames(30);
    Press("MapUnlockSystem.specialMPanel2.UnlockSpecialAreaConfirmed");
    Frames(30);
    EXPECT_EQ(State()["unlockedAreas"], Json::parse("[0,0,0,0,0,0,0,0,1]"));
    EXPECT_EQ(State()["money"], 7.0);
    EXPECT_EQ(Area(8)["cover"], false);
}

// docs/ui-ids.md lists every id of the areas and the obstacle window, and no other.
TEST_F(AreasSim, EveryDocumentedIdIsRegistered) {
    const auto ours = [](const std::string& id) {
        return id.rfind("MapUnlockSystem.", 0) == 0 || id.rfind("RemoveObstaclesWindow.", 0) == 0;
    };
    const std::set<std::string> listed = DocumentedIds(ours);
    ASSERT_FALSE(listed.empty()) << "docs/ui-ids.md cannot be read";
    std::set<std::string> registered;
    session->host().engine().services().ui->ids().ForEach([&](const std::string& id, engine::GameObject&) {
        if (!ours(id)) return;
        const size_t dot = id.find_last_of('.');
        // Numbered ids fold into one entry: "MapUnlockSystem.UnlockArea.3" becomes
        // "MapUnlockSystem.UnlockArea.<n>". The dot is always found, because both accepted
        // prefixes contain one.
        const bool number = id.find_first_not_of("0123456789", dot + 1) == std::string::npos;
        registered.insert(number ? id.substr(0, dot) + ".<n>" : id);
    });
    // Equality works both ways: an id that is registered but not listed fails, and so does one
    // listed but not registered.
    EXPECT_EQ(listed, registered);
}

}  // namespace
