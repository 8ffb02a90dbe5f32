// The settings panel laid out in code: the number display, the backup rows, copy and paste, and
// the question.
#include "game/ui/SettingsPanelLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/persistence/CloudSavePanel.h"
#include "game/ui/BackupOffer.h"
#include "game/ui/NumberDisplaySetting.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

// Builds the settings panel's controls once, ties the buttons to component methods and stores
// references to the parts that change later. SettingsPanel and NumberDisplaySetting are added to
// the canvas rather than to the panel, so hiding the panel does not switch them off. The root is
// made first, the helpers hang their parts under it, and it is hidden at the end. The backup rows
// and the question start hidden as well, until SettingsPanel shows them.
constexpr float kRowHeight = 88;
// The rows keep this much narrower than the panel, clear of its rim on both sides.
constexpr float kRowInset = 140;
// The top edge of the first row, measured from the panel's top. The number display covers -180 to
// -280, so a gap of 10 remains; the third row starts at -290 - 88 * 2 = -466.
constexpr float kFirstRowY = -290;
const LabelStyle kBody{42, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kRow{36, TextAlign::MiddleLeft, ui::style::kInk, false};
const LabelStyle kSample{40, TextAlign::MiddleRight, ui::style::kInk, true};

// The number display switch under the title: its check, its label and how an amount reads now.
void BuildNumberDisplay(ui::UiLayout& ui, engine::GameObject& canvas, engine::GameObject& root) {
    auto* setting = canvas.AddComponent<NumberDisplaySetting>();
    // A Place lists the lower anchor, upper anchor, pivot, position and size. Where the two
    // anchors differ, the size is added to the parent's, so a negative one insets: this row is the
    // panel's width less 140, and 100 high.
    engine::GameObject& row = ui.Box(root, "NumberDisplay", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -180}, {-kRowInset, 100}});
    // The pointer is captured by value, because the press comes long after this function's locals
    // are gone.
    engine::Button& check = ui.IconButton(row, "NumberDisplaySetting.SwitchNumberDisplay", Place::At({0, 0.5f}, {0, 0}, {100, 100}),
                                          "button_grey", "icon_confirm", nullptr, *setting,
                                          [s = setting] { s->SwitchNumberDisplay(); });
    // The button's first child is taken as the check mark, so the button must have one, and a
    // child placed before it would be wired in its stead.
    engine::GameObject& mark = check.gameObject().transform().children().front()->gameObject();
    setting->checkmark = &mark;
    ui.Id(mark, "NumberDisplaySetting.checkmark");
    // The label starts 120 from the left, past the 100-wide check. Being 360 narrower than the
    // row, it ends 240 from the right edge, which leaves 20 before the 220-wide sample.
    ui.Localized(row, "Label", Place{{0, 0}, {1, 1}, {0, 0.5f}, {120, 0}, {-360, 0}}, kRow, "STRING_SETTINGS_SCIENTIFIC");
    setting->sampleText = &ui.IdLabel(row, "NumberDisplaySetting.sampleText", Place::At({1, 0.5f}, {0, 0}, {220, 90}), kSample);
}


void BuildBackupRows(ui::UiLayout& ui, SettingsPanel& panel, engine::GameObject& root) {
    // Backups count from 1, as AskRestore() expects, while the arrays count from 0: backup 1 goes
    // into slot 0.
    for (int n = 1; n <= SettingsPanel::kRows; ++n) {
        const std::string number = std::to_string(n);
        // Rows are 88 apart but only 78 high, which leaves 10 between them: the first covers -290
        // to -368 and the second starts at -378.
        engine::GameObject& row =
            ui.Box(root, "Backup" + number, Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, kFirstRowY - kRowHeight * float(n - 1)}, {-kRowInset, kRowHeight - 10}});
        panel.backupRows[size_t(n) - 1] = &row;
        // The text stops 110 short of the row's right end, leaving room for the 90-wide restore
        // button and a gap of 20.
        panel.backupTexts[size_t(n) - 1] = &ui.IdLabel(row, "SettingsPanel.backupText." + number,
                                                    Place{{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-110, 0}}, kRow);
        // The number is captured by value, so each button keeps its own after the loop has moved
        // on.
        ui.IconButton(row, "SettingsPanel.AskRestore." + number, Place::At({1, 0.5f}, {0, 0}, {90, 90}), "button_blue",
                      "icon_renew", nullptr, panel, [p = &panel, n] { p->AskRestore(n); });
        row.SetActive(false);
    }
    // The panel holds the outer label's object. The translated text is made as its child, so
    // showing or hiding that one object covers both.
    panel.noBackupsText =
        &ui.IdLabel(root, "SettingsPanel.noBackupsText", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {-200, 300}}, kBody)
             .gameObject();
    ui.Localized(*panel.noBackupsText, "Text", Place::Fill(), kBody, "STRING_SETTINGS_NO_BACKUPS");
}

