// The HUD laid out in code on the portrait reference: resource bar on top, button bar below. In
// landscape the resources stack in the top left corner and the buttons in a column on the right.
#include "game/ui/HudBuilder.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/map/CameraMovement.h"
#include "game/ui/ClearOfPanels.h"
#include "game/ui/CountUp.h"
#include "game/ui/GUI.h"
#include "game/ui/HudPanels.h"
#include "game/ui/KeyShortcuts.h"
#include "game/ui/NextGoal.h"
#include "game/ui/OfflinePanels.h"
#include "game/ui/PerformanceTest.h"
#include "game/ui/QuitManager.h"
#include "game/ui/SaveWarning.h"
#include "game/ui/Sound.h"
#include "game/ui/SoundBank.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using engine::Vec2;
using ui::LabelStyle;
using ui::Place;
using Voltmere::GUI;

constexpr float kTopBarHeight = 230;
// The power chip holds "stored/capacity", the widest of the three amounts.
constexpr float kChipWidth = 290, kPowerChipWidth = 460, kChipHeight = 150, kChipGap = 10;
constexpr float kChipStep = (kChipWidth + kPowerChipWidth) / 2 + kChipGap;
// Two rows of three buttons, each wide enough for its caption in readable letters.
constexpr int kBarColumns = 3;
constexpr float kBarHeight = 350;
constexpr engine::Vec2 kBarButton{330, 150};
constexpr float kBarRowStep = 164;
// Landscape: the chips one under the other in a block as wide as the widest; the bar one button wide.
constexpr float kChipBlockMargin = 20;
constexpr float kChipBlockWidth = kPowerChipWidth + 2 * kChipBlockMargin;
constexpr float kChipBlockHeight = 3 * kChipHeight + 2 * kChipGap + 2 * kChipBlockMargin;
constexpr float kBarColumnWidth = kBarButton.x + 40;
// The bar's column starts under the corner buttons' row.
constexpr float kBarColumnTop = 24 + ui::kCornerButton + 26;
constexpr float kToggleButton = 96;
// Above every other canvas of the game, the tutorial's hand included.
constexpr int kMessageCanvasOrder = 100;

// One resource: icon, amount and gain per second in a rounded chip.
struct Chip {
    // Carries the two labels back to BuildResourceBar, which stores them in GUI's fields.
    engine::Text* value;
    engine::Text* gain;
};

Chip ResourceChip(ui::UiLayout& ui, engine::GameObject& bar, const std::string& name, int slot, float x, float width,
                  const std::string& icon, engine::Color accent) {
    engine::GameObject& chip =
        ui.Picture(bar, name, Place::At({0.5f, 1}, {x, -40}, {width, kChipHeight}), "panel_blue",
                   ui::style::kChipTint)
            .gameObject();
    chip.GetComponent<engine::Image>()->preserveAspect = false;
    ui.Landscape(chip, Place::At({0.5f, 1}, {0, -kChipBlockMargin - float(slot) * (kChipHeight + kChipGap)},
                                 {kPowerChipWidth, kChipHeight}));
    ui.Picture(chip, "Icon", Place::At({0, 0.5f}, {12, 0}, {70, 70}), icon).raycastTarget = false;
    Chip c;
    c.value = &ui.Label(chip, "Value", Place{{0, 0.5f}, {1, 1}, {0, 0.5f}, {92, -4}, {-104, -8}},
                        LabelStyle{50, TextAlign::MiddleLeft, accent, true});
    c.gain = &ui.Label(chip, "Gain", Place{{0, 0}, {1, 0.5f}, {0, 0.5f}, {92, 4}, {-104, -8}},
                       LabelStyle{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kPositive, false});
    return c;
}

// Shorthand for components: the id goes on the game object that carries the component, not on the
// component itself.
void Register(ui::UiLayout& ui, engine::Component& c, const std::string& id) { ui.Id(c.gameObject(), id); }

