// Feedback a player sees through the sim: prices the money cannot pay, the amount a sale rises.
#include <gtest/gtest.h>

#include <string>

#include "SimFixture.h"

namespace {

using simkit::Json;

class FeedbackSim : public simkit::SimFixture {
protected:
    Json Text(const std::string& id) { return Ok({{"cmd", "text"}, {"id", id}}); }
    void Money(double value) {
        Ok({{"cmd", "set"}, {"field", "money"}, {"value", value}});
        Ok({{"cmd", "frames"}, {"n", 1}});
    }
};

TEST_F(FeedbackSim, BuildPricesTheMoneyCannotPayAreDarkRed) {
    const std::string price = "BuildGUI.ChooseBuilding.0.price";  // the wind turbine
    Ok({{"cmd", "press"}, {"id", "GUI.BuildMode"}});
    Money(0);
    EXPECT_EQ(Text(price)["color"], "#5c0a14ff");
    Money(1e6);
    EXPECT_EQ(Text(price)["color"], "#1f2430ff");  // dark ink
}

TEST_F(FeedbackSim, ASaleShowsItsAmountOverTheSellButtonForASecond) {
    Money(0);
    Ok({{"cmd", "set"}, {"field", "tempPower"}, {"value", 350}});
    Ok({{"cmd", "press"}, {"id", "GUI.SellPower"}});
    const Json shown = Text("GUI.sellAmountText");
    EXPECT_EQ(shown["visible"], true);
    EXPECT_EQ(shown["text"], "+350.00");
    EXPECT_EQ(Text("GUI.moneyText")["text"], "350.00");  // the final value at once, while it counts
    Ok({{"cmd", "advance"}, {"seconds", 1.2}});
    EXPECT_EQ(Text("GUI.sellAmountText")["visible"], false);
}

}  // namespace
