// Small widgets: press-and-hold repeats, the back key, sound effects and mute, the tall-screen
// correction, the info window and upper-casing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/ui/AdjustForX.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/OnButtonHold.h"
#include "game/ui/QuitManager.h"
#include "game/ui/Sound.h"
#include "game/ui/TextCase.h"
#include "tests/ui/HudFixture.h"

namespace game {
namespace {

// Runs the component on a bare button in an engine of its own, at 400 frames a second, so a repeat
// can be timed to within 2.5 ms. The tests fire the button's events themselves and read back the
// time of each click.
class OnButtonHoldTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 400;
    OnButtonHoldTest() {
        engine::ResetStatics();
        engine.SetFixedStep(engine::FixedStep(1, 400));
        engine::GameObject& g = engine.CreateObject("UpgradeButton");
        button = g.AddComponent<engine::Button>();
        hold = g.AddComponent<OnButtonHold>();
        // The stamp is real time, so it goes on counting in the test that sets the time scale to
        // 0.
        button->onClick.AddListener([this] { clicks.push_back(engine::Time::realtimeSinceStartup()); });
    }
    // Presses on the first frame and holds for `seconds`, as the UI fires the events.
    void HoldFor(double seconds) {
        engine.RunFrame();
        button->onPress.Invoke();
        // Rounded, not cut off: a quotient that lands just below a whole number would otherwise
        // lose a frame. 1.5 s gives 600 frames.
        const int frames = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            // The frame comes before the hold event, so the component sees a clock that has
            // already moved on by one step.
            engine.RunFrame();
            button->onHold.Invoke();
        }
        button->onRelease.Invoke();
    }
    engine::Engine engine;
    engine::Button* button = nullptr;
    OnButtonHold* hold = nullptr;
    std::vector<double> clicks;
};

// The first repeat waits 0.4 s, long enough for a tap to stay a tap; then each comes 0.075 s
// sooner than the last, down to 0.075 s.
TEST_F(OnButtonHoldTest, OneAndAHalfSecondsGiveEightRepeatsAtTheirDueTimes) {
    HoldFor(1.5);
    // The gaps are 0.4, 0.325, 0.25, 0.175 and 0.1 s, then 0.075 s from there on, since another
    // step down would leave 0.025 s. A ninth repeat would be due at 1.55 s, after the release.
    const double due[] = {0.4, 0.725, 0.975, 1.15, 1.25, 1.325, 1.4, 1.475};
    ASSERT_EQ(clicks.size(), std::size(due));
    // Each is timed from the frame of the last, and float time may cost a frame at each: a
    // frame of slack per repeat so far.
    for (size_t i = 0; i < clicks.size(); ++i) {
        EXPECT_GE(clicks[i], due[i] - 1e-6) << "repeat " << i;
        // The allowance grows with the index: the first repeat may be 2.5 ms late, the eighth 20
        // ms.
        EXPECT_LE(clicks[i], due[i] + double(i + 1) * kStep + 1e-6) << "repeat " << i;
    }
}

TEST_F(OnButtonHoldTest, RepeatsFollowTheFingerWhileTheGameIsStopped) {
    engine.SetTimeScale(0);
    HoldFor(1.0);
    // The repeats due at 0.4, 0.725 and 0.975 s fit into one second.
    EXPECT_EQ(clicks.size(), 3u) << "real time, not game time, paces the repeats";
}

TEST_F(OnButtonHoldTest, StopsForGoodOnceARepeatCouldBuyNothing) {
    int asked = 0;
    // The predicate counts its own calls, so the result also shows that it is asked when a repeat
    // is due. Asked on every frame, it would refuse on the third one, long before the first repeat
    // at 0.4 s.
    hold->canRepeat = [&asked] { return ++asked != 3; };  // the third repeat finds the money short
    HoldFor(1.5);
    EXPECT_EQ(clicks.size(), 2u) << "no repeat after the first refusal, even if it would pass later";
}