void BuildResourceBar(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    engine::Image& bar = ui.Picture(canvas, "TopBar", Place::TopStrip(kTopBarHeight), "panel_dark",
                                    engine::Color{1, 1, 1, 0.92f});
    bar.preserveAspect = false;
    engine::GameObject& top = bar.gameObject();
    ui.Landscape(top, Place{{0, 1}, {0, 1}, {0, 1}, {}, {kChipBlockWidth, kChipBlockHeight}});
    const Chip money = ResourceChip(ui, top, "MoneyChip", 0, -kChipStep, kChipWidth, "icon_money", ui::style::kGold);
    const Chip power = ResourceChip(ui, top, "PowerChip", 1, 0, kPowerChipWidth, "icon_power", engine::kWhite);
    const Chip research =
        ResourceChip(ui, top, "ResearchChip", 2, kChipStep, kChipWidth, "icon_research", ui::style::kDim);
    power.value->fontSize = ui::kMinTextUnits;  // "12.50k/200.00" needs the room
    for (const Chip& counted : {money, power}) counted.value->gameObject().AddComponent<CountUp>();
    gui.moneyText = money.value;
    gui.moneyGainTxt = money.gain;
    gui.powerText = power.value;
    gui.powerGainTxt = power.gain;
    gui.researchText = research.value;
    gui.researchGainTxt = research.gain;
    Register(ui, *money.value, "GUI.moneyText");
    Register(ui, *money.gain, "GUI.moneyGainTxt");
    Register(ui, *power.value, "GUI.powerText");
    Register(ui, *power.gain, "GUI.powerGainTxt");
    Register(ui, *research.value, "GUI.researchText");
    Register(ui, *research.gain, "GUI.researchGainTxt");
}

// Sound, help and more under the resource bar on the right; the bonus timer on the left.
void BuildCornerButtons(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    static_assert(ui::kCornerRowY == -kTopBarHeight - 20, "the corner buttons stand under the resource bar");
    const float y = ui::kCornerRowY;
    auto corner = [&](const char* id, int slot, const char* icon, void (GUI::*handler)()) -> engine::Button& {
        engine::Button& button = ui.IconButton(canvas, id, ui::CornerButton(slot), "button_grey", icon, nullptr, gui,
                                               [g = &gui, handler] { (g->*handler)(); });
        ui.Landscape(button.gameObject(), ui::LandscapeCornerButton(slot));
        return button;
    };
    engine::Button& mute = corner("GUI.MuteSound", 0, "icon_sound_off", &GUI::MuteSound);
    // The "on" state covers the "off" one with a face of its own while the sound plays, so the
    // button shows one state at a time.
    engine::Image& on = ui.Picture(mute.gameObject(), "SoundOn", Place::Fill(), "button_grey");
    on.preserveAspect = false;
    on.raycastTarget = false;
    ui.Picture(on.gameObject(), "Icon", Place::Fill(ui::kCornerButton * 0.18f), "icon_sound_on").raycastTarget = false;
    gui.soundIcon = &on.gameObject();
    ui.Id(on.gameObject(), "GUI.soundIcon");
    gui.helpButton = &corner("GUI.HelpPanel", 1, "icon_help", &GUI::HelpPanel).gameObject();
    gui.moreButton = &corner("GUI.MorePanel", 2, "icon_more", &GUI::MorePanel).gameObject();

    engine::Image& timer =
        ui.Picture(canvas, "MoreProductionTimer", Place::At({0, 1}, {24, y - 15}, {300, 80}), "panel_dark");
    timer.preserveAspect = false;
    ui.Landscape(timer.gameObject(), Place::At({0, 1}, {24, -kChipBlockHeight - 20}, {300, 80}));
    ui.Picture(timer.gameObject(), "Icon", Place::At({0, 0.5f}, {10, 0}, {60, 60}), "icon_clock").raycastTarget =
        false;
    engine::Text& text = ui.Label(timer.gameObject(), "Text", Place{{0, 0}, {1, 1}, {0, 0.5f}, {80, 0}, {-90, 0}},
                                  LabelStyle{ui::kMinTextUnits, TextAlign::MiddleLeft, engine::kWhite, true});
    gui.moreProductionTimerText = &text;
    gui.moreProductionTimerLine = &timer.gameObject();
    Register(ui, text, "GUI.moreProductionTimerText");
}

