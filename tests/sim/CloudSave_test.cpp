// The cloud save panel waits for a quiet moment, and its button never stays shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sim/SimSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ui/CloudSavePanel.h"
#include "game/ui/GUI.h"

namespace {

// Runs a whole game session in process and works on it from two sides: JSON command lines advance
// frames and read what is shown, while the tests set flags and call methods on the live game
// objects directly. Each test gets a new session, already five frames in.
class CloudSaveSim : public ::testing::Test {
protected:
    void SetUp() override {
        app::GameOptions options;
        session = std::make_unique<app::SimSession>(options);
        std::string error;
        ASSERT_TRUE(session->Start(error)) << error;
        Frames(5);
    }
    void Frames(int n) { session->HandleLine(nlohmann::json{{"cmd", "frames"}, {"n", n}}.dump(), ++line); }
    // A reply without a "visible" field counts as hidden.
    bool Visible(const char* id) {
        const auto a = nlohmann::json::parse(session->HandleLine(nlohmann::json{{"cmd", "text"}, {"id", id}}.dump(), ++line));
        return a.value("visible", false);
    }

    std::unique_ptr<app::SimSession> session;
    int line = 0;
};

TEST_F(CloudSaveSim, TheButtonHidesItselfWheneverItIsShown) {
    game::CloudSaveButton* component = session->host().engine().FindObjectOfType<game::CloudSaveButton>();
    ASSERT_NE(component, nullptr);
    EXPECT_FALSE(component->gameObject().activeSelf());
    component->gameObject().SetActive(true);
    // No frame runs in between, so the button must switch itself off within the SetActive call.
    EXPECT_FALSE(component->gameObject().activeSelf());
}

TEST_F(CloudSaveSim, TheShowRoutineWaitsForTheOpenPanelAndThePromptsWaitForIt) {
    game::Voltmere::GUI& gui = *game::Voltmere::GUI::Instance.get();
    game::CloudSavePanel& panel = *game::CloudSavePanel::Instance.get();
    // Set before the routine starts, so that even its first look finds a panel open.
    gui.researchPanelOpen = true;
    panel.StartRoutine(panel.ShowCloudSavePanel());
    Frames(120);
    EXPECT_FALSE(gui.crossPromoOpen);
    EXPECT_FALSE(Visible("CloudSavePanel"));
    gui.researchPanelOpen = false;
    Frames(31);  // the next look comes at most half a second later
    EXPECT_TRUE(gui.crossPromoOpen);
    EXPECT_TRUE(Visible("CloudSavePanel"));
    // The research flag is down again, so the cloud panel alone must make this true.
    EXPECT_TRUE(gui.SomePanelOpen());
    panel.HideCloudSavePanel();
    // Checked without advancing a frame: hiding must clear the flag at once.
    EXPECT_FALSE(gui.crossPromoOpen);
    EXPECT_FALSE(gui.SomePanelOpen());
}

}  // namespace
