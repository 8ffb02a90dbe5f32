// The window draws a frame only when what it shows changed: a resting demo scene is drawn once,
// and a press, a panel's slide or a sprite's new tint bring frames again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Frontend.h"
#include "platform/sdl/Window.h"

namespace {

class FrontendFrames : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = windowtest::OpenOffscreenWindow(error);
        if (!window_) GTEST_SKIP() << "no off-screen window: " << error;
        frontend_ = std::make_unique<sdl::Frontend>(*window_, VOLTMERE_ASSETS_DIR);
        ASSERT_TRUE(frontend_->Start(error)) << error;
        sdl::BuildDemoScene(engine_, {});
        frontend_->Attach(engine_);
    }
    // How many of the next n frames drew.
    int Drawn(int n) {
        int drawn = 0;
        for (int i = 0; i < n; ++i) {
            engine_.RunFrame();
            drawn += frontend_->drewLastFrame();
        }
        return drawn;
    }

    std::unique_ptr<sdl::Window> window_;
    std::unique_ptr<sdl::Frontend> frontend_;
    engine::Engine engine_;
};

TEST_F(FrontendFrames, OnlyFramesThatShowSomethingNewAreDrawn) {
    EXPECT_EQ(Drawn(1), 1) << "the first frame";
    EXPECT_EQ(Drawn(30), 0) << "nothing moves";

    ASSERT_TRUE(engine_.services().ui->PressById("Demo.BuildMode").ok);
    const int sliding = Drawn(30);  // the grid shows, the panel slides up for 0.3 s
    EXPECT_GE(sliding, 10);
    EXPECT_EQ(Drawn(30), 0) << "the panel has come to rest";

    engine::GameObject* plant = engine_.Find("coalplant");
    ASSERT_NE(plant, nullptr);
    plant->GetComponent<engine::SpriteRenderer>()->color = {0.55f, 0.55f, 0.6f, 1};
    EXPECT_EQ(Drawn(5), 1) << "a plant wears out: one frame";

    frontend_->Attach(engine_);
    EXPECT_EQ(Drawn(1), 0) << "the loop attaches before every frame: that alone draws nothing";
}

}  // namespace