// Under the bonus timer, left of the map: shown while saves fail; a tap saves at once. The
// message that says why lies over it for its few seconds.
void BuildSaveWarning(ui::UiLayout& ui, engine::GameObject& hudObject, engine::GameObject& canvas) {
    SaveWarning& warning = *hudObject.AddComponent<SaveWarning>();
    engine::Image& mark =
        ui.Picture(canvas, "SaveWarning", Place::At({0, 1}, {24, -kTopBarHeight - 131}, {300, 80}), "panel_dark");
    mark.preserveAspect = false;
    ui.Landscape(mark.gameObject(), Place::At({0, 1}, {24, -kChipBlockHeight - 116}, {300, 80}));
    mark.gameObject().AddComponent<engine::Button>()->onClick.AddListener(warning, [w = &warning] { w->SaveNow(); });
    ui.Picture(mark.gameObject(), "Icon", Place::At({0, 0.5f}, {10, 0}, {60, 60}), "icon_not_saved").raycastTarget = false;
    engine::Text& text = ui.Localized(mark.gameObject(), "Text", Place{{0, 0}, {1, 1}, {0, 0.5f}, {80, 0}, {-90, 0}},
                                      LabelStyle{ui::kMinTextUnits, TextAlign::MiddleLeft, ui::style::kAlert, true},
                                      "STRING_HUD_NOT_SAVED");
    ui.Id(mark.gameObject(), "SaveWarning.SaveNow");
    Register(ui, text, "SaveWarning.warningText");
    mark.gameObject().SetActive(false);
    warning.warningMark = &mark.gameObject();
}

// Under the resource bar on the left, where the bonus timer stands while a bonus runs: what to
// work toward next and how long it is.
void BuildNextGoal(ui::UiLayout& ui, engine::GameObject& hudObject, engine::GameObject& canvas) {
    NextGoal& goal = *hudObject.AddComponent<NextGoal>();
    engine::Image& face = ui.Picture(canvas, "NextGoal", Place::At({0, 1}, {24, ui::kCornerRowY}, {480, 110}),
                                     "panel_dark", engine::Color{1, 1, 1, 0.9f});
    face.preserveAspect = false;
    ui.Landscape(face.gameObject(), Place::At({0, 1}, {24, -kChipBlockHeight - 20}, {480, 110}));
    face.gameObject().AddComponent<engine::Button>()->onClick.AddListener(goal, [g = &goal] { g->Open(); });
    ui.Id(face.gameObject(), "GUI.NextGoal");
    ui.Picture(face.gameObject(), "Icon", Place::At({0, 0.5f}, {10, 0}, {60, 60}), "icon_star").raycastTarget = false;
    engine::Text& text = ui.Label(face.gameObject(), "Text", Place{{0, 0}, {1, 1}, {0, 0.5f}, {80, 0}, {-90, -10}},
                                  LabelStyle{ui::kMinTextUnits, TextAlign::MiddleLeft, engine::kWhite, true});
    goal.line = &face.gameObject();
    goal.text = &text;
    Register(ui, text, "GUI.nextGoalText");
}

// The message line on a canvas of its own, over every other: a message answers what the player
// just did, whatever panel, window or guide is open.
void BuildMessageLine(ui::UiLayout& ui, GUI& gui) {
    engine::GameObject& column = ui.Column(ui.Canvas("MessageCanvas", kMessageCanvasOrder).gameObject());
    engine::Image& line = ui.Picture(column, "MessageLine", Place::At({0.5f, 1}, {0, -430}, {940, 120}),
                                     "panel_dark", engine::Color{1, 1, 1, 0.95f});
    line.preserveAspect = false;
    line.raycastTarget = false;
    ui.Landscape(line.gameObject(), Place::At({0.5f, 1}, {0, -160}, {940, 120}));
    engine::Text& message = ui.Label(line.gameObject(), "Text", Place::Fill(20),
                                     LabelStyle{46, TextAlign::MiddleCenter, ui::style::kGold, true});
    gui.messageLine = &line.gameObject();
    gui.messageText = &message;
    Register(ui, message, "GUI.messageText");
}

void BuildHint(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    engine::Image& hint = ui.Picture(canvas, "TutorialCanvas", Place::At({0.5f, 1}, {0, -570}, {980, 110}),
                                     "panel_blue");
    hint.preserveAspect = false;
    hint.raycastTarget = false;
    ui.Landscape(hint.gameObject(), Place::At({0.5f, 1}, {0, -24}, {980, 110}));
    engine::Text& hintText = ui.Label(hint.gameObject(), "Text", Place::Fill(18),
                                      LabelStyle{38, TextAlign::MiddleCenter, engine::kWhite, true});
    gui.tutorialCanvas = &hint.gameObject();
    gui.tutorialText = &hintText;
    ui.Id(hint.gameObject(), "GUI.tutorialCanvas");
    Register(ui, hintText, "GUI.tutorialText");
}

// One row of the button table. The last two members are pointers to members: the GUI method a
// click calls, and the GUI field that receives the finished button.
struct BarButton {
    const char* id;
    const char* background;
    const char* icon;
    const char* caption;
    void (GUI::*handler)();
    engine::Ref<engine::GameObject> GUI::*field;
};

