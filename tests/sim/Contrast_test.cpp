// Every text a player reads on a control or a panel stands out from what it is drawn on: 4.5:1,
// or 3:1 for large text, walked over the engine's draw list (the window and the browser draw
// the same list with the same tints) on every screen the game shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PlayerScreens.h"
#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDirection.h"
#include "engine/ui/UiSystem.h"
#include "tests/ui/DrawnColours.h"

namespace simkit {
namespace {

std::string Hex(engine::Color c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f));
    return s;
}

engine::Color Scaled(engine::Color c, float tint, float alpha) { return {c.r * tint, c.g * tint, c.b * tint, c.a * alpha}; }

bool Inside(const engine::Rect& r, engine::Vec2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

class ContrastSim : public SimFixture {
public:
    using SimFixture::Ok;

    void Press(const std::string& id) {
        Ok({{"cmd", "press"}, {"id", id}});
        Ok({{"cmd", "frames"}, {"n", 30}});  // panels move in a quarter of a second
    }

    // Where a text's first line lies: its box's side or middle, as its alignment puts it.
    static engine::Vec2 FirstLine(const engine::Text& text, const engine::UiDrawItem& item) {
        const engine::Rect& r = item.screenRect;
        const float half = std::min(text.fontSize * item.PixelsPerUnit() / 2, std::min(r.width, r.height) / 2);
        const int alignment = static_cast<int>(engine::DrawnAlignment(text));
        const int column = alignment % 3, row = alignment / 3;
        const float x = column == 0 ? r.x + half : column == 1 ? r.x + r.width / 2 : r.x + r.width - half;
        const float y = row == 0 ? r.y + r.height - half : row == 1 ? r.y + r.height / 2 : r.y + half;
        return {x, y};
    }

    // What the images drawn before `upTo` paint at `p`, as the front ends tint them.
    engine::Color Under(const std::vector<engine::UiDrawItem>& items, size_t upTo, engine::Vec2 p) {
        const float height = static_cast<float>(engine().services().screen->height);
        engine::Color shown{0, 0, 0, 0};
        for (size_t i = 0; i < upTo; ++i) {
            const auto* image = dynamic_cast<const engine::Image*>(items[i].graphic);
            const engine::Rect& r = items[i].screenRect;
            if (!image || !Inside(r, p) || r.width < 1 || r.height < 1) continue;
            // The filled part of a bar, in the y-down box the front ends draw.
            const engine::Rect part = image->FilledPart({r.x, height - (r.y + r.height), r.width, r.height});
            if (!Inside(part, {p.x, height - p.y})) continue;
            // A face's rim and shine are its edges; the letters stand on its middle.
            engine::Color c = image->sprite.empty() ? engine::kWhite : game::SpriteColourAt(image->sprite, 0.5f, 0.5f);
            c = {c.r * image->color.r, c.g * image->color.g, c.b * image->color.b, c.a * image->color.a};
            shown = game::Over(Scaled(c, items[i].Tint(), items[i].alpha), shown);
        }
        return shown;
    }

    // What the text's own control draws over it at `p` (a shade over a locked card), as one colour.
    engine::Color OverLetters(const std::vector<engine::UiDrawItem>& items, size_t text, engine::Vec2 p) {
        const engine::Button* own = engine::UiSystem::ButtonOf(items[text].graphic->gameObject());
        std::vector<engine::UiDrawItem> over;
        for (size_t i = text + 1; i < items.size(); ++i) {
            if (own && engine::UiSystem::ButtonOf(items[i].graphic->gameObject()) == own) over.push_back(items[i]);
        }
        return Under(over, over.size(), p);
    }

    // Every text drawn over a control or panel face that falls short, with its colours.
    std::vector<std::string> Offenders() {
        std::vector<engine::UiDrawItem> items;
        engine().services().ui->CollectDrawList(items);
        std::vector<std::string> found;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto* text = dynamic_cast<const engine::Text*>(items[i].graphic);
            if (!text || text->drawnText().empty() || text->color.a * items[i].alpha < 0.05f) continue;
            const engine::Vec2 at = FirstLine(*text, items[i]);
            const engine::Color face = Under(items, i, at);
            if (face.a < 0.05f) continue;  // over the map, not a face
            const engine::Color shade = OverLetters(items, i, at);
            // Where the face lets the map through, it may be as dark or as bright as the map gets.
            double worst = 1e9;
            for (const engine::Color map : {engine::Color{0, 0, 0, 1}, engine::Color{1, 1, 1, 1}}) {
                const engine::Color back = game::Over(shade, game::Over(face, map));
                const engine::Color ink = game::Over(shade, game::Over(items[i].LetterColor(), game::Over(face, map)));
                worst = std::min(worst, game::Contrast(ink, back));
                if (face.a >= 0.999f) break;
            }
            const bool large = text->fontSize >= 72 || (text->bold && text->fontSize >= 56);
            if (worst + 1e-6 >= (large ? 3.0 : 4.5)) continue;
            char ratio[16];
            std::snprintf(ratio, sizeof ratio, "%.2f", worst);
            found.push_back(text->gameObject().name() + " \"" + text->drawnText().substr(0, 24) + "\" " + ratio + ":1 (" +
                            Hex(items[i].LetterColor()) + " on " + Hex(game::Over(face, {0, 0, 0, 1})) + ")");
        }
        return found;
    }
};

