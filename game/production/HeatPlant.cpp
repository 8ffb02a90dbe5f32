// Base of the fourteen heat plants: once a second, hand the kind's heat to the linked generators.
#include "game/production/HeatPlant.h"

#include "engine/core/GameObject.h"
#include "game/production/Generator1.h"
#include "game/production/BuildingTaps.h"
#include "game/production/UniversalPlantManager.h"
#include "game/scene/BuildingKinds.h"
#include "game/ui/InfoWindow.h"

namespace game {

void HeatPlant::Awake() {
    Plant::Awake();
    plantManager = gameObject().GetComponent<UniversalPlantManager>();
}

void HeatPlant::Start() { StartRoutine(ExportHeat()); }

engine::Routine HeatPlant::ExportHeat() {
    // The links are checked before every producing step except the first; an expired
    // step leaves them alone, so an expired plant outlives its generators.
    bool producedLastStep = false;
    for (;;) {
        const bool wasProducing = lifetime > 0;
        if (!Step(producedLastStep)) co_return;
        producedLastStep = wasProducing;
        co_await engine::Wait(1.0);
    }
}

bool HeatPlant::Step(bool checkLinks) {
    UniversalPlantManager* links = plantManager.get();
    if (checkLinks && links) {
        links->CheckPositions();
        if (!gameObject().activeSelf()) return false;
    }
    const stats::PowerPlant* record = Record();
    if (!record) return true;
    if (lifetime > 0) {
        Tint(true);
        ShowStopped(false);
        SendHeat(record->heatProduction);
        lifetime -= 1;
    } else {
        Tint(false);
        ShowStopped(true);
        AutoReplace();
    }
    return true;
}

void HeatPlant::SendHeat(double heat) {
    const UniversalPlantManager* links = plantManager.get();
    if (!links || links->generatorsAmount <= 0) return;  // no generator: the heat is lost
    const double share = heat / links->generatorsAmount;
    for (const auto& generator : links->generators) {
        if (Generator1* g = generator.get()) g->AddHeat(share, gameObject());
    }
}

void HeatPlant::Tap() {
    if (TapsBlocked()) return;
    if (lifetime <= 0) {
        RenewByTap();
    } else {
        OpenInfoWindow();
    }
}

void HeatPlant::OpenInfoWindow() {
    InfoWindow* window = InfoWindow::Instance.get();
    const UniversalPlantManager* links = plantManager.get();
    const stats::PowerPlant* record = Record();
    if (!window || !links || !record) return;
    const engine::Vec3 p = transform().position();
    window->ShowPPWindow(TitleText(engine(), Kind(buildingType)->titleKey), record->heatProduction, links->generatorsAmount,
                         links->sumEffectiveness, {p.x, p.y});
}

}  // namespace game
