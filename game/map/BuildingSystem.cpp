// Placement and deletion of buildings: start-up, the cost line, frames, and the paced routines
// that build, delete or take the frames away. The marking gesture is in BuildingSystemMarking.cpp.
#include "game/map/BuildingSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TweenSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/TouchCameraController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildGUI.h"
#include "game/map/Building.h"
#include "game/map/BuildingsScripts.h"
#include "game/map/GameData.h"
#include "game/map/MapData.h"
#include "game/scene/BuildingKinds.h"
#include "game/scene/BuildingTemplates.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/Sound.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

using Voltmere::GUI;

// Divisor of the pacing: a routine's k is its number of frames over 30, so a pass over many tiles
// takes about 30 drawn frames, however many tiles there are.
constexpr int32_t kPacingFrames = 30;
// Template names up to this number are known by name; the later kinds came with their own.
constexpr int32_t kLastNamedKind = 26;
constexpr float kPopFrom = 0.35f;
constexpr float kPopSeconds = 0.35f;

// A new building pops up from a small size, overshooting a little before it settles.
void PopIn(engine::GameObject& building) {
    // The small scale is set at once, so the building is not drawn at full size before the tween
    // grows it to 1. Buildings put back by RestoreLayout do not come through here and stand at
    // their own size from the start.
    building.transform().SetLocalScale({kPopFrom, kPopFrom, 1});
    building.engine().services().tweens->ScaleTo(building.transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

}  // namespace

// Truncates, so 95 frames give k = 3 and a wait after every third item, while 29 give 0, raised to
// 1. That floor matters: Counted() takes a remainder by k, and a zero would divide by zero when no
// tile is marked.
BuildingSystem::Pacing::Pacing(size_t n) : k(int32_t(float(n) / float(kPacingFrames))) {
    if (k == 0) k = 1;
}

void BuildingSystem::Awake() {
    Instance = this;
    // The table must be current before Start restores the layout: buildings report to it through
    // BuildingsPos::Current() as they come into play, and with none set that report is dropped.
    BuildingsPos::SetCurrent(&buildingsPos);
    confirmBuildPanelAnim_ = AnimatorOf(confirmBuildPanel);
    confirmDeletePanelAnim_ = AnimatorOf(confirmDeletePanel);
    if (engine::GameObject* icon = actionIcon.get()) actionIconRenderer_ = icon->GetComponent<engine::SpriteRenderer>();
}

void BuildingSystem::Start() {
    // Every tile has its entry from the start: the table is made whole with the component.
    buildingsPrices.assign(size_t(kBuildingTypeCount), 0);
    // Without a StatsManager the prices stay 0, and ChosenPrice then returns 0 for each kind.
    if (const StatsManager* stats = StatsManager::Instance.get()) {
        for (int32_t n = 0; n < kBuildingTypeCount; ++n) buildingsPrices[size_t(n)] = KindRecord(*stats, n)->price;
    }
    buildCostLabel_ = LocalizedUpper(engine(), "STRING_BUILD_BUILDCOST");
    if (engine::LocalizationStore* store = engine().services().localization) {
        languageListener_ = store->AddListener([this](engine::LocalizationStore&) {
            buildCostLabel_ = LocalizedUpper(engine(), "STRING_BUILD_BUILDCOST");
            // Forces the next ShowBuildCost to rebuild the text; otherwise an unchanged cost would
            // keep the old language's label on screen.
            buildCostShown_ = -1;
        });
    }
    RestoreLayout();
}

// The listener captures this, and the current table points at a member, so both links must be cut
// before the component goes. The two comparisons leave alone a table or instance that another
// BuildingSystem has registered since.
void BuildingSystem::OnDestroy() {
    languageListener_.Reset();
    if (BuildingsPos::Current() == &buildingsPos) BuildingsPos::SetCurrent(nullptr);
    if (Instance.get() == this) Instance = nullptr;
}

void BuildingSystem::Update() {
    const GUI* gui = GUI::Instance.get();
    if (!gui) return;
    Mode mode;
    if (gui->buildMode) {
        mode = Mode::Build;
    } else if (gui->deleteMode) {
        mode = Mode::Delete;
    } else {
        // Forgets the touch when no mode is on, so a finger still down when a mode opens is
        // ignored by MarkTiles until a new touch begins.
        touchMode_.reset();
        return;
    }
    // A routine owns the frames until it ends: what the finger does meanwhile is ignored.
    if (!routineRunning_) MarkTiles(mode);
    UpdateBuildCost();
}

// Price of the kind picked in the menu, or of kind 0 when there is no menu. The bounds check also
// covers the time before Start, when the price list is still empty.
double BuildingSystem::ChosenPrice() const {
    const BuildGUI* menu = BuildGUI::Instance.get();
    const int32_t n = menu ? menu->buildingNumber : 0;
    if (n < 0 || size_t(n) >= buildingsPrices.size()) return 0;
    return buildingsPrices[size_t(n)];
}

void BuildingSystem::UpdateBuildCost() {
    // Each frame counts as one building: a price of 200 with 3 frames gives 600.
    buildCost = ChosenPrice() * double(framesDict.size());
    ShowBuildCost();
}

void BuildingSystem::ShowBuildCost() {
    engine::Text* text = buildCostText.get();
    const StatsManager* stats = StatsManager::Instance.get();
    if (!text || !stats) return;
    // The colour is set ahead of the early return because money can change while the cost does
    // not. The test mirrors the refusal in PlaceBuilding: a cost of 600 is white with 599.995 in
    // hand, as the tolerance lifts that to about 600.005.
    text->color = buildCost <= stats->money + kMoneyTolerance ? engine::kWhite : engine::kRed;
    if (buildCost == buildCostShown_) return;
    buildCostShown_ = buildCost;
    text->text = buildCostLabel_ + ": " + IntegerSystem(buildCost, true);
}

bool BuildingSystem::UsableNow(Tile tile) const {
    const Grid* grid = Grid::Instance.get();
    if (!grid || !grid->Contains(tile)) return false;
    // A locked area's tiles are listed already, so buying the area needs no change to the list.
    const GameData* data = GameData::data.get();
    // With no area map, any tile on the grid is usable; with one but no GameData, none is, since
    // the unlocked areas cannot be known.
    return !islands || (data && islands->IsUnlocked(tile, data->unlockedAreas));
}

bool BuildingSystem::FreeForPlacement(Tile tile) const {
    return !buildingsPos.Get(tile) && !framesDict.Contains(tile) && UsableNow(tile);
}

void BuildingSystem::SetBlockCamera(bool value) {
    _blockCamera = value;
    // The controller is looked up on first use and kept; as long as none has been found, each call
    // tries again.
    if (!cameraController_) {
        if (engine::Camera* cam = engine::Camera::main()) {
            cameraController_ = cam->gameObject().GetComponent<engine::TouchCameraController>();
        }
    }
    if (engine::TouchCameraController* controller = cameraController_.get()) controller->SetEnabled(!value);
}

void BuildingSystem::FirePanel(Mode mode, const char* trigger) {
    Fire(mode == Mode::Build ? confirmBuildPanelAnim_ : confirmDeletePanelAnim_, trigger);
}

void BuildingSystem::AddFrame(Mode mode, Tile tile) {
    const std::string& name = mode == Mode::Build ? frameTemplate : deleteFrameTemplate;
    engine::GameObject* frame = engine().Instantiate(name, Grid::Centre(tile));
    // Nothing is recorded for a frame that could not be created, so it adds nothing to the cost
    // and does not bring up the panel.
    if (!frame) return;
    framesDict.Add(tile, *frame);
    // Only the first frame of a marking session brings up the confirm panel. The flag comes back
    // when a confirm or cancel routine ends, not when RemoveFrame lifts the last frame, so the
    // panel stays up with no tiles marked.
    if (firstFrame) {
        FirePanel(mode, "Show");
        if (const GUI* gui = GUI::Instance.get()) Fire(gui->hudCanvasAnim, "HideCButton");
    }
    firstFrame = false;
    if (mode == Mode::Build) SetShown(exitBuildModeButton, false);
}

void BuildingSystem::RemoveFrame(Tile tile) {
    if (engine::GameObject* frame = framesDict.Remove(tile).get()) engine().Destroy(*frame);
}

// Leaves lifetime and buildingType as the template gave them; only the tile is written. An object
// without a Building component is not registered at all.
void BuildingSystem::AddBuildingToTable(engine::GameObject& gObject, int32_t positionX, int32_t positionY) {
    Building* building = gObject.GetComponent<Building>();
    if (!building) return;
    buildingsPos.Set({positionX, positionY}, building);
    building->x = positionX;
    building->y = positionY;
    if (BuildingsScripts* list = BuildingsScripts::Current()) list->Add(building);
}

int32_t BuildingSystem::AssignStringtoGO(const std::string& name) {
    goType = -1;
    for (int32_t n = 0; n <= kLastNamedKind; ++n) {
        if (name == BuildingTemplateName(n)) goType = n;
    }
    return goType;
}

// The name plays no part; the value comes from the building alone.
double BuildingSystem::GetLifeTime(const std::string&, const Building& building) {
    currentLifeTime = building.lifetime;
    return currentLifeTime;
}

void BuildingSystem::BonusResetBuildings() {
    for (int32_t x = Grid::kMinTile; x <= Grid::kMaxTile; ++x) {
        for (int32_t y = Grid::kMinTile; y <= Grid::kMaxTile; ++y) {
            if (Building* b = buildingsPos.Get({x, y})) engine().Destroy(b->gameObject());
        }
    }
}

// --- confirmation and cancel -------------------------------------------------------------

void BuildingSystem::PlaceBuilding() {
    if (routineRunning_) return;
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return;
    // Recomputed here because frames may have been added or removed since the last Update.
    UpdateBuildCost();
    if (buildCost > stats->money + kMoneyTolerance) {
        if (GUI* gui = GUI::Instance.get()) {
            StartRoutine(gui->ShowMessage(LocalizedUpper(engine(), "STRING_MESSAGES_NOTENOUGHMONEY")));
        }
        return;
    }
    // Raised before the routine starts, so another confirm or cancel is refused and Update stops
    // marking. The routines walk framesDict across several drawn frames, and a tile marked or
    // lifted meanwhile would change the entries under the loop.
    routineRunning_ = true;
    StartRoutine(PlaceBuildingRoutine());
}

void BuildingSystem::DeleteBuildings() {
    if (routineRunning_) return;
    routineRunning_ = true;
    StartRoutine(DeleteBuildingsRoutine());
}

void BuildingSystem::DeleteFramesIfExitBuildMode() {
    if (routineRunning_) return;
    routineRunning_ = true;
    StartRoutine(DeleteFramesRoutine(Mode::Build));
}

void BuildingSystem::DeleteFramesIfExitDeleteMode() {
    if (routineRunning_) return;
    routineRunning_ = true;
    StartRoutine(DeleteFramesRoutine(Mode::Delete));
}

engine::Routine BuildingSystem::PlaceBuildingRoutine() {
    Sound::Play(&Sound::BuildSound);
    FirePanel(Mode::Build, "Hide");
    const BuildGUI* menu = BuildGUI::Instance.get();
    const int32_t kind = menu ? menu->buildingNumber : 0;
    // Kind and price are read once, before the first wait, so a change in the menu cannot mix
    // kinds or prices within one confirmation.
    const double price = ChosenPrice();
    Pacing pacing(framesDict.size());
    for (const FramesDict::Entry& e : framesDict.entries()) {
        // Frames left over from delete mode may stand on buildings: never build on top of one.
        if (!buildingsPos.Get(e.tile)) {
            const std::string& name = kind >= 0 && kind < kBuildingTypeCount ? buildingTemplates[size_t(kind)] : "";
            if (engine::GameObject* building = engine().Instantiate(name, Grid::Centre(e.tile))) {
                // Money is taken per building actually created, so a frame skipped over an
                // occupied tile, or a failed creation, costs nothing.
                if (StatsManager* stats = StatsManager::Instance.get()) stats->money -= price;
                AddBuildingToTable(*building, e.tile.x, e.tile.y);
                PopIn(*building);
            }
        }
        if (pacing.Counted()) co_await engine::NextFrame();
    }
    // The same counter carries on into the second pass instead of starting afresh, so with k = 3 a
    // pass that ended on item 95 waits again after the first frame destroyed.
    co_await DestroyFrames(pacing);
    framesDict.Clear();
    if (GUI* gui = GUI::Instance.get()) {
        gui->buildMode = false;
        gui->ShowButtons();
        gui->UpdateTexts(GUI::kMoneyText);
    }
    SetShown(exitBuildModeButton, false);
    SetShown(tutorialCanvas, false);
    firstFrame = true;
    SetBlockCamera(false);
    routineRunning_ = false;
}

engine::Routine BuildingSystem::DeleteBuildingsRoutine() {
    Sound::Play(&Sound::DeleteSound);
    FirePanel(Mode::Delete, "Hide");
    Pacing pacing(framesDict.size());
    for (const FramesDict::Entry& e : framesDict.entries()) {
        if (Building* building = buildingsPos.Get(e.tile)) {
            // The building leaves the list and the tile table along with its object, so neither
            // Save nor FreeForPlacement still counts it. Frames on empty tiles are passed over but
            // still counted by the pacing.
            if (BuildingsScripts* list = BuildingsScripts::Current()) list->Remove(building);
            engine().Destroy(building->gameObject());
            buildingsPos.Clear(e.tile);
        }
        if (pacing.Counted()) co_await engine::NextFrame();
    }
    co_await DestroyFrames(pacing);
    co_await engine::NextFrame();
    framesDict.Clear();
    if (GUI* gui = GUI::Instance.get()) {
        gui->deleteMode = false;
        gui->ShowButtons();
    }
    SetShown(tutorialCanvas, false);
    firstFrame = true;
    routineRunning_ = false;
}

// Shared by both cancels. It does not touch the GUI's mode flags, unlike the two confirm routines,
// which switch their own mode off.
engine::Routine BuildingSystem::DeleteFramesRoutine(Mode mode) {
    FirePanel(mode, "Hide");
    Pacing pacing(framesDict.size());
    co_await DestroyFrames(pacing);
    framesDict.Clear();
    firstFrame = true;
    if (mode == Mode::Build) SetBlockCamera(false);
    routineRunning_ = false;
}

// Destroys the objects but keeps the entries, since removing them would disturb the loop; the
// caller must clear framesDict afterwards. The pacing is held by reference, so it has to live in
// the calling routine until this one ends.
engine::Routine BuildingSystem::DestroyFrames(Pacing& pacing) {
    for (const FramesDict::Entry& e : framesDict.entries()) {
        if (engine::GameObject* frame = e.frame.get()) engine().Destroy(*frame);
        if (pacing.Counted()) co_await engine::NextFrame();
    }
}

}  // namespace game