TEST_F(OnButtonHoldTest, ReleaseStartsTheIntervalsAgain) {
    HoldFor(1.0);
    // Three repeats fit into the hold, which bring the interval down to 0.175 s; without the reset
    // the next press would start at that pace.
    EXPECT_FLOAT_EQ(hold->currentUpgradeInterval, 0.4f);
    // The fixture never sets this field; the component finds the button on its own object.
    EXPECT_EQ(hold->button.get(), button);
}

TEST_F(OnButtonHoldTest, ShortHoldDoesNotRepeat) {
    HoldFor(0.35);
    EXPECT_TRUE(clicks.empty());
}

class QuitManagerTest : public HudFixture {
protected:
    void SetUp() override {
        Build();
        quit = engine.CreateObject("QuitManager").AddComponent<QuitManager>();
        Frames(1);
    }
    // The key goes down before the frame runs, so that frame is the one that handles the press.
    void Back() {
        engine.services().input->KeyDown(engine::Key::Back);
        Frames(1);
    }
    QuitManager* quit = nullptr;
};

// A single press this early counts as the second of a pair, so no message comes first. The other
// tests wait 3 s before their first press to get past this.
TEST_F(QuitManagerTest, BackWithinTheFirstTwoSecondsQuitsAtOnce) {
    Seconds(1);
    Back();
    EXPECT_TRUE(QuitManager::QUIT_REQUESTED.get());
}

TEST_F(QuitManagerTest, TwoPressesThreeSecondsApartShowTheMessageTwice) {
    Seconds(3);
    Back();
    EXPECT_FALSE(QuitManager::QUIT_REQUESTED.get());
    EXPECT_TRUE(Visible("GUI.messageText"));
    EXPECT_EQ(TextOf("GUI.messageText"), "STRING_OTHERS_EXIT");
    // 3.5 s is longer than both the two-second window and the time the message stays up, so the
    // next press has to start over.
    Seconds(3.5);
    EXPECT_FALSE(Visible("GUI.messageText"));
    Back();
    EXPECT_FALSE(QuitManager::QUIT_REQUESTED.get());
    EXPECT_TRUE(Visible("GUI.messageText"));
}

TEST_F(QuitManagerTest, SecondPressWithinTwoSecondsQuits) {
    Seconds(3);
    Back();
    Seconds(1.5);
    Back();
    EXPECT_TRUE(QuitManager::QUIT_REQUESTED.get());
}

// The browser keeps a game that quit where there is nothing to go back to, and resumes it on a
// tap; its clock stood still meanwhile, so the next press is a first one again.
TEST_F(QuitManagerTest, AGameResumedAfterAQuitNeedsTwoPressesAgain) {
    Seconds(3);
    Back();
    Seconds(0.5);
    Back();
    ASSERT_TRUE(QuitManager::QUIT_REQUESTED.get());
    // The flag is static and stays set until someone clears it; here the test does so in place of
    // the resumed game.
    QuitManager::QUIT_REQUESTED = false;
    Seconds(0.5);
    // This press comes 0.5 s after the one that quit, well inside the two-second window. It shows
    // the message because quitting also forgets the earlier press.
    Back();
    EXPECT_FALSE(QuitManager::QUIT_REQUESTED.get());
    EXPECT_EQ(TextOf("GUI.messageText"), "STRING_OTHERS_EXIT");
    Seconds(0.5);
    Back();
    EXPECT_TRUE(QuitManager::QUIT_REQUESTED.get());
}

TEST_F(QuitManagerTest, OutlivesSceneLoads) {
    // The new scene creates nothing, so whatever is found after the load was carried over. The
    // missing GUI proves that the old scene's objects really went.
    engine.RegisterScene(7, [](engine::Engine&) {});
    engine.LoadScene(7);
    Frames(1);
    EXPECT_NE(engine.FindObjectOfType<QuitManager>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<Voltmere::GUI>(), nullptr);
}

