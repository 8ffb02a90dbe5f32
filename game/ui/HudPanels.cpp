// The HUD's side panels, the destroy warning and the info window, laid out in code.
#include "game/ui/HudPanels.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/StatsManager.h"
#include "game/ui/FlagImageManager.h"
#include "game/ui/GUI.h"
#include "game/ui/HinduNumeralsButton.h"
#include "game/ui/InfoWindow.h"
#include "game/ui/SettingsPanelLayout.h"
#include "game/ui/StatsPanelLayout.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::PanelMotion;
using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;
using Voltmere::GUI;

// Builds HUD object trees under the canvases it is given and stores their roots, animators and
// texts in the fields of GUI and InfoWindow, which work with them at run time. Panels with an
// animator go through the layout's Panel call, and a pair of root and animator travels back to the
// caller to be stored. Buttons get an id and a callback into their owner, so the owner must live
// as long as the buttons do. The order of building matters where a later step reads a field an
// earlier one filled, as the stats and help contents do.
const LabelStyle kBody{42, TextAlign::MiddleCenter, ui::style::kInk, false};

// Carries the two results of building a panel to the GUI fields. It owns neither object; both
// belong to the tree under the canvas.
struct SidePanel {
    engine::GameObject* root;
    engine::Animator* anim;
};

// A hidden panel with a title and a close button; `id` names the panel, "<id>.Close" its close control.
SidePanel MakePanel(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas, const std::string& id, const Place& place,
                    const char* titleKey, PanelMotion motion, void (GUI::*close)()) {
    engine::GameObject& root = ui.Face(canvas, id, place);
    // The false starts the panel hidden; the motion picks how it comes in, SlideUp for the side
    // panels and Pop for the dialogs.
    engine::Animator& anim = ui.Panel(root, false, motion);
    // The callback outlives this call, so it copies the GUI's address and the member pointer
    // instead of referring to the parameters. For the id "GUI.helpPanel" the close control becomes
    // "GUI.helpPanel.Close".
    ui.TitleAndClose(root, titleKey, id + ".Close", gui, [g = &gui, close] { (g->*close)(); });
    return {&root, &anim};
}

// Adds the shared side placement and its landscape variant to MakePanel. The close button runs the
// panel's own toggle, so closing takes the same path through the GUI as any other press of that
// toggle.
SidePanel MakeSidePanel(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas, const std::string& id,
                        const char* titleKey, void (GUI::*toggle)()) {
    SidePanel panel = MakePanel(ui, gui, canvas, id, Place::SidePanel(), titleKey, PanelMotion::SlideUp, toggle);
    ui.Landscape(*panel.root, Place::LandscapeSidePanel());
    return panel;
}

// The Arabic-digits check in the more panel. Its component sits on the always-active canvas, so it
// wakes with the scene although the panel starts hidden.
void BuildHinduNumeralsButton(ui::UiLayout& ui, engine::GameObject& canvas, engine::GameObject& morePanel) {
    auto* setting = canvas.AddComponent<HinduNumeralsButton>();
    engine::GameObject& holder = ui.Box(morePanel, "HinduNumerals", Place::At({0.5f, 1}, {0, -770}, {640, 120}));
    ui.Landscape(holder, Place::At({0.5f, 1}, {0, -ui::kLandscapeMoreRows[2]}, {640, 120}));
    // The component, not the GUI, is the owner passed here, which is why it has to be added before
    // the button is made.
    engine::Button& check = ui.IconButton(holder, "HinduNumeralsButton.HinduButtonClick",
                                          Place::At({0, 0.5f}, {0, 0}, {120, 120}), "button_grey", "icon_confirm",
                                          nullptr, *setting, [s = setting] { s->HinduButtonClick(); });
    // Stretched over the 640-wide holder but starting at 150 and 150 narrower, so it covers 150 to
    // 640 and leaves 30 units after the 120-wide check.
    engine::Text& label = ui.Label(holder, "Text", Place{{0, 0}, {1, 1}, {0, 0.5f}, {150, 0}, {-150, 0}}, kBody);
    // This is the whole row, not the check button alone, so switching it off takes the label
    // along.
    setting->hinduButton = &holder;
    // The check mark is found by position: it must stay the first child of the button, or the
    // component would get another object's image.
    setting->checkImage = check.gameObject().transform().children().front()->gameObject().GetComponent<engine::Image>();
    setting->text = &label;
    ui.Id(holder, "HinduNumeralsButton.hinduButton");
    ui.Id(label.gameObject(), "HinduNumeralsButton.text");
}