// The order here is the order on screen: the first three entries fill the lower row from left to
// right, the next three the upper row. More than six would need another row, since every slot from
// 3 on gets the upper row's height.
constexpr BarButton kBarButtons[] = {
    {"GUI.BuildMode", "button_green", "icon_build", "STRING_HUD_BUILD", &GUI::BuildMode, &GUI::buildModeButton},
    {"GUI.DeleteMode", "button_red", "icon_delete", "STRING_HUD_DELETE", &GUI::DeleteMode, &GUI::DeleteButton},
    {"GUI.UpgradePanel", "button_orange", "icon_upgrade", "STRING_HUD_UPGRADE", &GUI::UpgradePanel,
     &GUI::UpgradeButton},
    {"GUI.ResearchPanel", "button_blue", "icon_research_panel", "STRING_HUD_RESEARCH", &GUI::ResearchPanel,
     &GUI::ResearchButton},
    {"GUI.StatsPanel", "button_blue", "icon_statistics", "STRING_HUD_STATS", &GUI::StatsPanel, &GUI::statsButton},
    {"GUI.SellPower", "button_orange", "icon_sell", "STRING_HUD_SELL", &GUI::SellPower, &GUI::sellButton},
};

// The button bar: hidden while a side panel is open, swapped for the exit button in a mode.
void BuildButtonBar(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    engine::GameObject& hud = ui.Box(canvas, "HUD", Place::Fill());
    engine::Animator& hudAnim = ui.Panel(hud, true, engine::PanelMotion::SlideDown);
    for (const char* mode : {"HideBMode", "HideDMode"}) hudAnim.AddPanelTrigger(mode, false);
    for (const char* mode : {"ShowBMode", "ShowDMode"}) hudAnim.AddPanelTrigger(mode, true);
    gui.hudCanvas = &hud;
    gui.hudCanvasAnim = &hudAnim;
    ui.Id(hud, "GUI.hudCanvas");

    engine::Image& bar = ui.Picture(hud, "Buttons", Place::BottomStrip(kBarHeight), "panel_dark");
    bar.preserveAspect = false;
    ui.Landscape(bar.gameObject(), Place{{1, 0}, {1, 1}, {1, 0}, {}, {kBarColumnWidth, -kBarColumnTop}});
    gui.buttons = &bar.gameObject();
    ui.Id(bar.gameObject(), "GUI.buttons");
    // Building and deleting in the lower row, by the thumb; the sale's amount rises from the upper one.
    const float step = ui::kReference.x / kBarColumns;
    int slot = 0;
    for (const BarButton& b : kBarButtons) {
        const float x = (float(slot % kBarColumns) - float(kBarColumns - 1) / 2) * step;
        const float y = slot < kBarColumns ? -kBarRowStep / 2 : kBarRowStep / 2;
        engine::Button& button = ui.IconButton(bar.gameObject(), b.id, Place::At({0.5f, 0.5f}, {x, y}, kBarButton),
                                               b.background, b.icon, b.caption, gui, [g = &gui, h = b.handler] { (g->*h)(); });
        ui.Landscape(button.gameObject(),
                     Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20 - float(slot) * kBarRowStep}, kBarButton});
        gui.*(b.field) = &button.gameObject();
        ++slot;
    }
    // Over the sell button, hidden until a sale.
    engine::GameObject& rise = ui.Box(*gui.sellButton, "SellAmount", Place::At({0.5f, 1}, {0, 0}, {360, 70}));
    // In landscape the button above is the statistics': the amount rises beside the bar, over the map.
    ui.Landscape(rise, Place{{0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {-20, 0}, {360, 70}});
    engine::Text& amount =
        ui.IdLabel(rise, "GUI.sellAmountText", Place::Fill(), {56, TextAlign::MiddleCenter, ui::style::kGold, true});
    amount.gameObject().SetActive(false);
    gui.sellAmountText = &amount;

    gui.showSprite = "icon_chevron_down";
    gui.hideSprite = "icon_chevron_up";
    engine::Button& toggle = ui.IconButton(hud, "GUI.ShowAndHideButtons",
                                           Place::At({1, 0}, {-20, kBarHeight + 16}, {kToggleButton, kToggleButton}),
                                           "button_grey", gui.showSprite, nullptr, gui, [g = &gui] { g->ShowAndHideButtons(); });
    ui.Landscape(toggle.gameObject(), Place::At({1, 0}, {-kBarColumnWidth - 24, 24}, {kToggleButton, kToggleButton}));
    gui.showButtonsButton = &toggle.gameObject();
    gui.showButtonsImage = toggle.gameObject().transform().children().front()->gameObject().GetComponent<engine::Image>();
}

