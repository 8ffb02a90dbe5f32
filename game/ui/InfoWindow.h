// The small window beside a tapped plant or generator: its name and figures.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class InfoWindow : public engine::Component {
public:
    static inline engine::Ref<InfoWindow> Instance;
    // The world rectangle of the map tile at a point, which the window keeps clear; the map's
    // grid answers.
    static inline engine::Signal<engine::Vec2, engine::Rect&> TileAsked;
    // World units between the tapped building and the window.
    static constexpr float kAboveBuilding = 60;

    engine::Ref<engine::GameObject> infoWindowCanvas;  // the window's root, shared with the HUD
    engine::Ref<engine::GameObject> ppWindow, genWindow;
    engine::Ref<engine::Text> ppTitleTxt, ppProducesTxt, ppConGenTxt, ppGenEffTxt;
    engine::Ref<engine::Text> genTitleTxt, genEffTxt, genConPPTxt;

    // Where the window stands in the world; it follows the camera there while shown.
    engine::Vec3 windowWorldPosition{};
    // The tapped building's tile, which the window leaves in view where there is room.
    engine::Rect buildingTile{};

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void ShowPPWindow(std::string title, double production, double connectedGen, double genEffectiveness,
                      engine::Vec2 windowPosition);
    void ShowGenWindow(std::string title, double effectiveness, double connectedPP, engine::Vec2 windowPosition);
    void HideWindow();

    // A count in the general number format: "3", "2.5".
    static std::string GeneralNumber(double value);

private:
    void PlaceAndShow(engine::Vec2 windowPosition, bool plantLayout);
};

}  // namespace game
