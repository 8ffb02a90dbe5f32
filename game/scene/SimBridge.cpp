// The game's part of the sim's state, map and set commands.
#include "game/scene/SimBridge.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/scene/ConstructionReport.h"
#include "game/ui/GUI.h"

namespace game {
namespace {

void ReportEconomy(const StatsManager& s, Json& out) {
    out["money"] = s.money;
    out["tempPower"] = s.tempPower;
    out["power"] = s.power;
    out["researchPoints"] = s.researchPoints;
    out["pwrCapacitance"] = s.pwrCapacitance;
    out["powerConvertion"] = s.powerConvertion;
    out["staticMoney"] = s.staticMoney;
    out["staticPower"] = s.staticPower;
    out["prestidgeMultiplier"] = s.prestidgeMultiplier;
    out["moneyCoef"] = s.moneyCoef;
    out["octopusBonus"] = s.octopusBonus;
    out["bannerBonus"] = s.bannerBonus;
    out["octopusLvl"] = s.octopusLvl;
    out["octopusOfficeBonus"] = s.octopusOfficeBonus;
    out["teslaTimer"] = s.teslaTimer;
    out["moreProductionTimer"] = s.moreProductionTimer;
    out["secondsDifference"] = s.secondsDifference;
    out["chronoPanelOpen"] = s.chronoPanelOpen;
    out["autoReplacing"] = s.autoReplacing;
    out["soundMuted"] = s.soundMuted;
    out["destroyWarning"] = s.destroyWarning;
    out["batteryAmount"] = s.batteryAmount;
    const int32_t offices[] = {s.office1Amount, s.office2Amount, s.office3Amount, s.office4Amount,
                               s.office5Amount, s.office6Amount, s.office7Amount, s.office8Amount};
    for (int i = 0; i < 8; ++i) out["office" + std::to_string(i + 1) + "Amount"] = offices[i];
    out["achiv_windTurbineClicks"] = s.achiv_windTurbineClicks;
    out["achiv_researchedTech"] = s.achiv_researchedTech;
    out["STATS_LOADED"] = StatsManager::STATS_LOADED.get();
}

void ReportHud(const Voltmere::GUI& g, Json& out) {
    out["buildPanelOpen"] = g.buildPanelOpen;
    out["buildMode"] = g.buildMode;
    out["deleteMode"] = g.deleteMode;
    out["upgradePanelOpen"] = g.upgradePanelOpen;
    out["researchPanelOpen"] = g.researchPanelOpen;
    out["helpPanelOpen"] = g.helpPanelOpen;
    out["morePanelOpen"] = g.morePanelOpen;
    out["statsPanelOpen"] = g.statsPanelOpen;
    out["buttonsActive"] = g.buttonsActive;
    out["ratePanelOpen"] = g.ratePanelOpen;
    out["prestidgePanelOpen"] = g.prestidgePanelOpen;
    out["teslaPanelOpen"] = g.teslaPanelOpen;
    out["crossPromoOpen"] = g.crossPromoOpen;
    out["SomePanelOpen"] = g.SomePanelOpen();
    out["currentMoneyGain"] = g.currentMoneyGain;
    out["currentPowerGain"] = g.currentPowerGain;
    out["currentResearchGain"] = g.currentResearchGain;
    const engine::GameObject* line = g.messageLine.get();
    const engine::Text* text = g.messageText.get();
    out["message"] = {{"text", text ? text->text : std::string()},
                      {"visible", line && line->activeInHierarchy()}};
}

}  // namespace

void ReportState(engine::Engine& engine, Json& out) {
    out["scene"] = engine.activeScene();
    if (const StatsManager* stats = StatsManager::Instance.get()) ReportEconomy(*stats, out);
    if (const Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) ReportHud(*gui, out);
    ReportBuildings(out);
}

bool ReportMap(engine::Engine&, Json& out, std::string& error) { return ReportMapTiles(out, error); }

bool SetField(engine::Engine&, const Json& command, std::string& error) {
    const std::string field = command.value("field", std::string());
    if (field == "unlockedTech") {
        error = "not available yet: research is not built";
        return false;
    }
    double StatsManager::*target = field == "money"            ? &StatsManager::money
                                   : field == "tempPower"      ? &StatsManager::tempPower
                                   : field == "researchPoints" ? &StatsManager::researchPoints
                                                               : nullptr;
    if (!target) {
        error = "set: unknown field \"" + field + "\" (money, tempPower, researchPoints, unlockedTech)";
        return false;
    }
    const auto value = command.find("value");
    if (value == command.end() || !value->is_number()) {
        error = "set: " + field + " needs a numeric \"value\"";
        return false;
    }
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) {
        error = "set: no economy in this scene";
        return false;
    }
    stats->*target = value->get<double>();
    // The texts that show the field, refreshed as the code that changes it would.
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
        if (target == &StatsManager::money) gui->UpdateTexts(Voltmere::GUI::kMoneyText);
        if (target == &StatsManager::researchPoints) gui->UpdateTexts(Voltmere::GUI::kResearchText);
    }
    return true;
}

}  // namespace game
