// The obstacle window: uses, tools, their countdowns and the advertisement use.
#include "game/map/RemoveObstaclesWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/map/GameData.h"
#include "game/map/Grid.h"
#include "game/map/ObstacleTile.h"
#include "game/ui/BuyLook.h"
#include "game/ui/WorldPinned.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

// Runs the window in which an obstacle is worn down by four uses, each paid with a tool or by a
// rewarded advertisement. ShowWindow records the tapped tile, its grid cell and the tool kind, and
// the later calls work on that record. UseButton and RemoveWithAd both end in RemoveObstacle,
// which raises the cell's count and clears the obstacle at the fourth use. When a paid use takes
// the last tool, a Counter routine counts down an hour and grants a new one.
constexpr const char* kPlacement = "rewarded_remove_obstacle";
constexpr float kAboveObstacle = 60;
constexpr const char* kUseFace = "button_green";

void SetSprite(const engine::Ref<engine::Image>& image, const char* sprite) {
    if (engine::Image* i = image.get()) i->sprite = sprite;
}
// Grid index of a tile centre's coordinate: (trunc(c) + 16) / 32 + 60.
int32_t InstIndex(float c) { return (int32_t(std::trunc(c)) + 16) / Grid::kTileSize - Grid::kMinTile; }

}  // namespace

// The member pointers let one set of functions serve both tools: this->*tool.timer is axeTimer
// here and dynamiteTimer for kDynamite.
const RemoveObstaclesWindow::Tool RemoveObstaclesWindow::kAxe{
    kAxesKey, &RemoveObstaclesWindow::axeTimer, &RemoveObstaclesWindow::axeTimeTxt,
    &RemoveObstaclesWindow::_axeCounterRunnig, true, "icon_axe", "OBSTACLES_FREE_AXE"};
const RemoveObstaclesWindow::Tool RemoveObstaclesWindow::kDynamite{
    kDynamitesKey, &RemoveObstaclesWindow::dynamiteTimer, &RemoveObstaclesWindow::dynamiteTimeTxt,
    &RemoveObstaclesWindow::_dynamiteCounterRunning, false, "icon_dynamite", "OBSTACLES_FREE_TNT"};

