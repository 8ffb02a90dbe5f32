// The sim protocol itself: answers, errors with line numbers, time, clocks and restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/sim/SimLine.h"
#include "app/sim/SimSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/economy/StatsManager.h"

using app::SimSession;
using Json = nlohmann::json;

namespace {

// Without persistence no data folder is needed, and each test starts from a new game.
app::GameOptions InMemory() {
    app::GameOptions options;
    options.persistent = false;
    return options;
}

// Starts a session but runs no frame, unlike SimFixture, so a test can take frame 0 as proof that
// a command moved nothing.
class SimProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.Start(error)) << error;
    }
    Json Send(const std::string& line) { return Json::parse(session.HandleLine(line, ++lineNumber)); }

    SimSession session{InMemory()};
    int lineNumber = 0;
};

}  // namespace

TEST_F(SimProtocolTest, BadLinesAreAnsweredWithTheirLineNumberAndTheRunGoesOn) {
    struct Case {
        const char* line;
        // Only a part of the message is compared, so the wording around it may change.
        const char* errorPart;
    } cases[] = {
        {"{oops", "not a JSON object"},
        {"[1,2]", "expected an object"},
        {R"({"cmd":7})", "expected an object"},
        {R"({"cmd":"fly"})", "unknown command \"fly\""},
        {R"({"cmd":"frames"})", "\"n\" must be a number"},
        {R"({"cmd":"frames","n":1.5})", "whole number"},
        {R"({"cmd":"frames","n":"ten"})", "must be a number"},
        {R"({"cmd":"advance","seconds":-1})", "\"seconds\" must be from 0"},
        {R"({"cmd":"clock","local":"2026-02-30T00:00:00"})", "\"local\" must be a date"},
        {R"({"cmd":"clock","utcOffset":999999})", "utcOffset"},
        {R"({"cmd":"help","about":"fly"})", "unknown command"},
    };
    for (const Case& c : cases) {
        const Json answer = Send(c.line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
        // Refused lines count too, so the reported number stays in step with the input.
        EXPECT_EQ(answer["line"], lineNumber) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos)
            << c.line << " → " << answer["error"];
    }
    // Nothing moved.
    EXPECT_EQ(Send(R"({"cmd":"state"})")["frame"], 0);
}

TEST_F(SimProtocolTest, FieldsOfTheWrongTypeAndBrokenBytesRefuseTheLine) {
    struct Case {
        // A std::string and not a char pointer, because one case holds a NUL byte. Its length is
        // given by hand: 22 bytes for the frames command, the NUL and 14 for the quit command make
        // 37. Without the length the text would end at the NUL and look like a valid frames
        // command.
        std::string line;
        const char* errorPart;
    } cases[] = {
        {R"({"cmd":"set","field":5,"value":1})", "\"field\" must be a text"},
        {R"({"cmd":"set","field":null,"value":1})", "\"field\" must be a text"},
        {R"({"cmd":"set","field":[],"value":1})", "\"field\" must be a text"},
        {R"({"cmd":"set","field":{},"value":1})", "\"field\" must be a text"},
        {R"({"cmd":"set","field":"money","value":"1"})", "\"value\" must be a number"},
        {R"({"cmd":"press","id":null})", "\"id\" must be a text"},
        {R"({"cmd":"tap","tile":[1,"2"]})", "\"tile\" must be a pair"},
        {R"({"cmd":"drag","tiles":[[1,2],3]})", "\"tiles\" must be a list of pairs"},
        {R"({"cmd":"key","key":{}})", "\"key\" must be a text"},
        {R"({"cmd":"help","about":1})", "\"about\" must be a text"},
        {R"({"cmd":"frames","n":1,"speed":2})", "unknown field \"speed\""},
        {R"({"cmd":"frames","n":1e400})", "out of range"},
        {std::string("{\"cmd\":\"frames\",\"n\":1}\0{\"cmd\":\"quit\"}", 37), "NUL byte"},
        {"{\"cmd\":\"text\",\"id\":\"\xff\"}", "not valid UTF-8"},
        {R"({"cmd":"state","cmd":"quit"})", "the key \"cmd\" is given twice"},
        {R"({"cmd":"frames","n":1,"n":2})", "the key \"n\" is given twice"},
        {R"({"cmd":"set","field":{"a":1,"a":2},"value":1})", "the key \"a\" is given twice"},
    };
    for (const Case& c : cases) {
        const Json answer = Send(c.line);
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
        // The message must name the real cause. 1e400, for one, is well-formed JSON but beyond the
        // largest double, so it is called out of range rather than a syntax error.
        EXPECT_NE(answer["error"].get<std::string>().find(c.errorPart), std::string::npos)
            << c.line << " → " << answer["error"];
    }
    EXPECT_EQ(Send(R"({"cmd":"state"})")["frame"], 0) << "no refused line ran";
    // Two of the lines carry a quit, one behind the NUL byte and one as the second "cmd" key;
    // neither may take effect.
    EXPECT_FALSE(session.quitRequested());
}