// The language setting in the more panel: the two arrows, the flag and the language's own name.
void BuildLanguageSetting(ui::UiLayout& ui, GUI& gui, engine::GameObject& morePanel) {
    // The 230 of height hold the flag's 120 at the top and the name's 90 at the bottom, with 20
    // between them.
    engine::GameObject& row = ui.Box(morePanel, "Language", Place::At({0.5f, 1}, {0, -1180}, {900, 230}));
    ui.Landscape(row, Place::At({0.5f, 1}, {0, -ui::kLandscapeMoreRows[3]}, {900, 230}));
    // Makes a press handler for either arrow. The manager is looked up at press time, not
    // captured, so the panel can be built before a manager exists, and a press without one does
    // nothing.
    const auto step = [](void (StatsManager::*change)()) {
        return [change] {
            if (StatsManager* stats = StatsManager::Instance.get()) (stats->*change)();
        };
    };
    ui.IconButton(row, "StatsManager.PreviousLanguage", Place::At({0, 0.5f}, {0, 0}, {160, 160}), "button_blue", "icon_back",
                  nullptr, gui, step(&StatsManager::PreviousLanguage));
    ui.IconButton(row, "StatsManager.NextLanguage", Place::At({1, 0.5f}, {0, 0}, {160, 160}), "button_blue", "icon_forward",
                  nullptr, gui, step(&StatsManager::NextLanguage));
    engine::Image& flag = ui.Picture(row, "Flag", Place::At({0.5f, 1}, {0, 0}, {192, 120}), "flags/en");
    flag.gameObject().AddComponent<FlagImageManager>();
    ui.Id(flag.gameObject(), "FlagImageManager.image");
    // The name is 900 - 380 = 520 wide and centred. The arrows take 160 at each end and leave 580,
    // so 30 stay free on either side.
    engine::Text& name = ui.Label(row, "Name", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-380, 90}}, kBody);
    name.gameObject().AddComponent<LanguageNameText>();
    ui.Id(name.gameObject(), "LanguageNameText.text");
}

// Fills the more panel from top to bottom, then builds the contact panel its button leads to.
void BuildMorePanel(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    const SidePanel more = MakeSidePanel(ui, gui, canvas, "GUI.morePanel", "STRING_PANEL_MORE", &GUI::MorePanel);
    gui.morePanel = more.root;
    gui.morePanelAnim = more.anim;
    engine::Text& prestige = ui.Label(*more.root, "PrestigeBonus", Place::TopStrip(100, 200), kBody);
    ui.Landscape(prestige.gameObject(), Place::TopStrip(100, 160));
    gui.moreButtonPrestidgeText = &prestige;
    ui.Id(prestige.gameObject(), "GUI.moreButtonPrestidgeText");
    engine::Button& prestigeButton =
        ui.IconButton(*more.root, "GUI.PrestigePanelShow", Place::At({0.5f, 1}, {-150, -340}, {240, 240}), "button_orange",
                      "icon_prestige", "STRING_PANEL_PRESTIGE", gui, [g = &gui] { g->PrestigePanelShow(); });
    engine::Button& contact = ui.IconButton(*more.root, "GUI.ContactButton", Place::At({0.5f, 1}, {150, -340}, {240, 240}),
                                            "button_blue", "icon_info", "STRING_PANEL_CONTACT", gui, [g = &gui] { g->ContactButton(); });
    // Portrait centres the pair at -150 and 150, which leaves 60 between two 240-wide buttons.
    // Landscape replaces both places, so a change to one layout does not carry over to the other.
    ui.Landscape(prestigeButton.gameObject(), ui::LandscapeMoreButton(-1));
    ui.Landscape(contact.gameObject(), ui::LandscapeMoreButton(0));

    BuildHinduNumeralsButton(ui, canvas, *more.root);
    BuildLanguageSetting(ui, gui, *more.root);
    // The settings part also gets the panel's animator, so it has to follow MakeSidePanel, which
    // creates it.
    BuildSettingsPanel(ui, canvas, *more.root, *more.anim);

    // Beside the more panel, not in it: the more panel hides while the contact panel shows.
    engine::GameObject& contactRoot = ui.Face(canvas, "GUI.contactPanel", Place::Center({0, -60}, {900, 900}));
    ui.TitleAndClose(contactRoot, "STRING_PANEL_CONTACT", "GUI.ContactCloseButton", gui,
                     [g = &gui] { g->ContactCloseButton(); });
    // Three 240-wide buttons centred 260 apart leave gaps of 20 and span 760 of the panel's 900.
    ui.IconButton(contactRoot, "GUI.MailQo", Place::At({0.5f, 1}, {-260, -330}, {240, 240}), "button_blue", "icon_mail",
                  "STRING_CONTACT_MAIL", gui, [g = &gui] { g->MailQo(); });
    ui.IconButton(contactRoot, "GUI.TwitterQo", Place::At({0.5f, 1}, {0, -330}, {240, 240}), "button_blue", "icon_authors",
                  "STRING_CONTACT_AUTHORS", gui, [g = &gui] { g->TwitterQo(); });
    ui.IconButton(contactRoot, "GUI.TwitterBrel", Place::At({0.5f, 1}, {260, -330}, {240, 240}), "button_blue",
                  "icon_follow", "STRING_CONTACT_MAKER", gui, [g = &gui] { g->TwitterBrel(); });
    // This panel does not go through ui.Panel and has no animator, so it must be switched off by
    // hand to start hidden.
    contactRoot.SetActive(false);
    gui.contactPanel = &contactRoot;
}

}  // namespace

