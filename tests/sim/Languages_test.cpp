// The language at start and the arrows, played through the sim: the device language, the
// stored choice, the command-line language, and the two arrow buttons of the more panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PlayerScreens.h"
#include "SimFixture.h"
#include "app/sim/SimSession.h"
#include "engine/localization/LanguageFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using simkit::Json;

// Each test starts its own session, because the device locale, the stored choice and the
// command-line language must be in place before the game picks its language. Shown and Stored then
// read the two results apart: the name on the screen and the code in the preferences.
class LanguagesSim : public simkit::SimFixture {
protected:
    // Left empty so that no session starts with the base fixture's options before a test has set
    // its own.
    void SetUp() override {}

    // A first start on a device with this locale.
    void StartOn(const std::string& locale, const std::string& language = {}) {
        app::GameOptions options = InMemory();
        options.deviceLocale = locale;
        options.language = language;
        StartSession(options);
        Ok(Json{{"cmd", "frames"}, {"n", 5}});
    }
    // A later start with `stored` as the player's choice (the device speaks German).
    void StartWithStored(const std::string& stored, const std::string& language = {}) {
        StartOn("de_DE.UTF-8", language);
        // The first start has already stored a language of its own, so the choice is overwritten
        // here and takes effect only with the restart below. The restart keeps the session's
        // options, so a language passed in holds for the second run too.
        session->host().prefs().SetString("default_language", stored);
        Ok(Json{{"cmd", "restart"}});
        Ok(Json{{"cmd", "frames"}, {"n", 5}});
    }
    std::string Shown() { return Ok(Json{{"cmd", "text"}, {"id", "LanguageNameText.text"}})["text"]; }
    std::optional<std::string> Stored() {
        const Json prefs = Ok(Json{{"cmd", "prefs"}});
        for (const Json& key : prefs["keys"]) {
            if (key["key"] == "default_language") return key["value"].get<std::string>();
        }
        // No entry at all is kept apart from an entry with an empty value.
        return std::nullopt;
    }
    // Every text drawn on the screen now, whether or not it has an id.
    std::vector<std::string> DrawnTexts() {
        std::vector<engine::UiDrawItem> items;
        engine().services().ui->CollectDrawList(items);
        std::vector<std::string> texts;
        for (const engine::UiDrawItem& item : items) {
            // The draw list mixes all kinds of graphics; the cast yields null for those that are
            // not texts and skips them.
            if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) texts.push_back(text->drawnText());
        }
        return texts;
    }
};

TEST_F(LanguagesSim, AFirstStartTakesTheDeviceLanguageIfSupportedElseEnglishAndStoresIt) {
    struct Case {
        const char* locale;
        const char* shown;
        const char* stored;
    };
    // The region decides only where it matters: fr_CA falls back to plain fr, while zh_HK gets the
    // traditional script and a bare zh the simplified one. An unsupported, "C" or empty locale
    // stores "en" as well as showing English.
    const Case cases[] = {
        {"de_DE.UTF-8", "Deutsch", "de"},      {"pt_BR.UTF-8", "Português (Brasil)", "pt-BR"},
        {"fr_CA.UTF-8", "Français", "fr"},     {"zh_TW.UTF-8", "繁體中文", "zh-TW"},
        {"zh_HK.UTF-8", "繁體中文", "zh-TW"},  {"zh", "简体中文", "zh-CN"},
        {"ar_EG.UTF-8", "العربية", "ar"},      {"sv_SE.UTF-8", "English", "en"},
        {"C", "English", "en"},                {"", "English", "en"},
    };
    for (const Case& c : cases) {
        // A new session for each case, since a language stored by the case before would win over
        // the next locale.
        StartOn(c.locale);
        EXPECT_EQ(Shown(), c.shown) << "locale \"" << c.locale << "\"";
        EXPECT_EQ(Stored().value_or("(none)"), c.stored) << "locale \"" << c.locale << "\"";
    }
}

TEST_F(LanguagesSim, AStoredChoiceWinsOverTheDeviceAndZhBecomesSimplifiedChinese) {
    struct Case {
        const char* stored;
        const char* shown;
        const char* storedAfter;
    };
    // The device speaks German throughout, so English for "xx" shows that an unsupported choice
    // does not fall back to the device. "zh-HK" is accepted as a device locale but not as a stored
    // code.
    const Case cases[] = {
        {"ja", "日本語", "ja"},
        {"zh", "简体中文", "zh-CN"},
        {"xx", "English", "xx"},     // not supported: English, and the choice stays for a later version
        {"zh-HK", "English", "zh-HK"},
    };
    for (const Case& c : cases) {
        StartWithStored(c.stored);
        EXPECT_EQ(Shown(), c.shown) << "stored \"" << c.stored << "\"";
        EXPECT_EQ(Stored().value_or("(none)"), c.storedAfter) << "stored \"" << c.stored << "\"";
    }
}

