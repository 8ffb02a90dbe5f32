// Base of the fifteen power plants: lifetime countdown, its bar and tint, renewal by tap or automatically.
#include "game/production/Plant.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/economy/StatsManager.h"
#include "game/production/StatusBar.h"
#include "game/production/UnlockedTech.h"
#include "game/scene/BuildingKinds.h"
#include "game/ui/GUI.h"
#include "game/ui/Localized.h"
#include "game/ui/Sound.h"

namespace game {
namespace {

// The sprite is placed by its centre, so the centre moves left as the bar shortens and the left
// edge stays at -12.5: at half, the centre is -6.25 and the width 12.5.
constexpr engine::Vec2 kBarEmpty{-12.5f, -12.8f};
constexpr engine::Vec2 kBarFull{0, -12.8f};

void RefreshMoneyText() {
    if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get()) gui->UpdateTexts(Voltmere::GUI::kMoneyText);
}

}  // namespace

void Plant::Awake() {
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (const stats::PowerPlant* record = Record()) lifetime = record->lifeTime;
    a = kBarEmpty;
    b = kBarFull;
}

stats::PowerPlant* Plant::Record() const {
    StatsManager* stats = StatsManager::Instance.get();
    // A failed lookup is remembered too, as null, so the kind is looked up again only when the
    // manager or the building type changes.
    if (stats == recordStats_ && buildingType == recordType_) return record_;
    const BuildingKind* kind = Kind(buildingType);
    const bool plant = kind && (kind->family == KindFamily::WindTurbine || kind->family == KindFamily::HeatPlant);
    recordStats_ = stats;
    recordType_ = buildingType;
    // Only the two plant families reach this cast; other kinds, such as research centres, have
    // records of another type.
    record_ = stats && plant ? static_cast<stats::PowerPlant*>(kind->record(*stats)) : nullptr;
    return record_;
}

void Plant::UpdateLifeBar() {
    const stats::PowerPlant* record = Record();
    if (!record) return;
    float t = static_cast<float>(LifetimeShown()) / static_cast<float>(record->lifeTime);
    lifeTimebarTimer = t;
    // Right after a tap renewal a heat plant shows lifetime + 1, so a full lifetime of 100 gives
    // 1.01; the clamp holds the bar at full width while lifeTimebarTimer keeps the raw ratio.
    t = std::clamp(t, 0.0f, 1.0f);
    ShowBar(lifeBar, a + (b - a) * t, {t, 1}, barPosition, barScale, barShown_);
}

void Plant::ShowState() {
    UpdateLifeBar();
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite || tintWorking_ < 0) return;
    const engine::Color color = tintWorking_ ? activeColor : inactiveColor;
    if (sprite->color != color) sprite->color = color;
}

void Plant::ShowStopped(bool stopped) {
    // Every step says it again; only a change reaches the animator.
    if (stoppedShown_ == int8_t(stopped)) return;
    // The starting -1 equals neither value, so the first call gets through even when it says
    // false.
    stoppedShown_ = int8_t(stopped);
    if (auto* anim = gameObject().GetComponent<engine::Animator>()) anim->SetBool(kStopFlag, stopped);
}

void Plant::AutoReplace() {
    StatsManager* stats = StatsManager::Instance.get();
    const stats::PowerPlant* record = Record();
    if (!stats || !record) return;
    // A non-null record means the building type has a kind row, so Kind() can be dereferenced
    // here.
    if (!UnlockedTech::IsUnlocked(Kind(buildingType)->manager.index) || stats->money < record->price || !stats->autoReplacing)
        return;
    stats->money -= record->price;
    RefreshMoneyText();
    lifetime = record->lifeTime;
}

bool Plant::RenewByTap() {
    StatsManager* stats = StatsManager::Instance.get();
    const stats::PowerPlant* record = Record();
    if (!stats || !record) return false;
    if (stats->money < record->price) {
        if (Voltmere::GUI* gui = Voltmere::GUI::Instance.get())
            StartRoutine(gui->ShowMessage(LocalizedUpper(engine(), "STRING_MESSAGES_NOTENOUGHMONEY")));
        return false;
    }
    // Tinted now because the next step can be almost a second away; for heat plants this also
    // makes LifetimeShown count the running second.
    Tint(true);
    stats->money -= record->price;
    RefreshMoneyText();
    lifetime = static_cast<float>(record->lifeTime);
    Sound::Play(&Sound::PlaceFrameAndRenewSound);
    return true;
}

}  // namespace game