void BuildSidePanels(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    // The build menu has its own placement, so it uses MakePanel directly and gets no landscape
    // place here.
    const SidePanel build = MakePanel(ui, gui, canvas, "GUI.buildingsList_Panel", Place::BuildMenu(),
                                      "STRING_PANEL_BUILD", PanelMotion::SlideUp, &GUI::BuildMode);
    gui.buildingsList_Panel = build.root;
    gui.buildPanelAnim = build.anim;

    // One row for each side panel of the same shape. The member pointers name the GUI fields to
    // fill, so a new panel needs a row here and no further code in the loop.
    struct Toggle {
        const char* id;
        const char* title;
        void (GUI::*toggle)();
        engine::Ref<engine::GameObject> GUI::*root;
        engine::Ref<engine::Animator> GUI::*anim;
    };
    const Toggle kToggles[] = {
        {"GUI.upgradePanel", "STRING_PANEL_UPGRADES", &GUI::UpgradePanel, &GUI::upgradePanel, &GUI::upgradePanelAnim},
        {"GUI.researchPanel", "STRING_PANEL_RESEARCH", &GUI::ResearchPanel, &GUI::researchPanel,
         &GUI::researchPanelAnim},
        {"GUI.helpPanel", "STRING_PANEL_HELP", &GUI::HelpPanel, &GUI::helpPanel, &GUI::helpPanelAnim},
        {"GUI.statsPanel", "STRING_PANEL_STATS", &GUI::StatsPanel, &GUI::statsPanel, &GUI::statsPanelAnim},
    };
    for (const Toggle& t : kToggles) {
        const SidePanel p = MakeSidePanel(ui, gui, canvas, t.id, t.title, t.toggle);
        gui.*(t.root) = p.root;
        gui.*(t.anim) = p.anim;
    }
    // Must come after the loop, which sets statsPanel; the same holds for helpPanel below.
    BuildStatsPanel(ui, gui, *gui.statsPanel);
    // Between the title and the keys line.
    ui.Localized(*gui.helpPanel, "Body", Place{{0, 0}, {1, 1}, {0.5f, 0}, {0, 320}, {-160, -490}}, kBody, "STRING_HELP_BODY");
    // Covers 60 to 300 above the panel's bottom edge. The body starts at 320, and its height of
    // 490 less than the panel's ends it 170 below the top.
    ui.Localized(*gui.helpPanel, "Keys", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {-160, 240}}, kBody,
                 "STRING_HELP_KEYS");
    BuildMorePanel(ui, gui, canvas);

    // Both dialogs share this place. Their close buttons call a Hide method instead of a toggle.
    const Place dialog = Place::Center({0, 0}, {900, 900});
    const SidePanel rate = MakePanel(ui, gui, canvas, "GUI.rateUsPanel", dialog, "STRING_PANEL_RATE", PanelMotion::Pop,
                                     &GUI::RateUsPanelHide);
    gui.rateUsPanel = rate.root;
    gui.rateUsPanelAnim = rate.anim;
    const SidePanel prestige = MakePanel(ui, gui, canvas, "GUI.prestigePanel", dialog, "STRING_PANEL_PRESTIGE",
                                         PanelMotion::Pop, &GUI::PrestigePanelHide);
    gui.prestigePanel = prestige.root;
    gui.prestigePanelAnim = prestige.anim;
}

void BuildDestroyWarning(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    engine::Image& face = ui.Picture(canvas, "GUI.destroyWarningPanel", Place::Center({0, 0}, {900, 620}), "panel_light");
    // Lets the picture stretch to the full 900 by 620 instead of keeping its own proportions.
    face.preserveAspect = false;
    engine::GameObject& root = face.gameObject();
    gui.destroyWarningPanel = &root;
    gui.destroyPanelAnim = &ui.Panel(root, false, PanelMotion::Pop);
    ui.Id(root, "GUI.destroyWarningPanel");
    // The text starts at 42% of the height, about 260 of 620, which clears the button standing
    // between 40 and 240.
    ui.Localized(root, "Text", Place{{0, 0.42f}, {1, 1}, {0.5f, 0.5f}, {}, {-80, -60}}, kBody, "STRING_DESTROY_WARNING");
    // There is no close button on this panel, so the OK button is the one that carries backCloses.
    ui.IconButton(root, "GUI.DestroyWarningPanel", Place::At({0.5f, 0}, {0, 40}, {200, 200}), "button_green",
                  "icon_confirm", "STRING_OK", gui, [g = &gui] { g->DestroyWarningPanel(); }).backCloses = true;
}

