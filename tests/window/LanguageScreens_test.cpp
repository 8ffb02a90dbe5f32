// Every language's HUD, panels and offline panel drawn off screen in the 9:16 window. No text may
// overflow its box (after best fit) nor run into the rim of the face it is drawn on; a text that
// reads right to left starts from the right; no text may be missing from the language file or
// still be in English. Each screen is written to the temporary folder to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OffscreenWindow.h"
#include "PlayerScreens.h"
#include "app/sim/SimSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LanguageFile.h"
#include "engine/render/Screen.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextDirection.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "game/scene/TutorialManager.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Window.h"

namespace {

using Json = nlohmann::json;

const std::string kLang = std::string(VOLTMERE_ASSETS_DIR) + "/lang/";
// The rim of the buttons' and panels' faces: the outer 3 of their 64 design pixels, drawn at the
// face's shorter side (assets/sprites/button_*.svg, panel_*.svg).
constexpr float kRimShare = 3.0f / 64;

std::vector<std::string> LanguageCodes() {
    std::vector<engine::Language> languages;
    std::string error;
    EXPECT_TRUE(engine::ReadLanguageList(kLang + "languages.json", languages, error)) << error;
    std::vector<std::string> codes;
    for (const engine::Language& language : languages) codes.push_back(language.code);
    return codes;
}

// The words of four letters or more written in plain Latin letters only, in capitals ("PANELİ"
// is no such word, nor part of one).
std::set<std::string> LatinWords(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    bool plain = true;
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (c >= 0x80 || std::isalpha(c)) {
            plain = plain && c < 0x80;
            word += static_cast<char>(std::toupper(c));
            continue;
        }
        if (plain && word.size() >= 4) words.insert(word);
        word.clear();
        plain = true;
    }
    return words;
}

std::set<std::string> LanguageWords(const std::string& code) {
    engine::LanguageTexts texts;
    std::string error;
    EXPECT_TRUE(engine::ReadLanguageTexts(kLang + code + ".json", texts, error)) << error;
    std::set<std::string> words;
    for (const auto& entry : texts) words.merge(LatinWords(entry.second));
    return words;
}

// The words of the English texts that a language's own texts never use: on its screens they
// can only come from English.
std::set<std::string> EnglishOnlyWords(const std::string& code) {
    const std::set<std::string> own = LanguageWords(code);
    std::set<std::string> english;
    for (const std::string& word : LanguageWords("en")) {
        if (!own.count(word)) english.insert(word);
    }
    return english;
}

bool Inside(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f && a.y + a.h <= b.y + b.h + 0.5f;
}

SDL_FRect WindowBox(const engine::Rect& r, int height) { return {r.x, float(height) - (r.y + r.height), r.width, r.height}; }