// No value of any type in any field of any command throws: each gets one answer line.
TEST_F(SimProtocolTest, EveryFieldOfEveryCommandSurvivesEveryType) {
    // -1e300 is a valid double that fits no integer type, so it catches a conversion made before
    // the range check. With 21 fields and nine values this makes 189 lines for each command.
    const char* values[] = {"5", "-1e300", "null", "[]", "[1,2]", "[[1,2]]", "{}", "\"x\"", "true"};
    const char* fields[] = {"n", "seconds", "id", "tile", "world", "screen", "tiles", "key", "advance",
                            "uptime", "local", "utcOffset", "field", "value", "index", "about", "fill",
                            "center", "zoom", "phase", "finger"};
    for (const std::string& name : app::ProtocolCommandNames()) {
        // These two would end or restart the session that the remaining lines are sent to.
        if (name == "quit" || name == "restart") continue;
        for (const char* field : fields) {
            for (const char* value : values) {
                const std::string line = "{\"cmd\":\"" + name + "\",\"" + field + "\":" + value + "}";
                Json answer;
                // Send also parses the answer, so an answer that is not valid JSON fails here as
                // well as an exception from the session.
                ASSERT_NO_THROW(answer = Send(line)) << line;
                // Either outcome is accepted, since some combinations are valid commands, such as
                // frames with n as 5.
                EXPECT_TRUE(answer.contains("ok")) << line;
            }
        }
    }
}

TEST_F(SimProtocolTest, FramesAndAdvanceMoveGameTimeExactly) {
    // The first frame is at time 0, so 61 frames make 60 steps of 1/60 second, exactly 1.0.
    EXPECT_EQ(Send(R"({"cmd":"frames","n":61})")["time"].get<double>(), 1.0);
    const Json a = Send(R"({"cmd":"advance","seconds":2})");
    EXPECT_EQ(a["frames"], 120);
    // Compared without tolerance: 1 + 2 seconds must give exactly 3.0, with no rounding error
    // gathered over the 180 steps.
    EXPECT_EQ(a["time"].get<double>(), 3.0);
}

TEST_F(SimProtocolTest, DeviceClockMovesWithFramesAndByCommand) {
    Json s = Send(R"({"cmd":"clock","uptime":100,"local":"2026-06-01T09:00:00","utcOffset":7200})");
    EXPECT_EQ(s["device"]["local"], "2026-06-01T09:00:00");
    EXPECT_EQ(s["device"]["utcOffset"], 7200);
    Send(R"({"cmd":"frames","n":61})");  // one second of frames after the first
    // "advance" adds to both clocks, while "local" and "uptime" set them. The local time goes from
    // 09:00:00 by 1 + 3600 seconds to 10:00:01, and the uptime is 100 + 1 + 3600 = 3701.
    s = Send(R"({"cmd":"clock","advance":3600})");
    EXPECT_EQ(s["device"]["local"], "2026-06-01T10:00:01");
    EXPECT_DOUBLE_EQ(s["device"]["uptime"].get<double>(), 3701.0);
}

TEST_F(SimProtocolTest, GameSceneIsReachedThroughThePreloadSceneAndRestartStartsOver) {
    // Three frames are enough to leave the preload scene, number 0, for the game scene, number 1.
    Send(R"({"cmd":"frames","n":3})");
    EXPECT_EQ(Send(R"({"cmd":"state"})")["scene"], 1);
    EXPECT_TRUE(Send(R"({"cmd":"restart"})")["ok"].get<bool>());
    EXPECT_EQ(Send(R"({"cmd":"state"})")["frame"], 0);
}

