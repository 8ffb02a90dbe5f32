// The font switch: the language's font and the same look from its list; the standard font put
// back only when another was on.
#include "game/ui/ChangeFont.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/ui/FontsAssets.h"

namespace game {
namespace {

// Checks which font and material names a text gets for a language code, in a bare engine without a
// HUD. Label makes a text with a given starting material and records its ChangeFont; each test
// also creates a FontsAssets object and runs one frame before the first switch. SwitchTo then
// writes the static language code and calls every recorded component. Because that code is static,
// TearDown resets it between tests.
class ChangeFontTest : public ::testing::Test {
protected:
    engine::Text& Label(const char* material) {
        engine::GameObject& object = engine.CreateObject("Label");
        auto* text = object.AddComponent<engine::Text>();
        text->material = material;
        fonts.push_back(object.AddComponent<ChangeFont>());
        return *text;
    }
    void SwitchTo(const char* code) {
        StatsManager::languageCode = code;
        for (ChangeFont* font : fonts) font->Instance_OnChangeLanguage(store);
    }
    void TearDown() override { engine::ResetStatics(); }

    engine::Engine engine;
    // Not opened by these tests: it only fills the handler's parameter, while the language comes
    // from StatsManager::languageCode.
    engine::LocalizationStore store{"no-such-folder"};
    std::vector<ChangeFont*> fonts;
};

TEST_F(ChangeFontTest, TheLanguageSetsItsFontAndTheStandardFontComesBackOnlyWhenAnotherWasOn) {
    engine.CreateObject("Fonts").AddComponent<FontsAssets>();
    engine::Text& text = Label("");
    engine.RunFrame();
    SwitchTo("ru");
    EXPECT_EQ(text.font, "Cyrillic");
    EXPECT_EQ(text.material, "Cyrillic Shadowed");
    SwitchTo("de");
    EXPECT_EQ(text.font, "Standard");
    EXPECT_EQ(text.material, "Standard Shadowed");
    // The suffix acts as a marker: a switch that assigned the material again would wipe it.
    text.material = "Standard Shadowed (Instance)";
    SwitchTo("fr");
    EXPECT_EQ(text.material, "Standard Shadowed (Instance)") << "German to French leaves the text alone";
    SwitchTo("ko");
    EXPECT_EQ(text.font, "Korean");
}

TEST_F(ChangeFontTest, ATextKeepsItsLookAcrossFontsWhateverMarksItsMaterialNameCarries) {
    engine.CreateObject("Fonts").AddComponent<FontsAssets>();
    // The marks after the look's name do not count in the match, so this is still the Plain look,
    // index 1 in the list.
    engine::Text& plain = Label("Standard Plain (Instance) [2]");
    engine::Text& unknown = Label("Glow");
    engine.RunFrame();
    SwitchTo("zh-TW");
    EXPECT_EQ(plain.font, "Chinese");
    EXPECT_EQ(plain.material, "Chinese Plain");
    EXPECT_EQ(unknown.material, "Chinese Shadowed") << "a look not among the standard ones keeps the first";
    EXPECT_EQ(fonts.front()->currentMaterial, 1);
}

}  // namespace
}  // namespace game
