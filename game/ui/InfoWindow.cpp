// The info window: fills one of its two layouts and keeps it over the tapped building.
#include "game/ui/InfoWindow.h"

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/WorldPinned.h"
#include "game/ui/SceneRefs.h"

namespace game {

// Shows a plant's or a generator's figures in a window that follows a point in the world. Each
// Show method writes its texts, then PlaceAndShow stores the point, asks for the tile under it and
// switches the layouts. LateUpdate moves the window again after that for as long as it is shown.
void InfoWindow::Awake() { Instance = this; }

void InfoWindow::OnDestroy() {
    // Clears the reference only if it is still this window, so a late destroy cannot drop a newer
    // one.
    if (Instance.get() == this) Instance = nullptr;
}

std::string InfoWindow::GeneralNumber(double value) { return fmt::format("{}", value); }

void InfoWindow::ShowPPWindow(std::string title, double production, double connectedGen, double genEffectiveness,
                              engine::Vec2 windowPosition) {
    SetText(ppTitleTxt, std::move(title));
    SetText(ppProducesTxt, IntegerSystem(production, true));
    SetText(ppConGenTxt, GeneralNumber(connectedGen));
    SetText(ppGenEffTxt, IntegerSystem(genEffectiveness, true));
    PlaceAndShow(windowPosition, true);
}

void InfoWindow::ShowGenWindow(std::string title, double effectiveness, double connectedPP,
                               engine::Vec2 windowPosition) {
    SetText(genTitleTxt, std::move(title));
    SetText(genEffTxt, IntegerSystem(effectiveness, true));
    SetText(genConPPTxt, GeneralNumber(connectedPP));
    PlaceAndShow(windowPosition, false);
}

void InfoWindow::PlaceAndShow(engine::Vec2 windowPosition, bool plantLayout) {
    windowWorldPosition = {windowPosition.x, windowPosition.y + kAboveBuilding, 0};
    // Emptied first, so that if nobody answers TileAsked the previous building's tile is not kept.
    buildingTile = {};
    TileAsked.Emit(windowPosition, buildingTile);
    SetShown(infoWindowCanvas, true);
    SetShown(ppWindow, plantLayout);
    SetShown(genWindow, !plantLayout);
    // Places the window at once instead of leaving it at its old spot. It must follow SetShown,
    // since LateUpdate skips an inactive window.
    LateUpdate();
}

void InfoWindow::HideWindow() { SetShown(infoWindowCanvas, false); }

void InfoWindow::LateUpdate() {
    // The window is drawn on the HUD canvas, so it is moved to where the camera shows its spot.
    engine::GameObject* window = infoWindowCanvas.get();
    if (window && window->activeSelf()) WorldPinned::PlaceWindow(*window, windowWorldPosition, buildingTile);
}

}  // namespace game
