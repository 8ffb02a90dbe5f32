// The localization store: languages in list order, device language, change notification,
// missing keys and broken language files.
#include "engine/localization/LocalizationStore.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "os/TestSupport.h"

namespace {

using engine::LocalizationStore;
using engine::LogCapture;
using testsupport::ScopedEnv;
using testsupport::TempFolder;
using testsupport::WriteFile;

// Opens a LocalizationStore on files written to a temporary folder, changes languages and checks
// texts, listeners, log lines and locale matching. Open reads only the list; ChangeLanguage loads
// the texts and tells the listeners if that worked. The folder is declared before the store, so it
// exists when the store takes its path and goes away after it. Of the listed languages only "en"
// and "de" get a text file here, and a test that needs another writes it first.
struct Localization : ::testing::Test {
    Localization() {
        // Tests rely on the shape of this list: "zh-CN" has no name, "zh" appears with two regions
        // and "pt" with one, and "ru" has no text file. Changing an entry changes what they prove.
        WriteFile(folder / "languages.json",
                  R"([{"code":"de","name":"Deutsch"},{"code":"en","name":"English"},)"
                  R"({"code":"pt-BR","name":"Português"},{"code":"zh-CN"},{"code":"zh-TW"},{"code":"ru"}])");
        WriteFile(folder / "en.json", R"({"HELLO":"Hello","BYE":"Bye"})");
        WriteFile(folder / "de.json", R"({"HELLO":"Hallo"})");
        std::string error;
        EXPECT_TRUE(store.Open(error)) << error;
    }
    TempFolder folder;
    LocalizationStore store{folder.Path()};
};

TEST_F(Localization, ListsLanguagesInFileOrder) {
    std::vector<std::string> codes;
    for (const auto& language : store.SupportedLanguages()) codes.push_back(language.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"de", "en", "pt-BR", "zh-CN", "zh-TW", "ru"}));
    EXPECT_EQ(store.SupportedLanguages()[0].name, "Deutsch");
    EXPECT_EQ(store.SupportedLanguages()[3].name, "zh-CN") << "a language without a name shows its code";
    // The fallback does not follow list order: "de" comes first, yet "en" is chosen.
    EXPECT_EQ(store.FallbackLanguage(), "en");
    EXPECT_EQ(store.CurrentLanguage(), nullptr) << "nothing is loaded before the first change";
}

TEST_F(Localization, ChangeLoadsTextsThenTellsListenersInRegistrationOrder) {
    std::vector<std::string> heard;
    // The returned handle keeps the listener registered, so it has to be stored. Reading a text
    // inside the callback proves that the new texts are in place before anyone is told.
    auto first = store.AddListener([&](LocalizationStore& s) { heard.push_back("first:" + s.GetText("HELLO")); });
    auto second = store.AddListener([&](LocalizationStore& s) { heard.push_back("second:" + s.CurrentLanguageCode()); });
    ASSERT_TRUE(store.ChangeLanguage("de"));
    ASSERT_TRUE(store.ChangeLanguage("de"));  // choosing it again reloads and tells again
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Hallo", "second:de", "first:Hallo", "second:de"}));
    EXPECT_EQ(store.CurrentLanguage()->name, "Deutsch");
}

TEST_F(Localization, ARemovedOrDestroyedListenerIsNeverCalled) {
    // The listeners add 1, 100 and 1000, so a wrong total shows which of them was called.
    int calls = 0;
    auto kept = store.AddListener([&](LocalizationStore&) { ++calls; });
    {
        auto destroyed = store.AddListener([&](LocalizationStore&) { calls += 100; });
    }
    auto removed = store.AddListener([&](LocalizationStore&) { calls += 1000; });
    removed.Reset();
    EXPECT_FALSE(removed.Registered());
    EXPECT_TRUE(kept.Registered());
    ASSERT_TRUE(store.ChangeLanguage("en"));
    EXPECT_EQ(calls, 1);
}

TEST_F(Localization, AListenerCanRemoveALaterOneOrAddOneWhileBeingTold) {
    std::vector<std::string> heard;
    // Both handles are declared before the listener that captures them by reference, so they are
    // still alive whenever it runs.
    engine::LanguageListener later;
    engine::LanguageListener added;
    auto remover = store.AddListener([&](LocalizationStore& s) {
        heard.push_back("remover");
        // The later listener loses its turn in the round already under way, and the one added
        // below waits for the next round. So the first change is heard by "remover" alone.
        later.Reset();
        added = s.AddListener([&](LocalizationStore&) { heard.push_back("added"); });
    });
    later = store.AddListener([&](LocalizationStore&) { heard.push_back("later"); });
    ASSERT_TRUE(store.ChangeLanguage("en"));
    EXPECT_EQ(heard, (std::vector<std::string>{"remover"}));
    // Without this the second change would run the callback again and replace the handle in added.
    // The list is not cleared, so its "remover" entry is still the one from the first change.
    remover.Reset();
    ASSERT_TRUE(store.ChangeLanguage("en"));
    EXPECT_EQ(heard, (std::vector<std::string>{"remover", "added"}));
}

