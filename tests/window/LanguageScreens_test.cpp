// Every language's HUD and panels drawn off screen in the 9:16 window: no text may overflow
// its box (after best fit), and no text may be missing from the language file. Each screen is
// written to the temporary folder to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LanguageFile.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Window.h"

namespace {

using Json = nlohmann::json;

// What a player opens, one screen after another: the presses that lead to it.
const std::vector<std::vector<const char*>> kScreens = {
    {},
    {"GUI.BuildMode"},
    {"GUI.UpgradePanel"},
    {"GUI.ResearchPanel"},
    {"GUI.HelpPanel"},
    {"GUI.StatsPanel"},
    {"GUI.MorePanel"},
    {"GUI.MorePanel", "SettingsPanel.ShowPanel"},
    {"GUI.MorePanel", "GUI.ContactButton"},
    {"GUI.MorePanel", "GUI.PrestigePanelShow"},
};

class LanguageScreens : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        std::string error;
        sdl::WindowOptions options;
        options.size = {540, 960};
        window_ = sdl::Window::Open(options, error);
        if (!window_) GTEST_SKIP() << "no off-screen window: " << error;
        frontend_ = std::make_unique<sdl::Frontend>(*window_, VOLTMERE_ASSETS_DIR);
        ASSERT_TRUE(frontend_->Start(error)) << error;
    }

    Json Send(app::SimSession& session, const Json& command) {
        const Json answer = Json::parse(session.HandleLine(command.dump(), ++line_));
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    // Closes what is open as the back key does, one panel at a time.
    void CloseAll(app::SimSession& session) {
        for (int i = 0; i < 4; ++i) {
            const Json state = Send(session, {{"cmd", "state"}});
            if (!state.value("SomePanelOpen", false) && !state.value("morePanelOpen", false)) return;
            Send(session, {{"cmd", "key"}, {"key", "back"}});
            Send(session, {{"cmd", "advance"}, {"seconds", 0.6}});
        }
    }

    // Draws the screen and fails on every text that does not fit.
    void CheckScreen(const std::filesystem::path& picture, const std::string& screen) {
        std::string error;
        EXPECT_TRUE(window_->SavePng(picture, error)) << error;
        for (const sdl::TextOverflow& o : frontend_->ui().overflows()) {
            ADD_FAILURE() << screen << ": \"" << o.text << "\" does not fit " << o.box.w << "×" << o.box.h
                          << " px even at " << o.px << " px (asks for " << o.designPx << "): " << o.w << "×" << o.h;
        }
    }
    // The mark of saves that fail and each message about saving, which a player meets only when
    // the disk fills or a journal is lost: shown here as the game shows them.
    void CheckSaveWarnings(app::SimSession& session, const std::string& code, const std::filesystem::path& pictures) {
        engine::Engine& engine = session.host().engine();
        engine::GameObject* mark = engine.services().ui->ids().Find("SaveWarning.SaveNow");
        game::Voltmere::GUI* gui = game::Voltmere::GUI::Instance.get();
        ASSERT_TRUE(mark && gui);
        mark->SetActive(true);
        const std::vector<std::string> panels = {game::LocalizedUpper(engine, "STRING_PANEL_MORE"),
                                                 game::LocalizedUpper(engine, "STRING_PANEL_SETTINGS")};
        for (const char* key : {"STRING_MESSAGES_SAVE_FAILED", "STRING_MESSAGES_SAVED_AGAIN",
                                "STRING_MESSAGES_LEAVE_UNSAVED", "STRING_MESSAGES_SAVES_LOST"}) {
            gui->StartRoutine(gui->ShowMessage(game::Filled(game::LocalizedUpper(engine, key), panels)));
            Send(session, {{"cmd", "advance"}, {"seconds", 0.1}});
            CheckScreen(pictures / (code + "_" + key + ".png"), code + ", " + key);
        }
        mark->SetActive(false);
    }

    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<sdl::Frontend> frontend_;
    int line_ = 0;
};

TEST_F(LanguageScreens, EveryTextFitsItsBoxInEveryLanguage) {
    std::vector<engine::Language> languages;
    std::string error;
    ASSERT_TRUE(engine::ReadLanguageList(std::string(VOLTMERE_ASSETS_DIR) + "/lang/languages.json", languages, error)) << error;
    const std::filesystem::path pictures = std::filesystem::temp_directory_path() / "voltmere_language_screens";
    std::filesystem::create_directories(pictures);
    for (const engine::Language& language : languages) {
        engine::LogCapture log;
        app::GameOptions options;
        options.language = language.code;
        options.developer = false;
        app::SimSession session(options);
        ASSERT_TRUE(session.Start(error)) << error;
        frontend_->Attach(session.host().engine());
        Send(session, {{"cmd", "advance"}, {"seconds", 1}});
        for (const std::vector<const char*>& presses : kScreens) {
            std::string screen = "HUD";
            for (const char* id : presses) {
                Send(session, {{"cmd", "press"}, {"id", id}});
                Send(session, {{"cmd", "advance"}, {"seconds", 0.6}});
                screen = id;
            }
            CheckScreen(pictures / (language.code + "_" + screen + ".png"), language.code + ", " + screen);
            CloseAll(session);
        }
        CheckSaveWarnings(session, language.code, pictures);
        EXPECT_EQ(log.Joined().find("no text for"), std::string::npos) << language.code << ": " << log.Joined();
    }
    std::printf("language screens: %s\n", pictures.c_str());
}

}  // namespace
