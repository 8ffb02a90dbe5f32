// The settings panel laid out in code: the backup rows, copy and paste, and the question.
#include "game/ui/SettingsPanelLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

using engine::TextAlign;
using ui::LabelStyle;
using ui::Place;

constexpr float kRowHeight = 100;
constexpr float kFirstRowY = -190;
const LabelStyle kBody{42, TextAlign::MiddleCenter, ui::style::kInk, false};
const LabelStyle kRow{36, TextAlign::MiddleLeft, ui::style::kInk, false};


void BuildBackupRows(ui::UiLayout& ui, SettingsPanel& panel, engine::GameObject& root) {
    for (int n = 1; n <= SettingsPanel::kRows; ++n) {
        const std::string number = std::to_string(n);
        engine::GameObject& row =
            ui.Box(root, "Backup" + number, Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, kFirstRowY - kRowHeight * float(n - 1)}, {-80, kRowHeight - 10}});
        panel.backupRows[size_t(n) - 1] = &row;
        panel.backupTexts[size_t(n) - 1] = &ui.IdLabel(row, "SettingsPanel.backupText." + number,
                                                    Place{{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-110, 0}}, kRow);
        ui.IconButton(row, "SettingsPanel.AskRestore." + number, Place::At({1, 0.5f}, {0, 0}, {90, 90}), "button_blue",
                      "icon_renew", nullptr, panel, [p = &panel, n] { p->AskRestore(n); });
        row.SetActive(false);
    }
    panel.noBackupsText =
        &ui.IdLabel(root, "SettingsPanel.noBackupsText", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {-200, 300}}, kBody)
             .gameObject();
    ui.Localized(*panel.noBackupsText, "Text", Place::Fill(), kBody, "STRING_SETTINGS_NO_BACKUPS");
}

void BuildConfirmPanel(ui::UiLayout& ui, SettingsPanel& panel, engine::GameObject& root) {
    engine::Image& face = ui.Picture(root, "SettingsPanel.confirmPanel", Place::Center({0, 0}, {900, 620}), "panel_light");
    face.preserveAspect = false;
    engine::GameObject& confirm = face.gameObject();
    ui.Id(confirm, "SettingsPanel.confirmPanel");
    panel.confirmPanel = &confirm;
    panel.confirmText = &ui.IdLabel(confirm, "SettingsPanel.confirmText",
                                 Place{{0, 0.35f}, {1, 1}, {0.5f, 0.5f}, {}, {-80, -60}}, kBody);
    ui.IconButton(confirm, "SettingsPanel.Confirm", Place::At({0.5f, 0}, {-130, 40}, {200, 200}), "button_green",
                  "icon_confirm", "STRING_OK", panel, [p = &panel] { p->Confirm(); });
    ui.IconButton(confirm, "SettingsPanel.Cancel", Place::At({0.5f, 0}, {130, 40}, {200, 200}), "button_red",
                  "icon_cancel", "STRING_SETTINGS_CANCEL", panel, [p = &panel] { p->Cancel(); }).backCloses = true;
    confirm.SetActive(false);
}

}  // namespace

void BuildSettingsPanel(ui::UiLayout& ui, engine::GameObject& canvas, engine::GameObject& morePanel,
                        engine::Animator& morePanelAnim) {
    auto* panel = canvas.AddComponent<SettingsPanel>();
    panel->morePanelAnim = &morePanelAnim;
    ui.IconButton(morePanel, "SettingsPanel.ShowPanel", Place::At({0.5f, 1}, {0, -900}, {240, 240}), "button_grey",
                  "icon_settings", "STRING_PANEL_SETTINGS", *panel, [p = panel] { p->ShowPanel(); });

    // Beside the more panel, not in it: the more panel steps aside while this one shows.
    engine::GameObject& root = ui.Face(canvas, "SettingsPanel.settingsPanel", Place::SidePanel());
    panel->settingsPanel = &root;
    ui.TitleAndClose(root, "STRING_PANEL_SETTINGS", "SettingsPanel.settingsPanel.Close", *panel, [p = panel] { p->Hide(); });
    BuildBackupRows(ui, *panel, root);
    ui.IconButton(root, "SettingsPanel.ExportToClipboard", Place::At({0.5f, 0}, {-190, 90}, {340, 240}), "button_blue",
                  "icon_share", "STRING_SETTINGS_EXPORT", *panel, [p = panel] { p->ExportToClipboard(); });
    ui.IconButton(root, "SettingsPanel.AskImport", Place::At({0.5f, 0}, {190, 90}, {340, 240}), "button_orange",
                  "icon_cloud", "STRING_SETTINGS_IMPORT", *panel, [p = panel] { p->AskImport(); });
    BuildConfirmPanel(ui, *panel, root);
    root.SetActive(false);
}

}  // namespace game