void BuildConfirmPanel(ui::UiLayout& ui, SettingsPanel& panel, engine::GameObject& root) {
    engine::Image& face = ui.Picture(root, "SettingsPanel.confirmPanel", Place::Center({0, 0}, {900, 620}), "panel_light");
    // The face takes the full 900 by 620 instead of keeping the picture's own proportions.
    face.preserveAspect = false;
    engine::GameObject& confirm = face.gameObject();
    ui.Id(confirm, "SettingsPanel.confirmPanel");
    panel.confirmPanel = &confirm;
    // The lower anchor at 0.35 keeps the question in the upper part of the panel, above the
    // buttons: 620 * 0.65 = 403, less 60, gives a text box 343 high and 820 wide.
    panel.confirmText = &ui.IdLabel(confirm, "SettingsPanel.confirmText",
                                 Place{{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {}, {-80, -60}}, kBody);
    ui.IconButton(confirm, "SettingsPanel.Confirm", Place::At({0.5f, 0}, {-130, 40}, {200, 200}), "button_green",
                  "icon_confirm", "STRING_OK", panel, [p = &panel] { p->Confirm(); });
    // Of the two answers only this one sets backCloses, which ties the back key to keeping the
    // save, not to replacing it.
    ui.IconButton(confirm, "SettingsPanel.Cancel", Place::At({0.5f, 0}, {130, 40}, {200, 200}), "button_red",
                  "icon_cancel", "STRING_SETTINGS_CANCEL", panel, [p = &panel] { p->Cancel(); }).backCloses = true;
    confirm.SetActive(false);
}

}  // namespace

void BuildSettingsPanel(ui::UiLayout& ui, engine::GameObject& canvas, engine::GameObject& morePanel,
                        engine::Animator& morePanelAnim) {
    auto* panel = canvas.AddComponent<SettingsPanel>();
    panel->morePanelAnim = &morePanelAnim;
    engine::Button& show = ui.IconButton(morePanel, "SettingsPanel.ShowPanel", Place::At({0.5f, 1}, {0, -900}, {240, 240}),
                                         "button_grey", "icon_settings", "STRING_PANEL_SETTINGS", *panel,
                                         [p = panel] { p->ShowPanel(); });
    ui.Landscape(show.gameObject(), ui::LandscapeMoreButton(1));

    // Beside the more panel, not in it: the more panel steps aside while this one shows.
    engine::GameObject& root = ui.Face(canvas, "SettingsPanel.settingsPanel", Place::SidePanel());
    ui.Landscape(root, Place::LandscapeSidePanel());
    panel->settingsPanel = &root;
    ui.TitleAndClose(root, "STRING_PANEL_SETTINGS", "SettingsPanel.settingsPanel.Close", *panel, [p = panel] { p->Hide(); });
    // The cloud save opens over this panel, from the title's other corner.
    ui.IconButton(root, "SettingsPanel.OpenCloudSave", Place::At({0, 1}, {20, -20}, {110, 110}), "button_blue", "icon_cloud",
                  nullptr, *panel, [] {
                      // The cloud panel is looked up at the press, so it need not exist when this
                      // button is built; if there is none, the press does nothing.
                      if (CloudSavePanel* cloud = CloudSavePanel::Instance.get()) cloud->OpenCloudSavePanel();
                  });
    BuildNumberDisplay(ui, canvas, root);
    BuildBackupRows(ui, *panel, root);
    ui.IconButton(root, "SettingsPanel.ExportToClipboard", Place::At({0.5f, 0}, {-190, 40}, {340, 200}), "button_blue",
                  "icon_share", "STRING_SETTINGS_EXPORT", *panel, [p = panel] { p->ExportToClipboard(); });
    ui.IconButton(root, "SettingsPanel.AskImport", Place::At({0.5f, 0}, {190, 40}, {340, 200}), "button_orange",
                  "icon_cloud", "STRING_SETTINGS_IMPORT", *panel, [p = panel] { p->AskImport(); });
    BuildConfirmPanel(ui, *panel, root);
    root.SetActive(false);
    // BackupOffer asks through this panel, so it is added once the panel's references are filled
    // in.
    canvas.AddComponent<BackupOffer>()->settings = panel;
}

}  // namespace game
