// The Arabic-digits setting: shown only in Arabic, its check mark as stored, each click stored and
// Arabic reloaded.
#include "game/ui/HinduNumeralsButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Image.h"
#include "os/TestSupport.h"
#include "tests/ui/HudFixture.h"

namespace game {
namespace {

// Tests the setting inside a built HUD, with a store that reads English and Arabic from a
// temporary folder; empty text files are enough, as only the language code matters. The
// constructor opens the store in English and registers it before Start stores the preference,
// builds the HUD and finds the component. Start then adds a listener that counts the language
// loads that follow.
class HinduNumeralsTest : public HudFixture {
protected:
    HinduNumeralsTest() {
        testsupport::WriteFile(folder / "languages.json", R"([{"code":"en"},{"code":"ar"}])");
        testsupport::WriteFile(folder / "en.json", R"({})");
        testsupport::WriteFile(folder / "ar.json", R"({})");
        std::string error;
        EXPECT_TRUE(store.Open(error)) << error;
        EXPECT_TRUE(store.ChangeLanguage("en"));
        engine.services().localization = &store;
    }
    void Start(int stored) {
        prefs.SetInt("hindu_numerals", stored);
        Build();
        Frames(1);
        setting = engine.FindObjectOfType<HinduNumeralsButton>();
        ASSERT_NE(setting, nullptr);
        // Added after the HUD is built, so that loads during set-up are not counted.
        reloads = store.AddListener([this](engine::LocalizationStore&) { ++reloadCount; });
    }
    bool Checked() { return setting->checkImage->enabled(); }
    // The button's own object, whether or not the more panel around it is open.
    bool ButtonShown() { return Find("HinduNumeralsButton.hinduButton")->activeSelf(); }

    // Must stay ahead of the store, which is initialised from its path.
    testsupport::TempFolder folder;
    engine::LocalizationStore store{folder.Path()};
    HinduNumeralsButton* setting = nullptr;
    engine::LanguageListener reloads;
    int reloadCount = 0;
};

TEST_F(HinduNumeralsTest, HiddenUntilArabicThenShownWithTheStoredCheck) {
    Start(1);
    EXPECT_FALSE(ButtonShown());
    // The label is Arabic even in English, and the language files here are empty, so it does not
    // come from them.
    EXPECT_EQ(TextOf("HinduNumeralsButton.text"), "أرقام هندية");
    ASSERT_TRUE(store.ChangeLanguage("ar"));
    EXPECT_TRUE(ButtonShown());
    EXPECT_TRUE(Checked());
    ASSERT_TRUE(store.ChangeLanguage("en"));
    EXPECT_FALSE(ButtonShown());
}

TEST_F(HinduNumeralsTest, TwoClicksRestoreTheStoredValueAndReloadArabicTwice) {
    Start(0);
    ASSERT_TRUE(store.ChangeLanguage("ar"));
    // Drops the load caused by the switch itself, leaving one for each click.
    reloadCount = 0;
    EXPECT_FALSE(Checked());
    setting->HinduButtonClick();
    EXPECT_EQ(prefs.GetInt("hindu_numerals"), 1);
    EXPECT_TRUE(Checked());
    setting->HinduButtonClick();
    EXPECT_EQ(prefs.GetInt("hindu_numerals"), 0);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(reloadCount, 2);
    EXPECT_EQ(store.CurrentLanguageCode(), "ar");
}

TEST_F(HinduNumeralsTest, CheckFollowsTheSettingWhenArabicCannotBeLoaded) {
    Start(0);
    // With its file gone Arabic cannot load, so the click stores the value and sets the check
    // while the language stays as it was.
    std::filesystem::remove(folder / "ar.json");
    setting->HinduButtonClick();
    EXPECT_EQ(prefs.GetInt("hindu_numerals"), 1);
    EXPECT_TRUE(Checked());
    EXPECT_FALSE(ButtonShown());  // still English
}

}  // namespace
}  // namespace game