class LanguageScreens : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string error;
        window_ = windowtest::OpenOffscreenWindow(error);
        if (!window_) GTEST_SKIP() << "no off-screen window: " << error;
        frontend_ = std::make_unique<sdl::Frontend>(*window_, VOLTMERE_ASSETS_DIR);
        ASSERT_TRUE(frontend_->Start(error)) << error;
        // On an English device, so that a text left in the device's language reads as English.
        app::GameOptions game;
        game.language = GetParam();
        game.deviceLocale = "en_GB.UTF-8";
        game.developer = false;
        session_ = std::make_unique<app::SimSession>(game);
        ASSERT_TRUE(session_->Start(error)) << error;
        englishOnly_ = EnglishOnlyWords(GetParam());
        std::filesystem::create_directories(pictures_);
    }
    void TearDown() override { session_.reset(); }

    engine::Engine& engine() { return session_->host().engine(); }
    Json Send(const Json& command) {
        const Json answer = Json::parse(session_->HandleLine(command.dump(), ++line_));
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    // Closes what is open as the back key does, one panel at a time.
    void CloseAll() {
        for (int i = 0; i < 4; ++i) {
            const Json state = Send({{"cmd", "state"}});
            if (!state.value("SomePanelOpen", false) && !state.value("morePanelOpen", false)) return;
            Send({{"cmd", "key"}, {"key", "back"}});
            Send({{"cmd", "advance"}, {"seconds", 0.6}});
        }
    }

    // Saves the screen last drawn and checks every text on it (and on the pages of its lists
    // waiting below the screen).
    void Look(const std::string& screen) {
        std::string error;
        EXPECT_TRUE(window_->SavePng(pictures_ / (GetParam() + "_" + screen + ".png"), error)) << error;
        const std::string where = GetParam() + ", " + screen + ": \"";
        for (const sdl::TextOverflow& o : frontend_->ui().overflows()) {
            ADD_FAILURE() << where << o.text << "\" does not fit " << o.box.w << "×" << o.box.h << " px even at " << o.px
                          << " px (asks for " << o.designPx << "): " << o.w << "×" << o.h;
        }
        const std::map<const engine::Graphic*, SDL_FRect> faces = Faces();
        for (const sdl::UiRenderer::DrawnText& d : frontend_->ui().drawnTexts()) {
            const std::string& text = d.text->drawnText();
            for (const std::string& word : LatinWords(text)) {
                EXPECT_FALSE(englishOnly_.count(word)) << where << text << "\" is still in English (" << word << ")";
            }
            ExpectStartsWhereItReads(d, where);
                if (const auto face = faces.find(FaceOf(*d.text)); face != faces.end() && Inside(d.box, face->second)) {
                ExpectClearOfRim(d, face->second, where);
            }
        }
    }
    // The stretched pictures drawn (the faces of buttons, cards and panels) and their boxes.
    std::map<const engine::Graphic*, SDL_FRect> Faces() {
        std::vector<engine::UiDrawItem> items;
        engine().services().ui->CollectDrawList(items);
        std::map<const engine::Graphic*, SDL_FRect> faces;
        for (const engine::UiDrawItem& item : items) {
            const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
            if (image && !image->sprite.empty() && !image->preserveAspect) {
                faces[image] = WindowBox(item.screenRect, engine().services().screen->height);
            }
        }
        return faces;
    }
    // The face a text is drawn on: the nearest stretched picture among its parents.
    static const engine::Image* FaceOf(const engine::Text& text) {
        for (const engine::Transform* t = text.gameObject().transform().parent(); t; t = t->parent()) {
            const auto* image = t->gameObject().GetComponent<engine::Image>();
            if (image && !image->sprite.empty()) return image->preserveAspect ? nullptr : image;
        }
        return nullptr;
    }
    static void ExpectClearOfRim(const sdl::UiRenderer::DrawnText& d, const SDL_FRect& face, const std::string& where) {
        const float rim = kRimShare * std::min(face.w, face.h);
        const SDL_FRect& b = d.ink;
        EXPECT_TRUE(Inside(b, {face.x + rim, face.y + rim, face.w - 2 * rim, face.h - 2 * rim}))
            << where << d.text->drawnText() << "\" (" << b.x << ", " << b.y << ", " << b.w << "×" << b.h
            << ") runs into the rim of its face (" << face.x << ", " << face.y << ", " << face.w << "×" << face.h << ")";
    }
    // Left and right alignment keep a text to the side where its lines start and end: for a text
    // that reads right to left, the right and the left.
    static void ExpectStartsWhereItReads(const sdl::UiRenderer::DrawnText& d, const std::string& where) {
        const int column = static_cast<int>(d.text->alignment) % 3;
        if (column == 1 || !engine::ReadsRightToLeft(d.text->drawnText())) return;
        const bool startsRight = column == 0;
        const float gap = startsRight ? d.box.x + d.box.w - (d.block.x + d.block.w) : d.block.x - d.box.x;
        EXPECT_LT(std::abs(gap), 1.0f) << where << d.text->drawnText() << "\" reads right to left but keeps to the "
                                       << (startsRight ? "left" : "right") << " of its box";
    }
    // The mark of saves that fail and each message about saving, which a player meets only when
    // the disk fills or a journal is lost: shown here as the game shows them.
    void LookAtSaveWarnings() {
        engine::GameObject* mark = engine().services().ui->ids().Find("SaveWarning.SaveNow");
        game::Voltmere::GUI* gui = game::Voltmere::GUI::Instance.get();
        ASSERT_TRUE(mark && gui);
        mark->SetActive(true);
        const std::vector<std::string> panels = {game::LocalizedUpper(engine(), "STRING_PANEL_MORE"),
                                                 game::LocalizedUpper(engine(), "STRING_PANEL_SETTINGS")};
        for (const char* key : {"STRING_MESSAGES_SAVE_FAILED", "STRING_MESSAGES_SAVED_AGAIN",
                                "STRING_MESSAGES_LEAVE_UNSAVED", "STRING_MESSAGES_SAVES_LOST"}) {
            gui->StartRoutine(gui->ShowMessage(game::Filled(game::LocalizedUpper(engine(), key), panels)));
            Send({{"cmd", "advance"}, {"seconds", 0.1}});
            Look(key);
        }
        mark->SetActive(false);
    }

    // The guide's second chapter, each of its texts as the guide says it, with the OK button.
    void LookAtTheGuidesSecondChapter() {
        game::TutorialManager* guide = game::TutorialManager::Instance.get();
        ASSERT_NE(guide, nullptr);
        guide->StopAllRoutines();  // the first chapter's introduction would say its own text again
        for (const char* key : {"TUTORIAL_9", "TUTORIAL_10", "TUTORIAL_11", "TUTORIAL_12", "TUTORIAL_13", "TUTORIAL_14"}) {
            guide->ShowPanel(false, {}, key, true, false);
            Send({{"cmd", "frames"}, {"n", 1}});
            Look(key);
        }
        guide->HidePanel();
    }

    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<sdl::Frontend> frontend_;
    std::unique_ptr<app::SimSession> session_;
    std::set<std::string> englishOnly_;
    const std::filesystem::path pictures_ = std::filesystem::temp_directory_path() / "voltmere_language_screens";
    int line_ = 0;
};