// The two fixed zoom levels, bottom left above the bar; they stay in every mode, so a far tile
// can be reached while building, and step aside while a panel lies over their corner.
void BuildZoomButtons(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas, CameraMovement& movement) {
    constexpr float kZoomButton = 96;
    engine::GameObject& group = ui.Box(canvas, "ZoomButtons", Place::Fill());
    auto* clear = canvas.AddComponent<ClearOfPanels>();
    clear->target = &group;
    clear->panels = {gui.buildPanelAnim, gui.upgradePanelAnim, gui.researchPanelAnim, gui.helpPanelAnim,
                     gui.morePanelAnim, gui.statsPanelAnim};
    clear->objects = {gui.contactPanel, engine::Ref<engine::GameObject>(ui.engine().services().ui->ids().Find("SettingsPanel.settingsPanel"))};
    const auto zoom = [&](const char* id, float x, const char* icon, void (CameraMovement::*handler)()) {
        engine::Button& button =
            ui.IconButton(group, id, Place::At({0, 0}, {x, kBarHeight + 16}, {kZoomButton, kZoomButton}), "button_grey",
                          icon, nullptr, movement, [m = &movement, handler] { (m->*handler)(); });
        // No bar under them in landscape: the bottom left corner.
        ui.Landscape(button.gameObject(), Place::At({0, 0}, {x, 24}, {kZoomButton, kZoomButton}));
        return &button;
    };
    movement.zoomInButton = zoom("CameraMovement.ZoomInCamera", 20, "icon_zoom_in", &CameraMovement::ZoomInCamera);
    movement.zoomOutButton = zoom("CameraMovement.ZoomOutCamera", 20 + ui::kFingerUnits + 8, "icon_zoom_out",
                                  &CameraMovement::ZoomOutCamera);
    movement.FollowSize();
}

// The way out of a mode, shown in the bar's place while building or deleting.
void BuildModeExits(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    // Both exits share this one spot. That works because entering a mode shows just its own exit,
    // and leaving either mode hides both.
    const Place place = Place::At({0.5f, 0}, {0, 40}, {190, 190});
    // The build menu lies over the way out of build mode until a kind is chosen.
    engine::GameObject& exits = ui.Box(canvas, "ModeExits", Place::Fill());
    auto* clear = canvas.AddComponent<ClearOfPanels>();
    clear->target = &exits;
    clear->panels = {gui.buildPanelAnim};
    // Leaving goes through the same BuildMode call that the bar's button uses, so that method has
    // to act as a toggle; DeleteMode likewise.
    engine::Button& exitBuild = ui.IconButton(exits, "GUI.exitBuildModeButton", place, "button_red", "icon_cancel",
                                              "STRING_HUD_CANCEL", gui, [g = &gui] { g->BuildMode(); });
    engine::Button& exitDelete = ui.IconButton(exits, "GUI.exitDeleteModeButton", place, "button_red",
                                               "icon_cancel", "STRING_HUD_CANCEL", gui, [g = &gui] { g->DeleteMode(); });
    exitBuild.backCloses = exitDelete.backCloses = true;
    // The trigger callbacks below outlive this function. They keep copies of these references and
    // test them before use, so a trigger fired with an empty reference does nothing.
    const engine::Ref<engine::GameObject> build(&exitBuild.gameObject());
    const engine::Ref<engine::GameObject> del(&exitDelete.gameObject());
    build->SetActive(false);
    del->SetActive(false);
    gui.exitBuildModeButton = build;
    gui.exitDeleteModeButton = del;
    // Needs the animator that BuildButtonBar stored; without it this would dereference an empty
    // reference.
    engine::Animator& hudAnim = *gui.hudCanvasAnim;
    hudAnim.OnTrigger("HideBMode", [build] {
        if (build) build->SetActive(true);
    });
    hudAnim.OnTrigger("HideDMode", [del] {
        if (del) del->SetActive(true);
    });
    // Back to the normal look, or the first frame laid: the confirmation panel takes over.
    for (const char* trigger : {"ShowBMode", "ShowDMode", "Show", "HideCButton"}) {
        hudAnim.OnTrigger(trigger, [build, del] {
            for (const auto& exit : {build, del}) {
                if (exit) exit->SetActive(false);
            }
        });
    }
}

