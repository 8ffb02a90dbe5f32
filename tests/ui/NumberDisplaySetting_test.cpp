// The number display preference as the scene reads it: scientific only for a stored 1, an
// unknown value shown as suffixes and left in the store until the player switches.
#include "game/ui/NumberDisplaySetting.h"

#include <gtest/gtest.h>

#include "game/persistence/PrefKeys.h"
#include "game/ui/IntegerSystem.h"
#include "tests/ui/HudFixture.h"

namespace game {
namespace {

using persistence::keys::kNumberDisplay;

class NumberDisplayTest : public HudFixture {
protected:
    void Start(int stored) {
        prefs.SetInt(kNumberDisplay, stored);
        Build();
        Frames(1);
        setting = engine.FindObjectOfType<NumberDisplaySetting>();
        ASSERT_NE(setting, nullptr);
    }
    NumberDisplaySetting* setting = nullptr;
};

TEST_F(NumberDisplayTest, AStoredOneShowsScientificNotationFromTheFirstFrame) {
    Start(1);
    EXPECT_EQ(TextOf("NumberDisplaySetting.sampleText"), "1.23e6");
    EXPECT_TRUE(Find("NumberDisplaySetting.checkmark")->activeSelf());
    setting->SwitchNumberDisplay();
    EXPECT_EQ(IntegerSystem(1234, true), "1.23k");
    EXPECT_EQ(prefs.GetInt(kNumberDisplay), 0);
    EXPECT_FALSE(Find("NumberDisplaySetting.checkmark")->activeSelf());
}

TEST_F(NumberDisplayTest, AnUnknownValueShowsSuffixesAndStaysUntilTheSwitch) {
    Start(7);
    EXPECT_EQ(IntegerSystem(1234, true), "1.23k");
    EXPECT_EQ(prefs.GetInt(kNumberDisplay), 7);
    setting->SwitchNumberDisplay();
    EXPECT_EQ(IntegerSystem(1234, true), "1.23e3");
    EXPECT_EQ(prefs.GetInt(kNumberDisplay), 1);
}

}  // namespace
}  // namespace game