struct Screen {
    std::string name;
    std::function<void(ContrastSim&)> open;
    const char* shows = nullptr;  // what the screen shows once open, when no press proves it
};

std::vector<Screen> Screens() {
    std::vector<Screen> screens;
    for (const std::vector<const char*>& presses : kPlayerScreens) {
        screens.push_back({presses.empty() ? "the HUD with the guide" : presses.back(), [presses](ContrastSim& s) {
                               for (const char* id : presses) s.Press(id);
                           }});
    }
    const auto offer = [](const char* kind) {
        return [kind](ContrastSim& s) {
            s.Ok({{"cmd", "notify"}, {"kind", kind}});
            s.Ok({{"cmd", "frames"}, {"n", 2}});
            s.Press(std::string("NotifyIcon.NotifyButtonClick.") + kind);
        };
    };
    screens.push_back({"the gift panel", offer("Gift"), "GiftSystem.giftPanel"});
    screens.push_back({"the rating prompt", offer("Rate"), "GUI.rateUsPanel"});
    screens.push_back({"the Tesla offer", offer("RewardedAd"), "RewardedAdsController.teslaPanel"});
    screens.push_back({"the octopus's offer", [](ContrastSim& s) {
                           s.Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", 2}, {"value", 1}});
                           s.Ok({{"cmd", "restart"}});  // the octopus comes with the research at a start
                           s.Ok({{"cmd", "frames"}, {"n", 35}});
                           s.Press("Octopus.ShowOffer");
                       },
                       "Octopus.actualOfferPanel"});
    const auto researchAll = [](ContrastSim& s) {
        for (int i = 0; i < 42; ++i) s.Ok({{"cmd", "set"}, {"field", "unlockedTech"}, {"index", i}, {"value", 1}});
        s.Press("GUI.MorePanel");
        s.Press("GUI.PrestigePanelShow");
        s.Press("PrestidgePanel.AskPrestidge");
    };
    screens.push_back({"the prestige confirmation", researchAll, "PrestidgePanel.confirmPanel"});
    screens.push_back({"the prestige reset", [researchAll](ContrastSim& s) {
                           researchAll(s);
                           s.Press("PrestidgePanel.Prestidge");
                           s.Ok({{"cmd", "frames"}, {"n", 150}});  // its lines come one a second
                       },
                       "PrestidgePanel.PrestidgeResetPanel"});
    screens.push_back({"the offline panel", [](ContrastSim& s) {
                           s.Ok({{"cmd", "pause"}});
                           s.Ok({{"cmd", "clock"}, {"advance", 3600}});
                           s.Ok({{"cmd", "resume"}});
                           s.Ok({{"cmd", "frames"}, {"n", 30}});
                       },
                       "StatsManager.chronoPanel"});
    for (const int axes : {0, 2}) {
        screens.push_back({axes ? "an obstacle's window with axes" : "an obstacle's window without a tool",
                           [axes](ContrastSim& s) {
                               s.Ok({{"cmd", "set"}, {"field", "axes"}, {"value", axes}});
                               s.Ok({{"cmd", "advance"}, {"seconds", 3}});
                               s.Ok({{"cmd", "tap"}, {"tile", {3, 1}}});  // a tree on the starting ground's rim
                               s.Ok({{"cmd", "frames"}, {"n", 30}});
                           },
                           "RemoveObstaclesWindow.removeObstaclesWindowCanvas"});
    }
    screens.push_back({"the exit message", [](ContrastSim& s) {
                           s.Ok({{"cmd", "advance"}, {"seconds", 3}});  // past the start-up messages
                           s.Ok({{"cmd", "key"}, {"key", "back"}});
                           s.Ok({{"cmd", "frames"}, {"n", 2}});
                       },
                       "GUI.messageText"});
    return screens;
}

TEST_F(ContrastSim, EveryTextOnAControlOrPanelReadsAgainstItsFace) {
    std::vector<std::string> all;
    for (const Screen& screen : Screens()) {
        StartSession();
        Ok({{"cmd", "frames"}, {"n", 35}});
        screen.open(*this);
        if (screen.shows) {
            EXPECT_TRUE(Ok({{"cmd", "text"}, {"id", screen.shows}})["visible"].get<bool>()) << screen.name;
        }
        for (const std::string& o : Offenders()) all.push_back(screen.name + ": " + o);
    }
    std::string listed;
    for (const std::string& o : all) listed += "\n  " + o;
    EXPECT_TRUE(all.empty()) << all.size() << " texts fall short:" << listed;
}

}  // namespace
}  // namespace simkit