class SoundTest : public HudFixture {
protected:
    void SetUp() override {
        Build();
        Frames(1);
        sound = Sound::Instance.get();
        ASSERT_NE(sound, nullptr);
        // Throws away what the first frame may have asked for, so that the tests count their own
        // sounds.
        Drain();
    }
    // Reading the queue also empties it: a call returns the requests made since the last one.
    std::vector<engine::PlayRequest> Drain() {
        std::vector<engine::PlayRequest> out;
        engine.services().audio->Drain(out);
        return out;
    }
    Sound* sound = nullptr;
};

TEST_F(SoundTest, EffectsOverlap) {
    sound->SellSound();
    sound->MailSound();
    sound->ExplosionSound();
    // No frame runs between the three calls, so a later effect must neither replace nor drop an
    // earlier one, and the order is kept.
    const auto played = Drain();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, sound->sellClip);
    EXPECT_EQ(played[1].clip, sound->mailClip);
    EXPECT_EQ(played[2].clip, sound->explosionClip);
    EXPECT_EQ(played[2].source, "ExplosionSource");
}

TEST_F(SoundTest, MutedPlaysNothing) {
    ASSERT_TRUE(Press("GUI.MuteSound"));
    sound->ButtonSound();
    ASSERT_TRUE(Press("GUI.SellPower"));
    Host* host = engine.CreateObject("host").AddComponent<Host>();
    host->StartRoutine(gui->ShowMessage("HELLO"));
    // A direct call, a button press and a message are tried while muted, and none of them leaves a
    // request in the queue.
    EXPECT_TRUE(Drain().empty());
    ASSERT_TRUE(Press("GUI.MuteSound"));
    ASSERT_TRUE(Press("GUI.SellPower"));
    // Two presses since the last drain, yet one request: sounds asked for while muted are not
    // played late.
    EXPECT_EQ(Drain().size(), 1u);
}

struct AdjustCase {
    int width, height;
    AdjustForX::Direction direction;
    bool enabled;
    // For example -0.09 stands for 172.8 world units downwards.
    float expectedMove;  // × the reference height 1920
};

class AdjustForXTest : public HudFixture, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustForXTest, MovesOnlyOnVeryTallScreens) {
    const AdjustCase& c = GetParam();
    engine.services().screen->width = c.width;
    engine.services().screen->height = c.height;
    Build();
    // Under a scaled parent: the move is measured in world units, not in the parent's.
    engine::GameObject& holder = engine.CreateObject("Holder", gui->canvasM.get());
    // At half scale a move of -172.8 written to the local position would come out as -86.4 in the
    // world, and the test would fail.
    holder.transform().SetLocalScale({0.5f, 0.5f, 1});
    engine::GameObject& element = engine.CreateObject("Element", &holder);
    element.transform().SetLocalPosition({10, 100, 0});
    const engine::Vec3 before = element.transform().position();
    auto* adjust = element.AddComponent<AdjustForX>();
    adjust->directiony = c.direction;
    adjust->AdjustForS8 = c.enabled;
    // The fields are set after the component is added but before this frame, in which the move
    // happens.
    Frames(1);
    const engine::Vec3 after = element.transform().position();
    EXPECT_NEAR(after.y - before.y, c.expectedMove * 1920, 1e-2);
    EXPECT_FLOAT_EQ(after.x, before.x);
}

// 1080 x 2340 is about 2.17 times as high as wide and moves, 1080 x 1920 at about 1.78 does not;
// the limit lies between them. The value 2, passed by a cast, leaves the element in place even on
// the tall screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustForXTest,
    ::testing::Values(AdjustCase{1080, 2340, AdjustForX::Direction::Down150, true, -0.09f},
                      AdjustCase{1080, 2340, AdjustForX::Direction::Up, true, 0.06f},
                      AdjustCase{1080, 2340, AdjustForX::Direction::Down, true, -0.06f},
                      AdjustCase{1080, 2340, AdjustForX::Direction::Down150, false, 0},
                      AdjustCase{1080, 1920, AdjustForX::Direction::Down150, true, 0},
                      AdjustCase{1080, 2340, static_cast<AdjustForX::Direction>(2), true, 0}));