TEST_P(LanguageScreens, EveryTextFitsReadsAndIsInTheLanguage) {
    engine::LogCapture log;
    // Back after two minutes away from a game played for a minute, while no advertisement can
    // double the income.
    Send({{"cmd", "ads"}, {"fill", false}});
    Send({{"cmd", "advance"}, {"seconds", 61}});
    Send({{"cmd", "pause"}});
    Send({{"cmd", "clock"}, {"advance", 120}});
    Send({{"cmd", "resume"}});
    frontend_->Attach(engine());
    Send({{"cmd", "advance"}, {"seconds", 0.6}});
    ASSERT_TRUE(Send({{"cmd", "text"}, {"id", "GUI.LoadingText"}})["visible"].get<bool>());
    Look("Offline");
    CloseAll();
    for (const std::vector<const char*>& presses : kPlayerScreens) {
        std::string screen = "HUD";
        for (const char* id : presses) {
            Send({{"cmd", "press"}, {"id", id}});
            Send({{"cmd", "advance"}, {"seconds", 0.6}});
            screen = id;
        }
        Look(screen);
        CloseAll();
    }
    LookAtSaveWarnings();
    LookAtTheGuidesSecondChapter();
    EXPECT_EQ(log.Joined().find("no text for"), std::string::npos) << GetParam() << ": " << log.Joined();
    std::printf("language screens: %s\n", pictures_.c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreens, ::testing::ValuesIn(LanguageCodes()),
                         [](const ::testing::TestParamInfo<std::string>& language) {
                             std::string name = language.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