// Three buttons in a column at the left, built only in developer mode. They start at -370 and go
// down by 100 each, to -470 and -570, which leaves 10 between buttons 90 high.
void BuildDeveloperControls(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    struct Control {
        const char* id;
        const char* icon;
        void (GUI::*handler)();
    };
    constexpr Control kControls[] = {{"GUI.AddMoney", "icon_money", &GUI::AddMoney},
                                     {"GUI.AddRes", "icon_research", &GUI::AddRes},
                                     {"GUI.ResetMoneyAndRes", "icon_renew", &GUI::ResetMoneyAndRes}};
    float y = -kTopBarHeight - 140;
    for (const Control& c : kControls) {
        ui.IconButton(canvas, c.id, Place::At({0, 1}, {24, y}, {90, 90}), "button_grey", c.icon, nullptr, gui,
                      [g = &gui, h = c.handler] { (g->*h)(); });
        y -= 100;
    }
}

void BuildSound(engine::Engine& engine) {
    // Synthesized once per program: the clips are shared by every game scene.
    static const SoundBank bank = SoundBank::Synthesize();
    engine::GameObject& g = engine.CreateObject("Sound");
    g.AddComponent<engine::AudioSource>();
    auto* sound = g.AddComponent<Sound>();
    // Explosions get an audio source of their own on a child object, apart from the one that sits
    // beside the Sound component.
    sound->explosionSource = engine.CreateObject("ExplosionSource", &g).AddComponent<engine::AudioSource>();
    sound->buttonClip = bank.buttonClip;
    sound->explosionClip = bank.explosionClip;
    sound->sellClip = bank.sellClip;
    sound->notEnoughMoneyClip = bank.notEnoughMoneyClip;
    sound->mailClip = bank.mailClip;
    sound->deleteClip = bank.deleteClip;
    sound->placeFrameClip = bank.placeFrameClip;
    sound->buildClip = bank.buildClip;
    sound->wrongClip = bank.wrongClip;
}

}  // namespace

void BuildHud(engine::Engine& engine) {
    ui::UiLayout ui(engine);
    engine::Canvas& main = ui.Canvas("CanvasM", 0);
    engine::Canvas& info = ui.Canvas("InfoCanvas", -1);
    engine::Canvas& action = ui.Canvas("ActionCanvas", 1);
    engine::Canvas& panels = ui.Canvas("PanelCanvas", 2);
    engine::Canvas& destroy = ui.Canvas("DestroyCanvas", 3);

    engine::GameObject& hudObject = engine.CreateObject("GUI");
    GUI& gui = *hudObject.AddComponent<GUI>();
    hudObject.AddComponent<KeyShortcuts>();
    gui.canvasM = &main.gameObject();
    gui.actionCanvas = &action.gameObject();
    gui.destroyCanvas = &destroy.gameObject();
    gui.canvasM_Scaler = &main;
    gui.actionCanvas_Scaler = &action;
    gui.destroycanvas_Scaler = &destroy;
    gui.HUDCanvasScaler = &main;

    engine::GameObject& column = ui.EdgeColumn(main.gameObject());
    BuildResourceBar(ui, gui, column);
    BuildCornerButtons(ui, gui, column);
    BuildSaveWarning(ui, hudObject, column);
    BuildNextGoal(ui, hudObject, column);
    BuildHint(ui, gui, column);
    BuildButtonBar(ui, gui, column);
    if (engine.services().developerMode) BuildDeveloperControls(ui, gui, ui.Column(action.gameObject()));
    BuildSidePanels(ui, gui, panels.gameObject());
    if (CameraMovement* movement = engine.FindObjectOfType<CameraMovement>()) {
        BuildZoomButtons(ui, gui, column, *movement);
    }
    BuildModeExits(ui, gui, action.gameObject());
    BuildOfflinePanels(ui, gui, panels.gameObject());
    BuildDestroyWarning(ui, gui, destroy.gameObject());
    BuildInfoWindow(ui, gui, info.gameObject());
    BuildMessageLine(ui, gui);

    BuildSound(engine);
    if (!engine.FindObjectOfType<QuitManager>()) engine.CreateObject("QuitManager").AddComponent<QuitManager>();
    engine.CreateObject("PerformanceTest").AddComponent<PerformanceTest>();
}

}  // namespace game
