// Phones with a notch and a gesture bar, upright and on their side, through the sim as a test
// sets the screen up: every
// control and text a player meets at rest, in the tutorial's first step and in the panels opened
// from the HUD lies inside the safe area, and every button takes a finger (44 × 44 points).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnlockFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/WorldPinned.h"

namespace {

using Json = nlohmann::json;

struct Phone {
    int w, h;
    int top, bottom, left = 0;
};

class SafeAreaSim : public simkit::UnlockSim, public ::testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        UnlockSim::SetUp();
        const Phone p = GetParam();
        const Json screen =
            Ok({{"cmd", "screen"}, {"size", {p.w, p.h}}, {"top", p.top}, {"bottom", p.bottom}, {"left", p.left}});
        safe_ = screen["safe"];
        EXPECT_EQ(safe_, Json({p.left, p.bottom, p.w - p.left, p.h - p.top - p.bottom})) << screen.dump();
        Frames(30);
    }

    // Every control and text shown on the screen: inside the safe area; a button, a finger wide.
    void ExpectThumbSized(const std::string& where) {
        const float x0 = safe_[0].get<float>(), y0 = safe_[1].get<float>();
        const float x1 = x0 + safe_[2].get<float>(), y1 = y0 + safe_[3].get<float>();
        int buttons = 0;
        const Json shown = Ok({{"cmd", "ui"}});
        for (const Json& e : shown["controls"]) {
            if (!e["onScreen"].get<bool>()) continue;
            const Json& r = e["rect"];
            const float rx = r[0].get<float>(), ry = r[1].get<float>(), rw = r[2].get<float>(), rh = r[3].get<float>();
            if (rw <= 0 || rh <= 0) continue;
            const std::string id = e["id"].get<std::string>();
            if (PinnedToTheMap(id)) continue;  // it moves with the map, which lies under the whole screen
            EXPECT_TRUE(rx >= x0 - 0.5f && ry >= y0 - 0.5f && rx + rw <= x1 + 0.5f && ry + rh <= y1 + 0.5f)
                << where << ": " << id << " at " << r.dump() << " leaves the safe area " << safe_.dump();
            if (e["kind"] != "button") continue;
            ++buttons;
            const Json& t = e["touch"];
            EXPECT_GE(t[2].get<float>(), engine::UiSystem::kMinTouchPoints - 0.01f) << where << ": " << id << " " << t.dump();
            EXPECT_GE(t[3].get<float>(), engine::UiSystem::kMinTouchPoints - 0.01f) << where << ": " << id << " " << t.dump();
        }
        EXPECT_GT(buttons, 3) << where;
    }

    bool PinnedToTheMap(const std::string& id) {
        const engine::GameObject* g = engine().services().ui->ids().Find(id);
        return g && game::WorldPinned::MovesWithTheMap(*g);
    }

    Json safe_;
};

TEST_P(SafeAreaSim, EveryControlLiesInTheSafeAreaAndTakesAFinger) {
    Ok({{"cmd", "advance"}, {"seconds", 1.1}});  // the guide comes in a second into a first launch
    ASSERT_TRUE(Text("TutorialManager.OKButton")["visible"].get<bool>());
    ExpectThumbSized("the guide's introduction");
    Press("TutorialManager.OKButton");
    Frames(30);
    ExpectThumbSized("the HUD");
    Set("money", 1e9);
    const char* const panels[] = {"GUI.BuildMode", "GUI.UpgradePanel", "GUI.ResearchPanel", "GUI.MorePanel"};
    for (const char* opens : panels) {
        Press(opens);
        Frames(30);
        ExpectThumbSized(std::string("after ") + opens);
        Ok({{"cmd", "key"}, {"key", "back"}});
        Frames(150);
    }
}

// The screen stays as set when the game restarts: it is the device's, not the game's.
TEST_P(SafeAreaSim, ARestartKeepsTheScreen) {
    Restart();
    const Json screen = Ok({{"cmd", "screen"}});
    EXPECT_EQ(screen["safe"], safe_);
}

std::string PhoneName(const ::testing::TestParamInfo<Phone>& info) {
    const Phone& p = info.param;
    return std::to_string(p.w) + "x" + std::to_string(p.h) + "_bars" + std::to_string(p.top) + "_" +
           std::to_string(p.bottom) + "_" + std::to_string(p.left);
}

INSTANTIATE_TEST_SUITE_P(Phones, SafeAreaSim,
                         ::testing::Values(Phone{360, 640, 0, 0}, Phone{412, 915, 48, 34}, Phone{800, 1280, 24, 0},
                                           Phone{915, 412, 0, 21, 48}),
                         PhoneName);

TEST(SafeAreaProtocol, BadScreensAreRefusedWithAMessage) {
    app::GameOptions options;
    options.persistent = false;
    app::SimSession session(options);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {R"({"cmd":"screen","size":[0,640]})", "whole numbers of pixels"},
        {R"({"cmd":"screen","size":[360.5,640]})", "whole numbers of pixels"},
        {R"({"cmd":"screen","top":-1})", "\"top\" must be a number of pixels"},
        {R"({"cmd":"screen","size":[360,640],"top":400,"bottom":300})", "leave no room"},
        {R"({"cmd":"screen","left":"wide"})", "left"},
    };
    int line = 0;
    for (const auto& c : cases) {
        const Json a = Json::parse(session.HandleLine(c.line, ++line));
        EXPECT_FALSE(a["ok"].get<bool>()) << c.line;
        EXPECT_NE(a.value("error", "").find(c.says), std::string::npos) << c.line << " -> " << a.dump();
    }
    const Json kept = Json::parse(session.HandleLine(R"({"cmd":"screen"})", ++line));
    EXPECT_EQ(kept["size"], Json({1080, 1920})) << "a refused screen changes nothing";
}

}  // namespace
