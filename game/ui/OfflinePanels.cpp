// The offline panel and the cloud save panel and button, laid out in code.
#include "game/ui/OfflinePanels.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/persistence/CloudSavePanel.h"
#include "game/ui/GUI.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::PanelMotion;
using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;
using Voltmere::GUI;

const LabelStyle kTitle{64, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kLine{44, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kAmount{64, TextAlign::MiddleLeft, ui::style::kInk, true};
const LabelStyle kRemark{36, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kCaption{40, TextAlign::MiddleCenter, engine::kWhite, true};
const LabelStyle kCode{64, TextAlign::MiddleCenter, ui::style::kInk, true};
const LabelStyle kMark{96, TextAlign::MiddleCenter, ui::style::kGold, true};
// Black at 55 percent opacity, so the scene stays visible behind the panel.
constexpr engine::Color kBackdrop{0, 0, 0, 0.55f};


// An icon and its amount on one row.
engine::Text& AmountRow(ui::UiLayout& ui, engine::GameObject& panel, const std::string& id, float y,
                        const char* icon) {
    // Rows are 150 high, so the callers' y values must lie at least 150 apart: -470 and -620 just
    // meet.
    engine::GameObject& row = ui.Box(panel, id + "Row", Place::At({0.5f, 1}, {0, y}, {760, 150}));
    ui.Picture(row, "Icon", Place::At({0, 0.5f}, {75, 0}, {130, 130}), icon);
    // The label stretches over the row except for 200 units at the left, kept for the icon: 760 -
    // 200 leaves 560 for the amount.
    return ui.IdLabel(row, id, Place{{0, 0}, {1, 1}, {0, 0.5f}, {200, 0}, {-200, 0}}, kAmount);
}

void BuildDoublingButton(ui::UiLayout& ui, GUI& gui, engine::GameObject& panel) {
    engine::Button& button =
        ui.IconButton(panel, "GUI.DoubleOfflineIncome", Place::At({0.5f, 0}, {0, 170}, {440, 200}), "button_green",
                      "icon_ad", "STRING_CHRONO_DOUBLE", gui, [g = &gui] { g->DoubleOfflineIncome(); });
    gui.DoubleIncomeButton = &button;
    // The button's first child is taken to be its icon. If IconButton ever made another child
    // first, GUI would hold the wrong object as its ad image.
    engine::GameObject& adImage = button.gameObject().transform().children().front()->gameObject();
    gui.AdImage = &adImage;
    ui.Id(adImage, "GUI.AdImage");
    engine::Text& loading = ui.IdLabel(button.gameObject(), "GUI.LoadingText", Place::Center({0, 20}, {400, 80}), kCaption);
    gui.LoadingText = &loading;
    // Placed at the same spot as the button but as a child of the panel, so hiding the button does
    // not hide the mark.
    engine::Text& mark = ui.IdLabel(panel, "GUI.x2", Place::At({0.5f, 0}, {0, 170}, {300, 200}), kMark);
    mark.text = "X2";
    gui.x2 = &mark.gameObject();
    mark.gameObject().SetActive(false);
}

void BuildChronoPanel(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    // The dimmed screen behind the panel takes every touch: the panel is answered first.
    engine::Image& backdrop = ui.Picture(canvas, "StatsManager.chronoPanel", Place::Fill(), "", kBackdrop);
    engine::GameObject& root = backdrop.gameObject();
    // The fade sits on the backdrop, the parent of everything else here, so the dimming and the
    // panel come and go together.
    engine::Animator& anim = ui.Panel(root, false, PanelMotion::Fade);
    anim.AddPanelTrigger("Open", true);
    anim.AddPanelTrigger("Exit", false);
    ui.Id(root, "StatsManager.chronoPanel");
    engine::Image& face = ui.Picture(root, "Face", Place::Center({0, 0}, {960, 1240}), "panel_light");
    // Lets the picture stretch to the full 960 by 1240, whatever its own proportions.
    face.preserveAspect = false;
    engine::GameObject& panel = face.gameObject();
    // The width follows the panel: 960 less 140 at each side leaves 680, which keeps the title
    // clear of the close button in the top right corner.
    ui.Localized(panel, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-2 * 140, 140}}, kTitle, "STRING_CHRONO_TITLE");
    ui.Picture(panel, "Clock", Place::At({0.5f, 1}, {0, -205}, {100, 100}), "icon_clock");
    // Inset from the panel's frame: a long span wraps onto a second line instead of running over it.
    gui.chronoTimeText =
        &ui.IdLabel(panel, "GUI.chronoTimeText", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {-160, 120}}, kLine);
    gui.chronoMoneyText = &AmountRow(ui, panel, "GUI.chronoMoneyText", -470, "icon_money");
    gui.chronoResText = &AmountRow(ui, panel, "GUI.chronoResText", -620, "icon_research");
    gui.chronoSpecialText = &ui.IdLabel(panel, "GUI.chronoSpecialText", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -775}, {-160, 90}}, kRemark);
    BuildDoublingButton(ui, gui, panel);
    // With backCloses set, the back key goes through this same button, so both ways of closing run
    // AddChronoData.
    ui.IconButton(panel, "StatsManager.AddChronoData", Place::At({1, 1}, {-20, -20}, {110, 110}), "button_red",
                  "icon_close", nullptr, gui, [] {
                      // Looked up at the click, not while building, because the instance may not
                      // be set yet at that point.
                      if (StatsManager* stats = StatsManager::Instance.get()) stats->AddChronoData();
                  }).backCloses = true;
    // The economy is made first but may not be awake yet while the scene is built.
    if (StatsManager* stats = ui.engine().FindObjectOfType<StatsManager>()) {
        stats->chronoPanel = &root;
        stats->chronoPanelAnim = &anim;
    }
    // Set outside the check above, so GUI gets its panel even when no StatsManager is found.
    gui.chronoPanel = &root;
}