TEST_F(SimProtocolTest, AdsTakesAFillFlagAndQuitEndsTheRun) {
    EXPECT_TRUE(Send(R"({"cmd":"ads","fill":true})")["ok"].get<bool>());
    // A number is not taken for a flag: 1 is refused, not read as true.
    const Json bad = Send(R"({"cmd":"ads","fill":1})");
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_NE(bad["error"].get<std::string>().find("true or false"), std::string::npos);
    Send(R"({"cmd":"ads","fill":false})");

    // The blank line gets no answer, and the frames command after quit is never run, so four lines
    // of input give two lines of output.
    std::istringstream in("{\"cmd\":\"frames\",\"n\":1}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":1}\n");
    std::ostringstream out;
    session.Run(in, out);
    // The first frame of the session reports time 0.0; the ads commands before it ran no frames.
    EXPECT_EQ(out.str(), "{\"ok\":true,\"frame\":1,\"time\":0.0}\n{\"ok\":true}\n");
    // Once closed, the session still answers a line, with an error, instead of failing. The 9 is
    // just a line number for that answer.
    EXPECT_NE(session.HandleLine(R"({"cmd":"state"})", 9).find("the game has been closed"), std::string::npos);
}

TEST_F(SimProtocolTest, BackTwiceWithinTwoSecondsEndsTheRun) {
    // Gets past the preload scene, so that the back key reaches the running game.
    Send(R"({"cmd":"advance","seconds":3})");
    EXPECT_EQ(Send(R"({"cmd":"key","key":"back"})")["quit"], false);
    EXPECT_EQ(Send(R"({"cmd":"text","id":"GUI.messageText"})")["text"], "PRESS BACK AGAIN TO EXIT");
    // One second is inside the two-second window, so the next press counts as the second of the
    // pair.
    Send(R"({"cmd":"advance","seconds":1})");
    EXPECT_EQ(Send(R"({"cmd":"key","key":"back"})")["quit"], true);
    EXPECT_TRUE(session.quitRequested());
}

TEST_F(SimProtocolTest, InfinitiesAndNaNAreNamedNotNull) {
    // The game scene has to be loaded first, because the next line dereferences the StatsManager
    // instance.
    Send(R"({"cmd":"frames","n":3})");
    game::StatsManager& stats = *game::StatsManager::Instance;
    stats.money = std::numeric_limits<double>::infinity();
    stats.tempPower = -std::numeric_limits<double>::infinity();
    stats.researchPoints = std::nan("");
    // No frame runs between the assignments and this command, so the game has no chance to
    // recompute the values.
    const Json s = Send(R"({"cmd":"state"})");
    // JSON has no number for these values, and the library writes them as null, which would hide
    // which of the three it was; the answer gives them as texts instead.
    EXPECT_EQ(s["money"], "Infinity");
    EXPECT_EQ(s["tempPower"], "-Infinity");
    EXPECT_EQ(s["researchPoints"], "NaN");
    // Finite fields in the same answer remain plain numbers.
    EXPECT_EQ(s["power"], 0.0);
}

namespace {
// Stands in for the game's save on going to the background.
struct SavesOnPause : engine::Component {
    // Reacts only to going into the background, not to coming back. It sets the key without saving
    // the store, so the key reaches a later session only if the store is written after this call.
    void OnApplicationPause(bool paused) override {
        if (paused) engine().services().prefs->SetInt("savedOnPause", 1);
    }
};
}  // namespace

// Quitting the sim, by command or at the end of input, saves as leaving the app does.
TEST(SimQuit, QuitAndEndOfInputGoToTheBackgroundFirst) {
    // With the empty ending the input simply stops after the frames command, which must lead to
    // the same save as quit.
    for (const char* ending : {"{\"cmd\":\"quit\"}\n", ""}) {
        const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "sim-quit";
        // Both turns use the same folder; without clearing it, the key saved in the first turn
        // would let the second pass.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        app::GameOptions options;
        options.persistent = true;
        options.dataFolder = dir;
        {
            // The inner block destroys this session before the second one opens the same folder.
            SimSession first(options);
            std::string error;
            ASSERT_TRUE(first.Start(error)) << error;
            first.HandleLine(R"({"cmd":"frames","n":3})", 1);  // into the game scene
            // Added once the game scene is loaded, so the probe is present when Run ends.
            first.host().engine().CreateObject("Probe").AddComponent<SavesOnPause>();
            std::istringstream in(std::string("{\"cmd\":\"frames\",\"n\":1}\n") + ending);
            std::ostringstream out;
            first.Run(in, out);
        }
        SimSession second(options);
        std::string error;
        ASSERT_TRUE(second.Start(error)) << error;
        // The second session has run no frame and has no probe, so the key can only come from the
        // folder. *ending is zero for the empty text, which picks the label for the message.
        EXPECT_TRUE(second.host().prefs().HasKey("savedOnPause")) << (*ending ? "quit" : "end of input");
    }
}
