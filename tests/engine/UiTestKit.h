// Small builders for the UI, input and camera tests: a canvas, buttons, fingers.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace uikit {

using namespace engine;

// A 1080 x 1920 screen with a canvas at the same reference size: canvas units are pixels.
struct UiScene {
    Engine engine;
    GameObject* canvas = nullptr;

    UiScene() {
        engine.services().screen->width = 1080;
        engine.services().screen->height = 1920;
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    Input& input() { return *engine.services().input; }
    UiSystem& ui() { return *engine.services().ui; }

    // A rectangle with its lower-left corner at (x, y) in canvas units.
    GameObject& Rect(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject& g = engine.CreateObject(name, parent ? parent : canvas);
        auto* r = g.AddComponent<UiRect>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->sizeDelta = {w, h};
        g.transform().SetLocalPosition({x, y, 0});
        return g;
    }

    // A button with an image, counting its events.
    struct Counted {
        GameObject* object;
        Button* button;
        int clicks = 0, presses = 0, holds = 0, releases = 0;
    };
    Counted* AddButton(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject& g = Rect(name, x, y, w, h, parent);
        g.AddComponent<Image>();
        auto* counted = new Counted{&g, g.AddComponent<Button>()};
        owned_.emplace_back(counted);
        counted->button->onClick.AddListener([counted] { ++counted->clicks; });
        counted->button->onPress.AddListener([counted] { ++counted->presses; });
        counted->button->onHold.AddListener([counted] { ++counted->holds; });
        counted->button->onRelease.AddListener([counted] { ++counted->releases; });
        return counted;
    }

    void Frame() { engine.RunFrame(); }
    void Tap(Vec2 p, int finger = 0) {
        input().PointerDown(finger, p);
        input().PointerUp(finger, p);
        Frame();
        Frame();
    }

private:
    std::vector<std::unique_ptr<Counted>> owned_;
};

}  // namespace uikit
