// Buying islands and unlocking the special area.
#include "game/map/MapUnlockSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/economy/StatsManager.h"
#include "game/map/GameData.h"
#include "game/persistence/SavingScript.h"
#include "game/services/AchievementChecks.h"
#include "game/services/SocialPlatforms.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"
#include "game/ui/NumberDisplaySetting.h"

namespace game {

// Keeps the flags that say which areas are open and makes the scene follow them. UnlockArea puts
// the chosen area in currentAreaNumber and shows its price; UnlockAreaByMoney charges for that
// remembered area, so it needs the first call. The special area takes its own pair of calls and
// costs no money. Both routes set a flag to 1, let CheckUnlockedAreas update covers and buttons,
// and have Save copy the flags into GameData.
void MapUnlockSystem::Awake() {
    Instance = this;
    notationListener_ = NumberDisplaySetting::Switched.Connect([this] { WriteButtonPrices(); });
}

void MapUnlockSystem::Start() {
    // On the first frame, not while the scene is built: the number display is set by then.
    WriteButtonPrices();
    Load();
}

void MapUnlockSystem::OnDestroy() {
    notationListener_.Reset();
    // Another instance may have taken the slot in its own Awake; that one must stay registered.
    if (Instance.get() == this) Instance = nullptr;
}

void MapUnlockSystem::Load() {
    if (const GameData* data = GameData::data.get()) {
        // A stored array of another length gives what it holds; the rest stays locked.
        for (size_t n = 0; n < size_t(kAreaCount) && n < data->unlockedAreas.size(); ++n) {
            unlockedAreas[n] = data->unlockedAreas[n];
        }
    }
    // Runs even without GameData, so covers and buttons match the default of everything locked.
    CheckUnlockedAreas();
}

void MapUnlockSystem::Save() {
    GameData* data = GameData::data.get();
    if (!data) return;
    // The loop below writes by index, so a shorter stored array must first grow; its new places
    // start locked.
    data->unlockedAreas.resize(size_t(kAreaCount), 0);
    for (size_t n = 0; n < size_t(kAreaCount); ++n) data->unlockedAreas[n] = unlockedAreas[n];
    data->NewSave();
}

engine::Animator* MapUnlockSystem::AreaPanel() const {
    // Read again at each call: showing and hiding reach the same panel only while ShowNewPanels
    // stays unchanged between them.
    return ShowNewPanels ? mapPanelAnim2.get() : mapPanelAnim.get();
}

engine::Animator* MapUnlockSystem::SpecialPanel() const {
    return ShowNewPanels ? specialMPanelAnim2.get() : specialMPanelAnim.get();
}

void MapUnlockSystem::UnlockArea(int32_t areaNumber) {
    // Accepts 0 to 7 only; area 8 has no price panel and goes through UnlockSpecialArea.
    if (areaNumber < 0 || areaNumber >= kSpecialArea) return;
    currentAreaNumber = areaNumber;
    if (engine::Animator* panel = AreaPanel()) panel->SetTrigger("Show");
    if (engine::Text* price = (ShowNewPanels ? unlockPriceText2 : unlockPriceText).get()) {
        price->text = IntegerSystem(unlockPrices[size_t(areaNumber)], true);
    }
}

void MapUnlockSystem::WriteButtonPrices() {
    // unlockPrices is a vector read with the index of a nine-element array, so it must hold at
    // least nine prices.
    for (size_t n = 0; n < unlockButtonPrices.size(); ++n) SetText(unlockButtonPrices[n], IntegerSystem(unlockPrices[n], true));
}

void MapUnlockSystem::UnlockAreaByMoney() {
    StatsManager* stats = StatsManager::Instance.get();
    // Closing the panel sets kNoArea, so a further press after a purchase stops here and charges
    // nothing.
    if (!stats || currentAreaNumber < 0 || currentAreaNumber >= kSpecialArea) return;
    const double price = unlockPrices[size_t(currentAreaNumber)];
    // Exactly enough is enough: 1e6 held against a price of 1e6 buys the island and leaves 0. When
    // short, the panel and the chosen area stay as they are.
    if (stats->money < price) {
        if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) {
            StartRoutine(gui->ShowMessage(LocalizedUpper(engine(), "STRING_MESSAGES_NOTENOUGHMONEY")));
        }
        return;
    }
    stats->money -= price;
    unlockedAreas[size_t(currentAreaNumber)] = 1;
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->UpdateTexts(Voltmere::GUI::kMoneyText);
    // This resets currentAreaNumber, so it must follow the line that uses it to set the flag.
    ExitUnlockAreaPanel();
    CheckUnlockedAreas();
    Save();
    // The price and the island are committed together: a crash cannot keep one without the other.
    if (SavingScript* saving = SavingScript::Instance.get()) saving->SaveAllData();
}

void MapUnlockSystem::ExitUnlockAreaPanel() {
    currentAreaNumber = kNoArea;
    if (engine::Animator* panel = AreaPanel()) panel->SetTrigger("Hide");
}

void MapUnlockSystem::UnlockSpecialArea() {
    currentAreaNumber = kSpecialArea;
    if (engine::Animator* panel = SpecialPanel()) panel->SetTrigger("Show");
}

void MapUnlockSystem::UnlockSpecialAreaConfirmed() {
    unlockedAreas[size_t(kSpecialArea)] = 1;
    CheckUnlockedAreas();
    ExitSpecialAreaPanel();
    Save();
}

void MapUnlockSystem::ExitSpecialAreaPanel() {
    currentAreaNumber = kNoArea;
    if (engine::Animator* panel = SpecialPanel()) panel->SetTrigger("Hide");
}

void MapUnlockSystem::CheckUnlockedAreas() {
    for (size_t n = 0; n < size_t(kAreaCount); ++n) {
        // Just the value 1 opens an area, as in IsUnlocked; a stored 0 or 2 leaves it locked.
        const bool locked = unlockedAreas[n] != 1;
        if (engine::GameObject* cover = areas[n].get()) cover->SetActive(locked);
        if (engine::GameObject* button = unlockButtons[n].get()) button->SetActive(locked);
    }
    services::SocialPlatforms::Report(services::AreaAchievements(unlockedAreas));
}

}  // namespace game
