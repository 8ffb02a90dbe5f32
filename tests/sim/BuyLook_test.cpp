// The buy controls of the build menu, the upgrade lines and the research list read and show whether they can be paid for: dark ink on their bright faces,
// a grey face and a muted price while the money falls short, their own face again once it
// suffices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BuyLook.h"
#include "game/ui/UiLayout.h"
#include "tests/ui/DrawnColours.h"

namespace simkit {
namespace {

struct BuyControl {
    const char* panel;  // the HUD button that opens it
    const char* id;     // the control, named by its id
    const char* price;  // its price text
    const char* face;   // its own face
};

const std::vector<BuyControl> kBuyControls = {
    {"GUI.BuildMode", "BuildGUI.ChooseBuilding.0", "BuildGUI.ChooseBuilding.0.price", "button_blue"},
    {"GUI.UpgradePanel", "UpgradeGUI.WindTurbineProduction", "UpgradeGUI.turbinePrice1Text", "button_green"},
    {"GUI.UpgradePanel", "UpgradeGUI.WindTurbineLifeTime", "UpgradeGUI.turbinePrice2Text", "button_green"},
    {"GUI.ResearchPanel", "ResearchGUI.UnlockTech.1", "ResearchGUI.rescenterPriceTxt", "button_blue"},  // for money
    {"GUI.ResearchPanel", "ResearchGUI.UnlockTech.3", "ResearchGUI.windTurbineManagerPriceTxt", "button_orange"},
};

// Text of at least 24 CSS pixels, or bold of 18.7, is large; on the narrowest phone (360 CSS
// pixels for the 1080 canvas units) a CSS pixel is 3 units.
double LeastContrast(const engine::Text& t) {
    const bool large = t.fontSize >= 72 || (t.bold && t.fontSize >= 56);
    return large ? 3 : 4.5;
}

class BuyLookTest : public SimFixture {
public:
    using SimFixture::Ok;

protected:
    engine::Image& Face(const BuyControl& c) {
        engine::GameObject* g = engine().Find(c.id);
        EXPECT_NE(g, nullptr) << c.id;
        return *g->GetComponent<engine::Image>();
    }
    std::string PriceColour(const BuyControl& c) { return Ok({{"cmd", "text"}, {"id", c.price}})["color"]; }

    // Every text on the control against the face under it.
    void ExpectReadable(const BuyControl& c) {
        const engine::Image& face = Face(c);
        const engine::Color fill = game::SpriteFill(face.sprite, 3);
        std::vector<const engine::GameObject*> open{&face.gameObject()};
        while (!open.empty()) {
            const engine::GameObject* g = open.back();
            open.pop_back();
            for (const engine::Transform* child : g->transform().children()) open.push_back(&child->gameObject());
            if (const engine::Text* t = g->GetComponent<engine::Text>()) {
                EXPECT_GE(game::Contrast(t->color, fill), LeastContrast(*t)) << c.id << " " << g->name() << " on " << face.sprite;
            }
        }
    }
};

TEST_F(BuyLookTest, APriceTheMoneyDoesNotCoverGreysTheControlUntilTheMoneyComes) {
    for (const BuyControl& c : kBuyControls) {
        SCOPED_TRACE(c.id);
        Ok({{"cmd", "press"}, {"id", c.panel}});
        Ok({{"cmd", "advance"}, {"seconds", 1}});  // the lists fill their prices
        Ok({{"cmd", "set"}, {"field", "money"}, {"value", 0}});
        Ok({{"cmd", "set"}, {"field", "researchPoints"}, {"value", 0}});
        Ok({{"cmd", "frames"}, {"n", 1}});
        EXPECT_EQ(Face(c).sprite, game::ui::kShortFace);
        EXPECT_EQ(PriceColour(c), "#5c0a14ff");
        ExpectReadable(c);
        Ok({{"cmd", "set"}, {"field", "money"}, {"value", 1e12}});
        Ok({{"cmd", "set"}, {"field", "researchPoints"}, {"value", 1e12}});
        Ok({{"cmd", "frames"}, {"n", 1}});
        EXPECT_EQ(Face(c).sprite, c.face);
        EXPECT_EQ(PriceColour(c), "#1f2430ff");
        ExpectReadable(c);
        Ok({{"cmd", "key"}, {"key", "back"}});
    }
}

// The buys outside the lists: each opened once without the means and once with them.
struct OtherBuy {
    const char* id;    // the control
    const char* face;  // its own face
    std::function<void(BuyLookTest&, bool)> open;  // opens it, with the means to pay or without
};

TEST_F(BuyLookTest, EveryOtherBuyGreysWhileItCannotBeHad) {
    const auto obstacle = [](BuyLookTest& t, bool held) {
        t.Ok({{"cmd", "set"}, {"field", "axes"}, {"value", held ? 2 : 0}});
        t.Ok({{"cmd", "advance"}, {"seconds", 3}});
        t.Ok({{"cmd", "tap"}, {"tile", {3, 1}}});  // a tree on the starting ground's rim
    };
    const auto prestige = [](BuyLookTest& t, bool researched) {
        for (int i = 0; i < 42; ++i) t.Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", i}, {"value", researched || i > 0 ? 1 : 0}});
        t.Ok({{"cmd", "press"}, {"id", "GUI.MorePanel"}});
        t.Ok({{"cmd", "frames"}, {"n", 30}});
        t.Ok({{"cmd", "press"}, {"id", "GUI.PrestigePanelShow"}});
    };
    const auto octopus = [](BuyLookTest& t, bool rich) {
        t.Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", 2}, {"value", 1}});
        t.Ok({{"cmd", "set"}, {"field", "octTimer"}, {"value", -1}});  // a level is offered
        t.Ok({{"cmd", "restart"}});                                    // the octopus comes with the research at a start
        t.Ok({{"cmd", "frames"}, {"n", 35}});
        t.Ok({{"cmd", "press"}, {"id", "Octopus.ShowOffer"}});
        t.Ok({{"cmd", "set"}, {"field", "money"}, {"value", rich ? 1e12 : 0}});
    };
    const OtherBuy buys[] = {
        {"RemoveObstaclesWindow.UseButton", "button_green", obstacle},
        {"PrestidgePanel.AskPrestidge", "button_green", prestige},
        {"Octopus.YesButton", "button_green", octopus},
    };
    for (const OtherBuy& buy : buys) {
        for (const bool can : {false, true}) {
            SCOPED_TRACE(std::string(buy.id) + (can ? " with the means" : " without them"));
            StartSession();
            Ok({{"cmd", "frames"}, {"n", 5}});
            buy.open(*this, can);
            Ok({{"cmd", "frames"}, {"n", 30}});
            const engine::GameObject* g = engine().Find(buy.id);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->GetComponent<engine::Image>()->sprite, can ? buy.face : game::ui::kShortFace);
        }
    }
}

}  // namespace
}  // namespace simkit
