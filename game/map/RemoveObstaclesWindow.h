// The window over a tapped tree or mountain: its progress, one use per press paid with an axe or
// a dynamite, the one-hour countdowns that grant a tool, and a use for watching an advertisement.
// Owns the obstacle grid of the whole map.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/persistence/NewPlayerData.h"
#include "game/persistence/PrefKeys.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RemoveObstaclesWindow : public engine::Component {
public:
    // After the economy, which restores the countdowns; before the obstacles, which read the grid.
    static constexpr int kExecutionOrder = -90;
    static inline engine::Ref<RemoveObstaclesWindow> Instance;

    static constexpr int32_t kUsesToClear = 4;
    static constexpr int32_t kToolSeconds = 3600;
    static constexpr const char* kAxesKey = persistence::keys::kAxes;
    static constexpr const char* kDynamitesKey = persistence::keys::kDynamites;
    static constexpr const char* kGrassTemplate = "Grass_Tile";

    // −1 unregistered, 0–3 uses made, 4 or more cleared; indexed (X + 60, Y + 60).
    persistence::ObstacleGrid obstaclesPos;
    int32_t axeTimer = kToolSeconds;
    int32_t dynamiteTimer = kToolSeconds;
    engine::Ref<engine::GameObject> currentTile;
    engine::Vec2 currentCoordinates{};
    int32_t actualInstPositionX = 0;
    int32_t actualInstPositionY = 0;
    bool treesWindow = true;

    // Scene content.
    engine::Ref<engine::GameObject> removeObstaclesWindowCanvas;
    engine::Ref<engine::Text> mountainsTitleText, treesTitleText, usageTxt, useTxt, axeTimeTxt, dynamiteTimeTxt;
    engine::Ref<engine::Image> iconWindow, iconButton;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::GameObject> _removeNowWindow;
    engine::Ref<engine::Button> _removeNowButton;
    engine::Ref<engine::Image> _removeNowToolImage;
    engine::Ref<engine::Text> _freeToolText;
    const char* axeSprite = "icon_axe";
    const char* dynamiteSprite = "icon_dynamite";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Tool counts live in the preference store.
    int32_t AxesCount() const;
    void SetAxesCount(int32_t value);
    int32_t DynamitesCount() const;
    void SetDynamitesCount(int32_t value);

    void ShowTreesWindow(engine::Vec2 coordinates, engine::GameObject& tile, engine::Vec2 windowPosition);
    void ShowMountainsWindow(engine::Vec2 coordinates, engine::GameObject& tile, engine::Vec2 windowPosition);
    void UseButton();
    void RemoveNowClick();
    void HideWindow();
    // The grid into the layout record's working copy.
    void Save();

    int32_t toolsUsed() const { return _toolsUsed; }

private:
    // What differs between the axe and the dynamite.
    struct Tool {
        const char* countKey;
        int32_t RemoveObstaclesWindow::*timer;
        engine::Ref<engine::Text> RemoveObstaclesWindow::*timeTxt;
        bool RemoveObstaclesWindow::*running;
        bool trees;
        const char* sprite;
        const char* freeToolKey;
    };
    static const Tool kAxe;
    static const Tool kDynamite;

    const Tool& CurrentTool() const { return treesWindow ? kAxe : kDynamite; }
    int32_t Count(const Tool& tool) const;
    void SetCount(const Tool& tool, int32_t value);
    void ShowWindow(const Tool& tool, engine::Vec2 coordinates, engine::GameObject& tile, engine::Vec2 windowPosition);
    void RemoveObstacle(bool resetCounter);
    void RemoveWithAd();
    void ClearCurrentObstacle();
    void RefreshUseText(const Tool& tool);
    // Without a tool the use is out of reach, and the button greys as every buy that cannot be had.
    void ShowHeld(const Tool& tool, bool held);
    // The use button and its text for a held tool of this kind.
    void ShowToolReady(const Tool& tool);
    engine::Routine Counter(const Tool& tool);
    void StartCounter(const Tool& tool);

    int32_t _toolsUsed = 0;
    bool _axeCounterRunnig = false;
    bool _dynamiteCounterRunning = false;
};

// "59:59": minutes and seconds, each as at least two digits.
std::string CountdownText(int32_t seconds);

}  // namespace game