TEST_F(Localization, AHandleMayOutliveItsStore) {
    engine::LanguageListener handle;
    {
        LocalizationStore shortLived(folder.Path());
        handle = shortLived.AddListener([](LocalizationStore&) {});
        EXPECT_TRUE(handle.Registered());
    }
    // The store is gone by now. The handle has to know that without reaching into it, and a Reset
    // must still be allowed.
    EXPECT_FALSE(handle.Registered());
    handle.Reset();
}

TEST_F(Localization, AMissingKeyShowsTheKeyAndIsLoggedOncePerLanguage) {
    ASSERT_TRUE(store.ChangeLanguage("de"));
    LogCapture log;
    // The key has a text in "en", the fallback language, but not in "de". The fallback's text is
    // not borrowed: the key itself comes back.
    EXPECT_EQ(store.GetText("BYE"), "BYE");
    EXPECT_EQ(store.GetText("BYE"), "BYE");
    EXPECT_FALSE(store.HasText("BYE"));
    EXPECT_EQ(log.Count("\"BYE\""), 1) << log.Joined();
    ASSERT_TRUE(store.ChangeLanguage("en"));
    EXPECT_EQ(store.GetText("BYE"), "Bye");
    // Loading "de" again starts a new record of reported keys, so the next lookup logs a second
    // line. The capture has run since the first one, hence the count of 2.
    ASSERT_TRUE(store.ChangeLanguage("de"));
    store.GetText("BYE");
    EXPECT_EQ(log.Count("\"BYE\""), 2) << log.Joined();
}

// A language that cannot be loaded leaves the previous one working, listeners untold, and
// a log line naming the file.
struct BadLanguage {
    // Becomes part of the test's name through the generator below, so it must be unique and hold
    // only letters, digits and underscores.
    const char* what;
    const char* code;
    const char* fileText;  // null: no file
    // A piece of the expected log line, not the whole of it.
    const char* expected;
};

// Localization brings the prepared folder and the opened store, and WithParamInterface adds
// GetParam, so each bad language starts from a fresh fixture.
class LanguageRefused : public Localization, public ::testing::WithParamInterface<BadLanguage> {};

TEST_P(LanguageRefused, KeepsThePreviousLanguage) {
    const BadLanguage& bad = GetParam();
    // A null text leaves the file out on purpose. The "fr" case does get a sound file, which shows
    // that a language outside the list is refused even when its texts exist.
    if (bad.fileText) WriteFile(folder / (std::string(bad.code) + ".json"), bad.fileText);
    ASSERT_TRUE(store.ChangeLanguage("en"));
    int calls = 0;
    auto listener = store.AddListener([&](LocalizationStore&) { ++calls; });
    // Capturing starts after the good change, so the single line expected below can only come from
    // the refusal.
    LogCapture log;
    EXPECT_FALSE(store.ChangeLanguage(bad.code));
    EXPECT_EQ(store.CurrentLanguageCode(), "en");
    EXPECT_EQ(store.GetText("HELLO"), "Hello");
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_NE(log.Lines()[0].message.find(bad.expected), std::string::npos) << log.Joined();
}

