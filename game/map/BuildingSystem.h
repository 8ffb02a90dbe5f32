// Placement and deletion of buildings: marking tiles with frames by taps and drags, the two
// confirmation panels, and the paced routines that build, delete or take the frames away.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/localization/LanguageListener.h"
#include "game/map/BuildingsPos.h"
#include "game/map/FramesDict.h"
#include "game/map/Grid.h"
#include "game/scene/BuildingKinds.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
class Text;
class TouchCameraController;
struct Touch;
}  // namespace engine

namespace game {

class Building;
class MapData;

class BuildingSystem : public engine::Component {
public:
    // After the economy's creation (the prices are declared), before the HUD's first frame.
    static constexpr int kExecutionOrder = -80;

    // Real seconds a finger rests before the hold that starts drag marking, at any frame rate.
    static constexpr float kHoldSeconds = 0.3f;
    // Money tolerance of a confirmation, a single-precision 0.01.
    static constexpr double kMoneyTolerance = double(0.01f);

    static inline engine::Ref<BuildingSystem> Instance;
    // The layout has been restored; no save is written before.
    static inline engine::Static<bool> BUILDINGS_SYSTEM_LOADED{false};

    // Scene settings.
    std::string frameTemplate, deleteFrameTemplate;
    engine::Ref<engine::GameObject> confirmBuildPanel, confirmDeletePanel;
    engine::Ref<engine::GameObject> exitBuildModeButton, tutorialCanvas;
    engine::Ref<engine::GameObject> actionIcon;
    std::string plusSprite, minusSprite;
    std::array<std::string, kBuildingTypeCount> buildingTemplates;
    engine::Ref<engine::Text> buildCostText;
    // Which area each tile belongs to; null when every listed tile is usable (no areas).
    const MapData* islands = nullptr;

    // Working state.
    std::vector<double> buildingsPrices;
    BuildingsPos buildingsPos;
    FramesDict framesDict;
    int32_t actualBuildPositionX = 0, actualBuildPositionY = 0;
    engine::Vec3 cameraStartPoint{}, cameraEndPoint{};
    float touchDistance = 0;
    float touchTimer = 0;  // real seconds the finger has rested, counted until the hold starts
    float touchTimerTime = kHoldSeconds;
    bool canTouch = false;
    bool addFrames = false, eraseFrames = false;
    bool firstFrame = true;
    double buildCost = 0;
    int32_t goType = -1;
    double currentLifeTime = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Confirm buttons of the two panels.
    void PlaceBuilding();
    void DeleteBuildings();
    // The HUD's cancels: the frames go, nothing is built or removed.
    void DeleteFramesIfExitBuildMode();
    void DeleteFramesIfExitDeleteMode();
    // Destroys every building on the map.
    void BonusResetBuildings();

    // The layout record (BuildingSystemLayout.cpp): the placed buildings into the record and the
    // record into the store; the list restore and the grid restore of the first frame.
    void Save();
    void NewLoad();
    void Load();
    // Sets a restored plant's lifetime, for the kinds of the grid restore that keep one.
    void ChangeObjectLifeTime(const std::string& templateName, engine::GameObject& object, double lifetime);

    // Registers a new building on its tile and in the placed-buildings list.
    void AddBuildingToTable(engine::GameObject& gObject, int32_t positionX, int32_t positionY);
    // Building-type number of a template name (numbers 0 to 26 only), -1 for any other; kept in goType.
    int32_t AssignStringtoGO(const std::string& name);
    // The building's remaining lifetime, kept in currentLifeTime.
    double GetLifeTime(const std::string& name, const Building& building);

    // True while marking drags instead of the map moving: the touch camera is switched off.
    bool BlockCamera() const { return _blockCamera; }
    void SetBlockCamera(bool value);

    // A confirmation or cancel routine is working through the frames; marking waits for it.
    bool routineRunning() const { return routineRunning_; }
    // In the buildable-tile list and not in a locked area.
    bool UsableNow(Tile tile) const;
    // Usable now, no building (or a destroyed one) on the tile and no frame on it.
    bool FreeForPlacement(Tile tile) const;

private:
    enum class Mode { Build, Delete };
    // What a tap or a drag step did to the frame under the finger.
    enum class FrameChange { None, Added, Removed };

    // Spreads a routine's work over frames: k items per frame, k = trunc(n / 30) or at least 1,
    // counted across all its passes.
    struct Pacing {
        explicit Pacing(size_t n);
        // Counts one item; true when the routine should wait for the next frame.
        bool Counted() { return ++i % k == 0; }
        int32_t k;
        int32_t i = 0;
    };

    // BuildingSystemMarking.cpp: the gesture of touch 0 in either mode.
    void MarkTiles(Mode mode);
    void TouchBegan(Mode mode, const engine::Touch& touch);
    void TouchMoved(Mode mode, const engine::Touch& touch);
    void TouchStationary(Mode mode, const engine::Touch& touch);
    void TouchEnded(Mode mode, const engine::Touch& touch);
    // Before the hold: the rest goes on while the finger stays where it stopped, and starts
    // again where it moves to.
    void FollowRest(const engine::Touch& touch);
    bool HoldReached() const { return touchTimer >= touchTimerTime; }
    // Removes or adds the frame on the finger's tile as the mode's rules allow.
    FrameChange ToggleFrameUnderFinger(Mode mode, bool overUi);
    bool CanAddFrame(Mode mode, Tile tile) const;
    void EndHold();
    void ComputeFingerTile(const engine::Touch& touch);
    engine::Vec3 PointerWorld(const engine::Touch& touch) const;
    // The icon beside the finger; its picture changes only when told.
    void ShowActionIcon(const engine::Touch& touch);
    void SetActionIconSprite(bool plus);
    void HideActionIcon();

    void AddFrame(Mode mode, Tile tile);
    void RemoveFrame(Tile tile);
    void UpdateBuildCost();
    void ShowBuildCost();
    void RestoreLayout();
    void FirePanel(Mode mode, const char* trigger);

    engine::Routine PlaceBuildingRoutine();
    engine::Routine DeleteBuildingsRoutine();
    engine::Routine DeleteFramesRoutine(Mode mode);
    // Destroys every frame object, paced with the routine's counter.
    engine::Routine DestroyFrames(Pacing& pacing);

    Tile fingerTile() const { return {actualBuildPositionX, actualBuildPositionY}; }
    double ChosenPrice() const;

    bool _blockCamera = false;
    bool routineRunning_ = false;
    // The current touch: where and since when (real nanoseconds) it rests, and whether its
    // drag has laid or lifted a frame (then its end is no tap).
    engine::Vec3 restPoint_{};
    int64_t restSinceNanos_ = 0;
    bool markedByDrag_ = false;
    std::optional<Mode> touchMode_;  // the mode the finger's touch began in
    engine::Ref<engine::Animator> confirmBuildPanelAnim_, confirmDeletePanelAnim_;
    engine::Ref<engine::SpriteRenderer> actionIconRenderer_;
    engine::Ref<engine::TouchCameraController> cameraController_;
    // The cost text is rebuilt only when the cost or the language changes.
    std::string buildCostLabel_;
    double buildCostShown_ = -1;
    engine::LanguageListener languageListener_;
};

}  // namespace game
