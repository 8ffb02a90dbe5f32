// The desktop's keyboard shortcuts through the sim: each presses its HUD control, and a key
// whose control is hidden or covered does nothing.
#include <gtest/gtest.h>

#include <string>

#include "SimFixture.h"

namespace {

using simkit::Json;

class KeyShortcutsSim : public simkit::SimFixture {
protected:
    Json Key(const std::string& key) { return Ok({{"cmd", "key"}, {"key", key}}); }
    Json State() { return Ok({{"cmd", "state"}}); }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
};

TEST_F(KeyShortcutsSim, EachKeyOpensWhatItsButtonOpens) {
    struct Case {
        const char* key;
        const char* flag;  // the state that turns true
    };
    const Case cases[] = {{"b", "buildPanelOpen"}, {"d", "deleteMode"}, {"u", "upgradePanelOpen"},
                          {"r", "researchPanelOpen"}, {"m", "soundMuted"}};
    Advance(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.key);
        EXPECT_EQ(State()[c.flag], true);
        if (std::string(c.key) == "m") break;
        Key("back");  // closes it again through its own control
        Advance(1);
        EXPECT_EQ(State()[c.flag], false);
    }
}

TEST_F(KeyShortcutsSim, SellAndZoomKeysWorkTheirButtons) {
    Ok({{"cmd", "set"}, {"field", "tempPower"}, {"value", 40}});
    Key("s");
    EXPECT_EQ(State()["tempPower"], 0.0);
    Key("-");
    Advance(1);
    const double far = Ok({{"cmd", "camera"}})["size"].get<double>();
    Key("+");
    Advance(1);
    EXPECT_LT(Ok({{"cmd", "camera"}})["size"].get<double>(), far);
}

TEST_F(KeyShortcutsSim, AKeyWhoseButtonIsHiddenDoesNothing) {
    Advance(3);
    Key("u");  // the upgrades panel hides the bar: the research button is out of reach
    Advance(1);
    Key("r");
    EXPECT_EQ(State()["researchPanelOpen"], false);
    EXPECT_FALSE(Send(R"({"cmd":"key","key":"x"})")["ok"].get<bool>());
}

}  // namespace