std::string CountdownText(int32_t seconds) {
    // 75 gives 01:15 and a full 3600 gives 60:00, as hours are not split off; a negative count
    // shows as 00:00.
    const int32_t s = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

void RemoveObstaclesWindow::Awake() { Instance = this; }

void RemoveObstaclesWindow::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void RemoveObstaclesWindow::Start() {
    if (const GameData* data = GameData::data.get()) obstaclesPos = data->obstaclesPositions;
    // A stored grid of huge figures must not overflow the count.
    int64_t used = 0;
    // Unregistered cells hold -1 and must not lower the sum, so they count as 0.
    for (const int32_t v : obstaclesPos.Cells()) used += std::max(v, 0);
    _toolsUsed = int32_t(std::min<int64_t>(used, std::numeric_limits<int32_t>::max()));
    // Both counters start whatever the stock: one whose tool is already held ends at its first
    // check, the other resumes from its current timer.
    StartCounter(kAxe);
    StartCounter(kDynamite);
}

int32_t RemoveObstaclesWindow::Count(const Tool& tool) const {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    // Without a preference store the count reads as 0, so the window behaves as if no tool were
    // held.
    return prefs ? prefs->GetInt(tool.countKey, 0) : 0;
}

void RemoveObstaclesWindow::SetCount(const Tool& tool, int32_t value) {
    if (engine::PreferenceStore* prefs = engine().services().prefs) prefs->SetInt(tool.countKey, value);
}

int32_t RemoveObstaclesWindow::AxesCount() const { return Count(kAxe); }
void RemoveObstaclesWindow::SetAxesCount(int32_t value) { SetCount(kAxe, value); }
int32_t RemoveObstaclesWindow::DynamitesCount() const { return Count(kDynamite); }
void RemoveObstaclesWindow::SetDynamitesCount(int32_t value) { SetCount(kDynamite, value); }

void RemoveObstaclesWindow::ShowTreesWindow(engine::Vec2 coordinates, engine::GameObject& tile,
                                            engine::Vec2 windowPosition) {
    ShowWindow(kAxe, coordinates, tile, windowPosition);
}

void RemoveObstaclesWindow::ShowMountainsWindow(engine::Vec2 coordinates, engine::GameObject& tile,
                                                engine::Vec2 windowPosition) {
    ShowWindow(kDynamite, coordinates, tile, windowPosition);
}

void RemoveObstaclesWindow::ShowWindow(const Tool& tool, engine::Vec2 coordinates, engine::GameObject& tile,
                                       engine::Vec2 windowPosition) {
    currentTile = &tile;
    currentCoordinates = coordinates;
    // For a coordinate of 80 the index is (80 + 16) / 32 + 60 = 63. RemoveObstacle later reads and
    // writes the grid at this pair, so it must name the same cell as the tile's own actualPosX and
    // actualPosY.
    actualInstPositionX = InstIndex(coordinates.x);
    actualInstPositionY = InstIndex(coordinates.y);
    treesWindow = tool.trees;
    SetText(usageTxt, std::to_string(obstaclesPos.At(actualInstPositionX, actualInstPositionY)) + "/4");
    SetShown(treesTitleText, tool.trees);
    SetShown(mountainsTitleText, !tool.trees);
    SetSprite(iconWindow, tool.sprite);
    SetSprite(iconButton, tool.sprite);
    if (Count(tool) <= 0) {
        ShowHeld(tool, false);
        SetShown(useTxt, false);
        SetShown(this->*tool.timeTxt, true);
    } else {
        // A held tool needs no countdown. A counter still waiting for its second finds the tool at
        // its next check and ends without granting another.
        this->*tool.timer = 0;
        SetText(this->*tool.timeTxt, CountdownText(kToolSeconds));
        ShowToolReady(tool);
    }
    // The other tool's countdown may still be visible from the obstacle shown before.
    SetShown(tool.trees ? dynamiteTimeTxt : axeTimeTxt, false);

    if (engine::GameObject* window = removeObstaclesWindowCanvas.get()) {
        const engine::Vec3 at{windowPosition.x, windowPosition.y + kAboveObstacle, 0};
        const engine::Rect obstacle = Grid::Bounds(Grid::TileAt(coordinates));
        if (auto* pinned = window->GetComponent<WorldPinned>()) {
            pinned->world = at;
            pinned->subject = obstacle;
        }
        window->SetActive(true);
        WorldPinned::PlaceWindow(*window, at, obstacle);
    }
    const AdsManager* ads = AdsManager::Instance.get();
    const bool canShow = ads && ads->CanShowRewarded();
    // The offer also needs at least two uses made over the whole map, counting those restored from
    // the grid in Start.
    SetShown(_removeNowWindow.get(), canShow && _toolsUsed > 1);
    SetInteractable(_removeNowButton, canShow);
    SetSprite(_removeNowToolImage, tool.sprite);
    SetText(_freeToolText, LocalizedUpper(engine(), tool.freeToolKey));
}

void RemoveObstaclesWindow::UseButton() {
    // The button is not interactable without a tool; a press that gets here anyway pays nothing.
    if (Count(CurrentTool()) <= 0) return;
    RemoveObstacle(true);
}

// resetCounter tells how the use is paid: true spends a tool and may start the countdown, false
// comes from the advertisement and leaves both the stock and the timer alone.
void RemoveObstaclesWindow::RemoveObstacle(bool resetCounter) {
    // A reward that lands after its obstacle was cleared uses nothing.
    if (!currentTile.get() || obstaclesPos.At(actualInstPositionX, actualInstPositionY) >= kUsesToClear) return;
    const Tool& tool = CurrentTool();
    _toolsUsed += 1;
    const int32_t uses = obstaclesPos.At(actualInstPositionX, actualInstPositionY) + 1;
    obstaclesPos.Set(actualInstPositionX, actualInstPositionY, uses);
    if (resetCounter) SetCount(tool, Count(tool) - 1);
    engine::GameObject* obstacle = currentTile.get();
    // With three uses stored, this one makes four and clears the obstacle; the count is already in
    // the grid by then, so the Save inside copies the final figure.
    if (uses >= kUsesToClear) ClearCurrentObstacle();
    SetText(usageTxt, std::to_string(uses) + "/4");
    RefreshUseText(tool);
    if (Count(tool) <= 0) {
        SetShown(useTxt, false);
        SetShown(this->*tool.timeTxt, true);
        if (resetCounter) {
            // The timer must be refilled before the counter starts, because Counter grants a tool
            // at once when it finds 0, the value left by an earlier countdown or by ShowWindow.
            this->*tool.timer = kToolSeconds;
            SetText(this->*tool.timeTxt, CountdownText(kToolSeconds));
            ShowHeld(tool, false);
            StartCounter(tool);
        }
    }
    if (auto* tile = obstacle->GetComponent<ObstacleTile>()) tile->UpdateLifeBar();
}

void RemoveObstaclesWindow::ClearCurrentObstacle() {
    HideWindow();
    engine().Instantiate(kGrassTemplate, {currentCoordinates.x, currentCoordinates.y, 0});
    if (Grid* grid = Grid::Instance.get()) {
        // Converts the cell index back into a tile, so the cleared ground joins the buildable
        // tiles at once and not only when ObstacleTile::Start runs in the next game.
        grid->Append(Grid::TileOf({actualInstPositionX, actualInstPositionY}));
    }
    engine().Destroy(*currentTile.get());
    Save();
}

void RemoveObstaclesWindow::RemoveNowClick() {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads || !ads->CanShowRewarded()) return;
    // The reward can arrive after this component is gone, so the callback holds a Ref and checks
    // it instead of capturing this.
    ads->ShowRewarded(
        [window = engine::Ref<RemoveObstaclesWindow>(this)] {
            if (RemoveObstaclesWindow* w = window.get()) w->RemoveWithAd();
        },
        kPlacement);
    // Stays greyed until ShowWindow next asks the ads manager, so one opening of the window does
    // not start two advertisements.
    SetInteractable(_removeNowButton, false);
}