INSTANTIATE_TEST_SUITE_P(
    Localization, LanguageRefused,
    ::testing::Values(BadLanguage{"not_listed", "fr", R"({"HELLO":"Bonjour"})", "\"fr\" is not listed"},
                      BadLanguage{"no_file", "ru", nullptr, "ru.json: no such file"},
                      BadLanguage{"bad_json", "ru", "{\n  \"HELLO\": \"Привет\",\n}", "ru.json: not valid JSON"},
                      BadLanguage{"not_an_object", "ru", R"(["HELLO"])", "ru.json: expected an object"},
                      BadLanguage{"not_a_string", "ru", R"({"HELLO":{"text":"x"}})", "ru.json: the text of \"HELLO\""}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(Localization, ABrokenFileNamesTheLineAndColumn) {
    WriteFile(folder / "ru.json", "{\n  \"HELLO\": \"Привет\",\n}");
    LogCapture log;
    EXPECT_FALSE(store.ChangeLanguage("ru"));
    EXPECT_EQ(log.Count("line 3, column 1"), 1) << log.Joined();
}

TEST(LocalizationList, ABrokenListIsRefusedWithTheFileNamed) {
    // Each pair is the text of the list and a piece of the error it must cause. Entries are
    // counted from 1 in messages, and a code may hold only letters, digits and dashes because it
    // also becomes the name of a file.
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "non-empty list"},
        {R"([{"code":"en"},{"code":"en"}])", "used once"},
        {R"([{"code":"../secret"}])", "letters, digits and dashes"},
        {R"([{"name":"English"}])", "entry 1"},
        {"[", "not valid JSON"},
    };
    for (const auto& [text, expected] : cases) {
        TempFolder folder;
        WriteFile(folder / "languages.json", text);
        LocalizationStore store(folder.Path());
        std::string error;
        EXPECT_FALSE(store.Open(error)) << text;
        EXPECT_NE(error.find("languages.json"), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " → " << error;
    }
}

TEST_F(Localization, MatchesDeviceLocales) {
    // In these cases whatever follows a dot or an at sign is ignored, an underscore matches a dash
    // and case does not matter. Language and region together match first. Otherwise the language
    // alone is enough if one listed entry has it: "pt_PT" gives "pt-BR", but "zh_HK" gives nothing
    // because "zh-CN" and "zh-TW" fit equally well. An empty expectation stands for no match.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-BR"}, {"pt_PT.UTF-8", "pt-BR"}, {"pt", "pt-BR"},     {"de_AT.UTF-8@euro", "de"},
        {"DE_de", "de"},          {"zh_TW.UTF-8", "zh-TW"}, {"zh_CN", "zh-CN"},  {"zh", ""},      {"zh_HK.UTF-8", ""},
        {"en_US.UTF-8", "en"},    {"ru_RU.KOI8-R", "ru"},   {"fr_FR.UTF-8", ""}, {"C", ""},
        {"C.UTF-8", ""},          {"POSIX", ""},            {"", ""},            {"_US", ""},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(store.MatchLocale(locale).value_or(""), expected) << "locale \"" << locale << "\"";
    }
}

TEST_F(Localization, DeviceLanguageTakesLcAllThenLcMessagesThenLang) {
    // The three variables name three different languages, so the result tells which one was read.
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "ru_RU.UTF-8");
    ScopedEnv lang("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(store.DeviceLanguage().value_or(""), "de");
    {
        ScopedEnv emptyAll("LC_ALL", "");  // empty counts as unset
        EXPECT_EQ(store.DeviceLanguage().value_or(""), "ru");
        // With LC_ALL empty and LC_MESSAGES out of the way, LANG decides.
        ScopedEnv noMessages("LC_MESSAGES", nullptr);
        EXPECT_EQ(store.DeviceLanguage().value_or(""), "zh-TW");
        ScopedEnv unsupported("LANG", "fr_FR.UTF-8");
        // French is not in the list, so there is no device language at all; the fallback "en" is
        // not put in its place.
        EXPECT_FALSE(store.DeviceLanguage().has_value());
    }
}

TEST(LocalizationAssets, EveryShippedLanguageFileIsSound) {
    // Works on the real assets folder instead of the fixture's files, so a mistake in a shipped
    // language file fails here.
    LocalizationStore store(std::filesystem::path(VOLTMERE_ASSETS_DIR) / "lang");
    std::string error;
    ASSERT_TRUE(store.Open(error)) << error;
    EXPECT_EQ(store.SupportedLanguages().front().code, "en");
    EXPECT_EQ(store.FallbackLanguage(), "en");
    LogCapture log;
    // The captured log is printed on failure because ChangeLanguage gives its reason there, not
    // through an error string as Open does.
    ASSERT_TRUE(store.ChangeLanguage("en")) << log.Joined();
    EXPECT_TRUE(store.HasText("STRING_MESSAGES_NOTENOUGHMONEY"));
    for (const auto& language : store.SupportedLanguages()) {
        const auto file = std::filesystem::path(VOLTMERE_ASSETS_DIR) / "lang" / (language.code + ".json");
        if (!std::filesystem::exists(file)) continue;  // a language whose texts are not written yet
        engine::LanguageTexts texts;
        // Each file is read directly, without changing the store's language. EXPECT lets the loop
        // go on after a failure, so one run reports every broken file.
        EXPECT_TRUE(engine::ReadLanguageTexts(file, texts, error)) << error;
    }
}

}  // namespace