TEST_F(LanguagesSim, TheArrowsStepThroughTheLanguagesWrappingAtBothEndsAndStoreEachChoice) {
    StartWithStored("ko");  // the last language
    Ok(Json{{"cmd", "press"}, {"id", "GUI.MorePanel"}});
    Ok(Json{{"cmd", "frames"}, {"n", 30}});
    // From the last language the step wraps to the first, English; the two steps back then go to
    // "ko" and on to "ja".
    Ok(Json{{"cmd", "press"}, {"id", "StatsManager.NextLanguage"}});
    EXPECT_EQ(Shown(), "English");
    EXPECT_EQ(Stored(), "en");
    EXPECT_EQ(Ok(Json{{"cmd", "text"}, {"id", "FlagImageManager.image"}})["visible"], true);
    Ok(Json{{"cmd", "press"}, {"id", "StatsManager.PreviousLanguage"}});
    EXPECT_EQ(Shown(), "한국어");
    EXPECT_EQ(Stored(), "ko");
    Ok(Json{{"cmd", "press"}, {"id", "StatsManager.PreviousLanguage"}});
    EXPECT_EQ(Shown(), "日本語");
    // The device is German, so Japanese after this can come only from the stored choice.
    Ok(Json{{"cmd", "restart"}});
    Ok(Json{{"cmd", "frames"}, {"n", 5}});
    EXPECT_EQ(Shown(), "日本語") << "the choice lasts over a restart";
}

TEST_F(LanguagesSim, TheCommandLineLanguagePlaysOneRunAndLeavesTheChoiceAlone) {
    StartWithStored("de", "tr");
    EXPECT_EQ(Shown(), "Türkçe");
    EXPECT_EQ(Stored(), "de");

    app::GameOptions options = InMemory();
    options.language = "klingon";
    // Built directly rather than through the fixture, so that the test can read Start's result and
    // its error text.
    app::SimSession refused(options);
    std::string error;
    EXPECT_FALSE(refused.Start(error));
    // Only the head of the list is compared: languages added further on don't matter, but en, de
    // and fr must stay first and in this order.
    EXPECT_NE(error.find("--language \"klingon\" is not one of the game's languages (en, de, fr"), std::string::npos) << error;
}

TEST_F(LanguagesSim, NoScreenShowsAKeyEvenOpenedAtTheFirstFrameInAnyLanguage) {
    const std::string folder = std::string(VOLTMERE_ASSETS_DIR) + "/lang/";
    std::vector<engine::Language> languages;
    engine::LanguageTexts english;
    std::string error;
    ASSERT_TRUE(engine::ReadLanguageList(folder + "languages.json", languages, error)) << error;
    ASSERT_TRUE(engine::ReadLanguageTexts(folder + "en.json", english, error)) << error;
    const auto expectNoKey = [&](const std::string& where) {
        for (const std::string& text : DrawnTexts()) {
            // The search is for a key anywhere inside a text, so one embedded in a longer line is
            // caught too. A key must therefore never be a word that real text contains. One
            // failure is reported per text, for the first key found.
            const auto key = std::find_if(english.begin(), english.end(),
                                          [&](const auto& entry) { return text.find(entry.first) != std::string::npos; });
            if (key != english.end()) ADD_FAILURE() << where << " shows the key " << key->first << ": \"" << text << "\"";
        }
    };
    for (const engine::Language& language : languages) {
        for (const std::vector<const char*>& presses : kPlayerScreens) {
            app::GameOptions options = InMemory();
            options.language = language.code;
            // Each pair of language and screen gets a fresh game, so no panel stays open from the
            // pair before.
            StartSession(options);
            Ok(Json{{"cmd", "frames"}, {"n", 1}});  // the game scene is there, before its first frame
            std::string where = language.code + ", HUD";
            for (const char* id : presses) {
                Ok(Json{{"cmd", "press"}, {"id", id}});
                // A single frame per press, so the check sees the screen as it first appears, not
                // after it has settled.
                Ok(Json{{"cmd", "frames"}, {"n", 1}});
                where = language.code + ", " + id;
            }
            expectNoKey(where);
            // The second look catches texts that are filled in or changed only after the opening
            // frame.
            Ok(Json{{"cmd", "advance"}, {"seconds", 1}});
            expectNoKey(where + " a second later");
        }
    }
}

}  // namespace