void RemoveObstaclesWindow::RemoveWithAd() { RemoveObstacle(false); }

void RemoveObstaclesWindow::HideWindow() { SetShown(removeObstaclesWindowCanvas.get(), false); }

void RemoveObstaclesWindow::Save() {
    if (GameData* data = GameData::data.get()) data->obstaclesPositions = obstaclesPos;
}

void RemoveObstaclesWindow::RefreshUseText(const Tool& tool) {
    SetText(useTxt, LocalizedUpper(engine(), "OBSTACLES_USE") + " (" + std::to_string(Count(tool)) + ")");
}

void RemoveObstaclesWindow::ShowHeld(const Tool& tool, bool held) {
    SetInteractable(useButton, held);
    engine::Button* button = useButton.get();
    engine::Text* countdown = (this->*tool.timeTxt).get();
    engine::Image* face = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
    if (face && countdown) ui::ShowAffordable(*face, kUseFace, *countdown, held);
}

void RemoveObstaclesWindow::ShowToolReady(const Tool& tool) {
    ShowHeld(tool, true);
    SetShown(useTxt, true);
    SetShown(this->*tool.timeTxt, false);
    RefreshUseText(tool);
}

void RemoveObstaclesWindow::StartCounter(const Tool& tool) { StartRoutine(Counter(tool)); }

engine::Routine RemoveObstaclesWindow::Counter(const Tool& tool) {
    // One counter per tool: a second would take two seconds off the shared timer for each one that
    // passes.
    if (this->*tool.running) co_return;
    this->*tool.running = true;
    // A reference, not a copy, so a new value set by RemoveObstacle during the wait is what the
    // next tick counts from.
    int32_t& timer = this->*tool.timer;
    for (;;) {
        // Held tools first: a countdown stored as run out never grants a tool to a player who has one.
        if (Count(tool) > 0) break;
        if (timer <= 0) {
            SetCount(tool, Count(tool) + 1);
            break;
        }
        // The stock is checked again after each second, so a tool gained some other way ends the
        // countdown early.
        co_await engine::Wait(1.0);
        timer -= 1;
        SetText(this->*tool.timeTxt, CountdownText(timer));
    }
    timer = 0;
    // The use button is shared by both kinds, so a finished axe countdown must not change it while
    // the window is set to a mountain.
    if (treesWindow == tool.trees) ShowToolReady(tool);
    // Must be cleared on the way out, or StartCounter could never start another countdown for this
    // tool.
    this->*tool.running = false;
}

}  // namespace game
