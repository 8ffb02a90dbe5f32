// A game scene with only the economy manager and the HUD, run frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Statics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/StatsManager.h"
#include "game/ui/GUI.h"
#include "game/scene/HudBuilder.h"

namespace game {

// Runs routines that belong to no HUD part (a message started by someone else).
struct Host : engine::Component {};

class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        engine::ResetStatics();
        engine.services().prefs = &prefs;
    }

    void Build() {
        engine.Batch([&] {
            stats = engine.CreateObject("StatsManager").AddComponent<StatsManager>();
            BuildHud(engine);
        });
        gui = Voltmere::GUI::Instance.get();
        ASSERT_NE(gui, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    engine::GameObject* Find(const std::string& id) { return engine.services().ui->ids().Find(id); }
    // What a player sees: shown in the hierarchy and not inside a hidden panel.
    bool Visible(const std::string& id) {
        engine::GameObject* g = Find(id);
        return g && engine::UiSystem::IsShown(*g);
    }
    std::string TextOf(const std::string& id) {
        engine::GameObject* g = Find(id);
        const engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text " + id + ">";
    }
    bool Press(const std::string& id) {
        const engine::PressResult r = engine.services().ui->PressById(id);
        EXPECT_TRUE(r.ok) << id << ": " << r.error;
        return r.ok;
    }
    int HudTriggers(const std::string& trigger) { return gui->hudCanvasAnim->TriggerCount(trigger); }

    engine::PreferenceStore prefs;
    engine::Engine engine;
    StatsManager* stats = nullptr;
    Voltmere::GUI* gui = nullptr;
};

}  // namespace game