void BuildInfoWindow(ui::UiLayout& ui, GUI& gui, engine::GameObject& canvas) {
    // Anchored at the canvas's lower-left corner, so its position is the canvas point it stands on;
    // until it is first pinned over a building, the middle of the screen.
    engine::Image& face = ui.Picture(canvas, "InfoWindow.infoWindowCanvas",
                                     Place{{0, 0}, {0, 0}, {0.5f, 0}, ui::kReference * 0.5f, {520, 330}}, "panel_light");
    face.preserveAspect = false;
    engine::GameObject& root = face.gameObject();
    // On the canvas, which stays active: the window itself starts hidden.
    auto* window = canvas.AddComponent<InfoWindow>();
    window->infoWindowCanvas = &root;
    // The GUI and the component refer to the same root, so hiding it through one is seen by the
    // other.
    gui.infoWindowCanvas = &root;
    ui.Id(root, "InfoWindow.infoWindowCanvas");
    ui.IconButton(root, "InfoWindow.HideWindow", Place::At({1, 1}, {-10, -10}, {80, 80}), "button_red", "icon_close",
                  nullptr, *window, [w = window] { w->HideWindow(); }).backCloses = true;

    const LabelStyle title{40, TextAlign::MiddleLeft, ui::style::kInk, true};
    const LabelStyle name{30, TextAlign::MiddleLeft, ui::style::kInk, false};
    const LabelStyle value{32, TextAlign::MiddleRight, ui::style::kInk, true};
    // One layout: a title and rows of caption and value.
    auto layout = [&](const char* objectName, const char* titleId, std::initializer_list<std::pair<const char*, const char*>> rows,
                      std::vector<engine::Text*>& texts) -> engine::GameObject& {
        // Both layouts fill the same window and overlap; InfoWindow::PlaceAndShow keeps one of
        // them shown at a time.
        engine::GameObject& box = ui.Box(root, objectName, Place::Fill());
        // Runs from 24 to 414 across the 520-wide window, short of the close button, which starts
        // at 430.
        engine::Text& t = ui.Label(box, "Title", Place{{0, 1}, {1, 1}, {0, 1}, {24, -14}, {-130, 70}}, title);
        ui.Id(t.gameObject(), titleId);
        texts.push_back(&t);
        // Rows are 60 high and 66 apart. Three of them start at 100, 166 and 232 below the top, so
        // the last ends at 292 of 330; a fourth would run past the window's edge.
        float y = -100;
        for (const auto& [key, id] : rows) {
            // The text key also serves as the object's name. The caption ends at 60% of the width,
            // 312 of 520, exactly where the value's column begins.
            ui.Localized(box, key, Place{{0, 1}, {0.6f, 1}, {0, 1}, {24, y}, {-24, 60}}, name, key);
            engine::Text& v = ui.Label(box, id, Place{{0.6f, 1}, {1, 1}, {1, 1}, {-24, y}, {-24, 60}}, value);
            ui.Id(v.gameObject(), id);
            texts.push_back(&v);
            y -= 66;
        }
        return box;
    };
    std::vector<engine::Text*> pp, gen;
    window->ppWindow = &layout("PPWindow", "InfoWindow.ppTitleTxt",
                               {{"STRING_INFO_PRODUCES", "InfoWindow.ppProducesTxt"},
                                {"STRING_INFO_GENERATORS", "InfoWindow.ppConGenTxt"},
                                {"STRING_INFO_EFFECTIVENESS", "InfoWindow.ppGenEffTxt"}},
                               pp);
    window->genWindow = &layout("GenWindow", "InfoWindow.genTitleTxt",
                                {{"STRING_INFO_EFFECTIVENESS", "InfoWindow.genEffTxt"},
                                 {"STRING_INFO_HEAT_SOURCES", "InfoWindow.genConPPTxt"}},
                                gen);
    // The lists hold the title first and then the values in row order, so reordering the rows
    // above without these indexes would put figures under the wrong captions.
    window->ppTitleTxt = pp[0];
    window->ppProducesTxt = pp[1];
    window->ppConGenTxt = pp[2];
    window->ppGenEffTxt = pp[3];
    window->genTitleTxt = gen[0];
    window->genEffTxt = gen[1];
    window->genConPPTxt = gen[2];
    // Hidden last, once all parts are in place. Both layouts are still switched on inside it until
    // the first PlaceAndShow picks one.
    root.SetActive(false);
}

}  // namespace game