class InfoWindowTest : public HudFixture {
protected:
    void SetUp() override {
        Build();
        Frames(1);
        window = InfoWindow::Instance.get();
        ASSERT_NE(window, nullptr);
    }
    InfoWindow* window = nullptr;
};

TEST_F(InfoWindowTest, PlantWithNoGenerator) {
    window->ShowPPWindow("COAL BURNER", 680, 0, 0, {48, 80});
    EXPECT_TRUE(Visible("InfoWindow.ppTitleTxt"));
    EXPECT_FALSE(Visible("InfoWindow.genTitleTxt"));
    EXPECT_EQ(TextOf("InfoWindow.ppTitleTxt"), "COAL BURNER");
    EXPECT_EQ(TextOf("InfoWindow.ppProducesTxt"), "680.00");
    EXPECT_EQ(TextOf("InfoWindow.ppConGenTxt"), "0");
    EXPECT_EQ(TextOf("InfoWindow.ppGenEffTxt"), "0.00");
    // The window stands 60 world units above the point it was given: 80 becomes 140, while x is
    // kept.
    EXPECT_EQ(window->windowWorldPosition, (engine::Vec3{48, 140, 0}));
}

TEST_F(InfoWindowTest, GeneratorAfterPlantSwitchesTheLayout) {
    window->ShowPPWindow("SOLAR PANEL", 10, 3, 30, {0, 0});
    // Both layouts share one window, so this call has to hide the plant's labels as well as show
    // the generator's. There is no hide in between.
    window->ShowGenWindow("SMALL GENERATOR", 10, 2, {16, 16});
    EXPECT_FALSE(Visible("InfoWindow.ppTitleTxt"));
    EXPECT_TRUE(Visible("InfoWindow.genTitleTxt"));
    EXPECT_EQ(TextOf("InfoWindow.genEffTxt"), "10.00");
    EXPECT_EQ(TextOf("InfoWindow.genConPPTxt"), "2");
    ASSERT_TRUE(Press("InfoWindow.HideWindow"));
    EXPECT_FALSE(Visible("InfoWindow.infoWindowCanvas"));
}

TEST(GeneralNumber, WholeNumbersPrintWithoutDecimals) {
    EXPECT_EQ(InfoWindow::GeneralNumber(3), "3");
    EXPECT_EQ(InfoWindow::GeneralNumber(2.5), "2.5");
    EXPECT_EQ(InfoWindow::GeneralNumber(0), "0");
}

TEST(UpperCase, LatinGreekCyrillic) {
    EXPECT_EQ(UpperCase("not enough money!"), "NOT ENOUGH MONEY!");
    EXPECT_EQ(UpperCase("çà été über"), "ÇÀ ÉTÉ ÜBER");
    EXPECT_EQ(UpperCase("привет ёж"), "ПРИВЕТ ЁЖ");
    EXPECT_EQ(UpperCase("αβγ"), "ΑΒΓ");
    EXPECT_EQ(UpperCase("zażółć"), "ZAŻÓŁĆ");
    // Characters without case pass through unchanged, and the letters after them are still
    // converted.
    EXPECT_EQ(UpperCase("日本 ok"), "日本 OK");
    // The byte ff is never valid in UTF-8; it is copied as it is and the text after it still
    // converted. The literal is split because b is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(UpperCase(std::string("a\xff" "b")), std::string("A\xff" "B"));
}

// In Turkish i and ı are two letters with separate capitals, İ and I, so the language has to be
// passed in. The second word contains both.
TEST(UpperCase, TurkishDottedAndDotlessI) {
    EXPECT_EQ(UpperCase("ısı", "tr"), "ISI");
    EXPECT_EQ(UpperCase("çevrimdışıydın", "tr"), "ÇEVRİMDIŞIYDIN");
    EXPECT_EQ(UpperCase("ısı"), "ISI");          // ı has no other upper case
    EXPECT_EQ(UpperCase("tip", "de"), "TIP");    // only Turkish dots its capital I
}

}  // namespace
}  // namespace game
