// Feedback on actions: the sale rising from the sell button, counting HUD numbers, a refused
// press that shakes, and the full-storage colour readable on its chip.
#include "game/ui/Feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/ui/BuyLook.h"
#include "game/ui/CountUp.h"
#include "game/ui/UiLayout.h"
#include "tests/ui/DrawnColours.h"
#include "tests/ui/HudFixture.h"

namespace game {
namespace {

class FeedbackTest : public HudFixture {
protected:
    const engine::Text& TextAt(const std::string& id) { return *Find(id)->GetComponent<engine::Text>(); }
    float RiseOf(const std::string& id) { return Find(id)->GetComponent<engine::UiRect>()->anchoredPosition().y; }
};

TEST_F(FeedbackTest, ASaleRisesFromTheSellButtonAndFades) {
    Build();
    Frames(1);
    EXPECT_FALSE(Visible("GUI.sellAmountText"));
    stats->tempPower = 150;
    ASSERT_TRUE(Press("GUI.SellPower"));
    EXPECT_TRUE(Visible("GUI.sellAmountText"));
    EXPECT_EQ(TextOf("GUI.sellAmountText"), "+150.00");
    Seconds(kRiseSeconds / 2);
    const float halfway = RiseOf("GUI.sellAmountText");
    EXPECT_GT(halfway, 0);
    EXPECT_LT(TextAt("GUI.sellAmountText").color.a, 1);
    // A second sale starts over from the button, fully opaque.
    stats->tempPower = 20;
    ASSERT_TRUE(Press("GUI.SellPower"));
    EXPECT_EQ(TextOf("GUI.sellAmountText"), "+20.00");
    EXPECT_EQ(RiseOf("GUI.sellAmountText"), 0);
    EXPECT_EQ(TextAt("GUI.sellAmountText").color.a, 1);
    Seconds(kRiseSeconds + 0.1);
    EXPECT_FALSE(Visible("GUI.sellAmountText"));
}

TEST_F(FeedbackTest, SellingNothingRaisesNoAmount) {
    Build();
    Frames(1);
    ASSERT_TRUE(Press("GUI.SellPower"));
    EXPECT_FALSE(Visible("GUI.sellAmountText"));
}

// The text read by id is the value the count ends on; what is drawn counts there.
TEST_F(FeedbackTest, MoneyCountsUpToItsNewValueWhileTheTextHoldsTheFinalOne) {
    Build();
    Frames(1);
    stats->tempPower = 1000;
    ASSERT_TRUE(Press("GUI.SellPower"));
    const engine::Text& money = TextAt("GUI.moneyText");
    EXPECT_EQ(money.text, "1.00k");
    Seconds(CountUp::kSeconds / 2);
    const double between = Find("GUI.moneyText")->GetComponent<CountUp>()->shown();
    EXPECT_GT(between, 0);
    EXPECT_LT(between, 1000);
    EXPECT_EQ(money.drawnText(), money.shownText);
    EXPECT_NE(money.drawnText(), "1.00k");
    Seconds(CountUp::kSeconds);
    EXPECT_EQ(money.shownText, "");
    EXPECT_EQ(money.drawnText(), "1.00k");
}

TEST_F(FeedbackTest, ACountThatIsNotANumberJumps) {
    Build();
    Frames(1);
    stats->money = std::nan("");
    gui->UpdateTexts(Voltmere::GUI::kMoneyText);
    EXPECT_EQ(TextAt("GUI.moneyText").shownText, "");
    stats->money = 5;
    gui->UpdateTexts(Voltmere::GUI::kMoneyText);
    EXPECT_EQ(TextAt("GUI.moneyText").drawnText(), "5.00");
}

TEST_F(FeedbackTest, ARefusedPressShakesThePressedControlAndLeavesItStraight) {
    Build();
    Frames(1);
    ASSERT_TRUE(Press("GUI.SellPower"));  // the selected element
    RefusePress(engine, "not now");
    engine::UiRect& rect = *Find("GUI.SellPower")->GetComponent<engine::UiRect>();
    Seconds(kShakeSeconds / 4);
    EXPECT_NE(rect.rotation, 0);
    RefusePress(engine, "again");  // again mid-shake: it starts over from straight
    Seconds(kShakeSeconds + 0.1);
    EXPECT_EQ(rect.rotation, 0);
}

engine::Color Tinted(engine::Color c, engine::Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, 1}; }

TEST(FeedbackColours, FullStoragePowerAndUnaffordablePricesAreReadable) {
    const engine::Color chip = Tinted(SpriteFill("panel_blue", 1), ui::style::kChipTint);
    EXPECT_GE(Contrast(ui::style::kAlert, chip), 4.5);
    EXPECT_GE(Contrast(engine::kWhite, chip), 4.5);  // and the stock below capacity
    EXPECT_GE(Contrast(ui::style::kUnaffordable, SpriteFill(ui::kShortFace, 3)), 4.5);
}

}  // namespace
}  // namespace game
