// The message line answers what the player just did, so it is drawn over whatever is open: no
// part of a panel, window or the tutorial is drawn after it where it lies. The draw list is the
// engine's, the same for the window and the browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace {

bool Under(const engine::GameObject& g, const engine::GameObject& root) {
    for (const engine::Transform* t = &g.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
           std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
}

class MessageOnTopSim : public simkit::SimFixture {
protected:
    void Press(const std::string& id) {
        Ok({{"cmd", "press"}, {"id", id}});
        Ok({{"cmd", "frames"}, {"n", 30}});  // panels move in a quarter of a second
    }
    // What is drawn after the message line and over it.
    std::vector<std::string> DrawnOverTheMessage() {
        engine::UiSystem& ui = *engine().services().ui;
        const engine::GameObject* text = ui.ids().Find("GUI.messageText");
        if (!text || !text->transform().parent()) return {"no message line"};
        const engine::GameObject& line = text->transform().parent()->gameObject();
        std::vector<engine::UiDrawItem> items;
        ui.CollectDrawList(items);
        std::vector<std::string> over;
        const engine::UiDrawItem* shown = nullptr;
        for (const engine::UiDrawItem& item : items) {
            const engine::GameObject& g = item.graphic->gameObject();
            if (&g == &line) shown = &item;
            else if (shown && !Under(g, line) && Overlap(item.screenRect, shown->screenRect)) over.push_back(g.name());
        }
        if (!shown) return {"the message line is not drawn"};
        return over;
    }
};

TEST_F(MessageOnTopSim, TheMessageLineIsDrawnOverEveryOpenPanel) {
    const struct {
        std::vector<std::string> presses;
        const char* message;
    } cases[] = {
        {{"GUI.MorePanel", "SettingsPanel.ShowPanel", "SettingsPanel.ExportToClipboard"}, "the save copied"},
        {{"GUI.UpgradePanel", "SaveScreenshot.ButtonShare"}, "the share's result"},
        {{"GUI.StatsPanel", "SaveScreenshot.ButtonShare"}, "the share's result"},
        {{"GUI.MorePanel", "GUI.PrestigePanelShow", "SaveScreenshot.ButtonShare"}, "the share's result"},
        {{"SaveScreenshot.ButtonShare"}, "the share's result over the HUD"},
    };
    for (const auto& c : cases) {
        StartSession();
        Ok({{"cmd", "frames"}, {"n", 35}});
        for (const std::string& id : c.presses) Press(id);
        ASSERT_TRUE(Ok({{"cmd", "text"}, {"id", "GUI.messageText"}})["visible"].get<bool>()) << c.message;
        EXPECT_EQ(DrawnOverTheMessage(), std::vector<std::string>{}) << c.message << " after " << c.presses.front();
    }
}

}  // namespace
