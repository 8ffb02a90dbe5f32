// The economy's field table: every saved key in the order the economy save writes it, then the
// fields that are only reported. Walked by the save, the load and the sim.
#pragma once

#include <string>

#include "game/economy/StatsManager.h"
#include "game/persistence/FieldTable.h"

namespace game {

// Describes the economy's fields once, so that different visitors can walk the same list. For each
// field it calls `v` with a descriptor and the member itself, and the visitor decides what to do
// with them. The descriptor gives the save key or report name and marks such as Settable or
// OwnRead. Order matters, since the sequence of calls is the sequence of the save. The members
// have several types, among them int32_t and double, so a visitor must accept them all.
template <class V>
void StatsManager::Fields(V& v) {
    using persistence::Absent;
    using F = persistence::Field;
    v(F::Saved("Power").Named("power").Settable(), power);
    v(F::Saved("Money").Named("money").Settable(), money);
    v(F::Saved("ResPoints").Named("researchPoints").Settable(), researchPoints);
    v(F::Saved("PwrCapacitance").Named("pwrCapacitance"), pwrCapacitance);
    // Key prefixes come from the records' names, so these must be set before the walk, and
    // renaming a record changes its saved keys. The sequence is that of the plants list, not of
    // building types.
    for (stats::PowerPlant* p : plants) {
        // Levels are marked Settable while the figures after them are not: figures can be worked
        // out again from levels, as RecalculateBuildings does.
        v(F::Saved(p->name + "_LifeTimeLvl").Named("LifeTimelvl").In(p->name).Settable(), p->LifeTimelvl);
        v(F::Saved(p->name + "_ProductionLvl").Named("productionlvl").In(p->name).Settable(), p->productionlvl);
        v(F::Saved(p->name + "_LifeTime").Named("lifeTime").In(p->name), p->lifeTime);
        v(F::Saved(p->name + "_PowerProduction").Named("powerProduction").In(p->name), p->powerProduction);
        v(F::Saved(p->name + "_HeatProduction").Named("heatProduction").In(p->name), p->heatProduction);
    }
    for (stats::Generator* g : generators) {
        v(F::Saved(g->name + "_LifeTimeLvl").Named("LifeTimelvl").In(g->name).Settable(), g->LifeTimelvl);
        v(F::Saved(g->name + "_ProductionLvl").Named("productionlvl").In(g->name).Settable(), g->productionlvl);
        // The key endings here follow the plants' wording, but the values are the generator's own:
        // heat conversion under _PowerProduction and heat capacity under _HeatProduction. Changing
        // a key would cut it off from values already saved.
        v(F::Saved(g->name + "_PowerProduction").Named("heatConversion").In(g->name), g->heatConversion);
        v(F::Saved(g->name + "_HeatProduction").Named("heatCapacitance").In(g->name), g->heatCapacitance);
    }
    // These kinds keep fixed key prefixes, not their names.
    for (auto [prefix, r] : {std::pair{"smallResearchCenter", &smallResearchCenter},
                             std::pair{"bigResearchCenter", &bigResearchCenter},
                             std::pair{"theBiggestResearchCenter", &theBiggestResearchCenter}}) {
        // `prefix` is a plain character pointer, so it must become a std::string before the ending
        // can be added. `r` points to the real record, so a visitor that writes changes the record
        // and not a copy.
        v(F::Saved(std::string(prefix) + "_ProductionLvl").Named("productionlvl").In(prefix).Settable(),
          r->productionlvl);
        v(F::Saved(std::string(prefix) + "_ResPointsProduction").Named("resPointsProduction").In(prefix),
          r->resPointsProduction);
    }
    // Offices have no lifetime line, so only the production level and its figure are listed.
    for (stats::Office* o : offices) {
        v(F::Saved(o->name + "_ProductionLvl").Named("productionlvl").In(o->name).Settable(), o->productionlvl);
        v(F::Saved(o->name + "_PowerConversion").Named("powerConversion").In(o->name), o->powerConversion);
    }
    for (auto [prefix, r] : {std::pair{"coalMine", &coalMine}, std::pair{"gasTank", &gasTank}}) {
        // For the mine this gives "coalMine_ProductionLvl" and, below, "coalMine_ResProduction".
        v(F::Saved(std::string(prefix) + "_ProductionLvl").Named("productionlvl").In(prefix).Settable(),
          r->productionlvl);
        v(F::Saved(std::string(prefix) + "_ResProduction").Named("resourcesProduction").In(prefix),
          r->resourcesProduction);
    }
    v(F::Saved("Battery_ProductionLvl").Named("productionlvl").In("Battery").Settable(), battery.productionlvl);
    v(F::Saved("Battery_Capacity").Named("Capacity").In("Battery"), battery.Capacity);
    // The gains are written from the HUD's measurement and read into last game's figures.
    v(F::Saved("MoneyGain").Named("lastgameMoneyGain").OwnWrite().Settable(), lastgameMoneyGain);
    v(F::Saved("PowerGain").Named("lastgamePowerGain").OwnWrite().Settable(), lastgamePowerGain);
    v(F::Saved("ResearchGain").Named("lastgameResearchGain").OwnWrite().Settable(), lastgameResearchGain);
    v(F::Saved("MoreProductionTimer").Named("moreProductionTimer").Settable(), moreProductionTimer);
    v(F::Saved("MoneyCoef").Named("moneyCoef").Settable(), moneyCoef);
    v(F::Saved("OctopusBonus").Named("octopusBonus").Settable(), octopusBonus);
    v(F::Saved("AutoReplaceSwitcher").Named("autoReplacing").IfAbsent(Absent::True).Settable(), autoReplacing);
    v(F::Saved("MuteSound").Named("soundMuted").Settable(), soundMuted);
    // The octopus's rest and level come back only with a rest still running (RestoreTimers).
    v(F::Saved("OctopusSeconds").Named("octTimer").OwnRead().Settable(), octTimer);
    // The obstacle window's countdowns come back only while still running (RestoreTimers).
    if (ToolTimers tools; ToolTimersAsked.Emit(tools)) {
        // The pointers are followed only after the request succeeded, so whoever answers must have
        // set both. Without an answer the two keys drop out of this walk, and the number of
        // visited fields differs.
        v(F::Saved("DynamiteTimer").Named("dynamiteTimer").OwnRead().Settable(), *tools.dynamite);
        v(F::Saved("AxeTimer").Named("axeTimer").OwnRead().Settable(), *tools.axe);
    }
    // Stands apart from octTimer because moving it would change the order of the written save.
    v(F::Saved("OctopusLVL").Named("octopusLvl").OwnRead().Settable(), octopusLvl);
    v(F::Saved("achiv_windTurbineClicks").IfAbsent(Absent::Keep).Settable(), achiv_windTurbineClicks);
    v(F::Saved("achiv_researchedTech").IfAbsent(Absent::Keep).Settable(), achiv_researchedTech);

    // From here on the strings are report names, not save keys.
    v(F::Reported("tempPower").Settable(), tempPower);
    v(F::Reported("powerConvertion"), powerConvertion);
    v(F::Reported("staticMoney"), staticMoney);
    v(F::Reported("staticPower"), staticPower);
    v(F::Reported("prestidgeMultiplier"), prestidgeMultiplier);
    v(F::Reported("bannerBonus").Settable(), bannerBonus);
    v(F::Reported("octopusOfficeBonus").Settable(), octopusOfficeBonus);
    v(F::Reported("teslaTimer").Settable(), teslaTimer);
    v(F::Reported("secondsDifference"), secondsDifference);
    v(F::Reported("lastAddedOfflineMoney"), lastAddedOfflineMoney);
    v(F::Reported("lastAddedOfflineResearch"), lastAddedOfflineResearch);
    v(F::Reported("chronoPanelOpen"), chronoPanelOpen);
    v(F::Reported("destroyWarning"), destroyWarning);
    v(F::Reported("batteryAmount"), batteryAmount);
    // The office counts are separate members, so a further office needs its own line here, while
    // its record is reached through the offices list above.
    v(F::Reported("office1Amount"), office1Amount);
    v(F::Reported("office2Amount"), office2Amount);
    v(F::Reported("office3Amount"), office3Amount);
    v(F::Reported("office4Amount"), office4Amount);
    v(F::Reported("office5Amount"), office5Amount);
    v(F::Reported("office6Amount"), office6Amount);
    v(F::Reported("office7Amount"), office7Amount);
    v(F::Reported("office8Amount"), office8Amount);
}

}  // namespace game
