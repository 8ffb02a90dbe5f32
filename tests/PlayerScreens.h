// The screens a player opens from the HUD, each as the presses that lead to it, for the tests
// that look at every screen in every language.
#pragma once

#include <vector>

inline const std::vector<std::vector<const char*>> kPlayerScreens = {
    {},
    {"GUI.BuildMode"},
    {"GUI.UpgradePanel"},
    {"GUI.ResearchPanel"},
    {"GUI.HelpPanel"},
    {"GUI.StatsPanel"},
    {"GUI.MorePanel"},
    {"GUI.MorePanel", "SettingsPanel.ShowPanel"},
    {"GUI.MorePanel", "SettingsPanel.ShowPanel", "SettingsPanel.OpenCloudSave"},
    {"GUI.MorePanel", "GUI.ContactButton"},
    {"GUI.MorePanel", "GUI.PrestigePanelShow"},
};