// A strip across the top of a panel, `inset` narrower than it, clear of its rim.
Place InsetStrip(float height, float offset, float inset) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -offset}, {-inset, height}};
}

// Four actions (or, during a conflict, the two games to choose from) under where the copy stands.
void BuildCloudActions(ui::UiLayout& ui, CloudSavePanel& cloud, engine::GameObject& panel) {
    engine::GameObject& actions = ui.Box(panel, "Actions", Place::BottomStrip(540, 30));
    cloud.actions = &actions;
    ui.IconButton(actions, "CloudSavePanel.ShowCode", Place::At({0.5f, 1}, {-222, 0}, {434, 250}), "button_blue",
                  "icon_share", "STRING_CLOUD_SHOW_CODE", cloud, [c = &cloud] { c->ShowCode(); });
    ui.IconButton(actions, "CloudSavePanel.AskCode", Place::At({0.5f, 1}, {222, 0}, {434, 250}), "button_green",
                  "icon_confirm", "STRING_CLOUD_ENTER_CODE", cloud, [c = &cloud] { c->AskCode(); });
    ui.IconButton(actions, "CloudSavePanel.AskServer", Place::At({0.5f, 0}, {-222, 0}, {434, 250}), "button_grey",
                  "icon_settings", "STRING_CLOUD_ADDRESS", cloud, [c = &cloud] { c->AskServer(); });
    cloud.unlinkButton = &ui.IconButton(actions, "CloudSavePanel.Unlink", Place::At({0.5f, 0}, {222, 0}, {434, 250}),
                                        "button_red", "icon_cancel", "STRING_CLOUD_UNLINK", cloud,
                                        [c = &cloud] { c->Unlink(); })
                              .gameObject();

    engine::GameObject& choice = ui.Box(panel, "Choice", Place::BottomStrip(620, 30));
    cloud.choice = &choice;
    cloud.conflictText = &ui.IdLabel(choice, "CloudSavePanel.conflictText", InsetStrip(350, 0, 200), kRemark);
    ui.IconButton(choice, "CloudSavePanel.KeepHere", Place::At({0.5f, 0}, {-222, 0}, {434, 250}), "button_green",
                  "icon_confirm", "STRING_CLOUD_HERE", cloud, [c = &cloud] { c->Keep(true); });
    ui.IconButton(choice, "CloudSavePanel.KeepThere", Place::At({0.5f, 0}, {222, 0}, {434, 250}), "button_blue",
                  "icon_cloud", "STRING_CLOUD_THERE", cloud, [c = &cloud] { c->Keep(false); });
    choice.SetActive(false);
}

void BuildCloudSave(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    engine::Image& face = ui.Picture(canvas, "CloudSavePanel", Place::Center({0, 0}, {960, 1140}), "panel_light");
    face.preserveAspect = false;
    engine::GameObject& panel = face.gameObject();
    ui.Panel(panel, false, PanelMotion::Pop);
    ui.Id(panel, "CloudSavePanel");
    auto* cloud = panel.AddComponent<CloudSavePanel>();
    ui.Localized(panel, "Title", InsetStrip(120, 50, 300), kTitle, "STRING_CLOUD_TITLE");
    cloud->containingText = &ui.IdLabel(panel, "CloudSavePanel.containingText", InsetStrip(240, 190, 200), kLine);
    cloud->codeText = &ui.IdLabel(panel, "CloudSavePanel.codeText", InsetStrip(110, 440, 200), kCode);
    BuildCloudActions(ui, *cloud, panel);
    ui.IconButton(panel, "CloudSavePanel.HideCloudSavePanel", Place::At({1, 1}, {-20, -20}, {110, 110}),
                  "button_red", "icon_close", nullptr, gui, [c = cloud] { c->HideCloudSavePanel(); }).backCloses = true;
    engine::Button& button = ui.IconButton(canvas, "CloudSaveButton", Place::At({0, 1}, {100, -420}, {150, 150}),
                                           "button_blue", "icon_cloud", nullptr, gui,
                                           [c = cloud] { c->OpenCloudSavePanel(); });
    cloud->cloudButton = &button.gameObject();
    engine::Image& mark = ui.Picture(button.gameObject(), "CloudSaveButton.failMark",
                                     Place::At({1, 1}, {10, 10}, {70, 70}), "icon_not_saved");
    ui.Id(mark.gameObject(), "CloudSaveButton.failMark");
    cloud->failMark = &mark.gameObject();
    mark.gameObject().SetActive(false);
    button.gameObject().AddComponent<CloudSaveButton>();
}

}  // namespace

void BuildOfflinePanels(ui::UiLayout& ui, GUI& gui, engine::GameObject& panelCanvas) {
    // The remarks under the offline figures, one per line.
    gui.TextFileKey = "STRING_CHRONO_REMARKS";
    BuildChronoPanel(ui, gui, panelCanvas);
    BuildCloudSave(ui, gui, panelCanvas);
}

}  // namespace game
