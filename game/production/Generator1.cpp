// A generator of any size: stores the heat of the plants beside it, turns it into power once a
// second, and explodes when more is left than it can hold.
#include "game/production/Generator1.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/StatsManager.h"
#include "game/map/BuildingsScripts.h"
#include "game/production/BuildingTaps.h"
#include "game/production/HeatGlow.h"
#include "game/production/StatusBar.h"
#include "game/scene/BuildingKinds.h"
#include "game/ui/InfoWindow.h"

namespace game {
namespace {
constexpr float kWorkingGlow = 0.4f;
}

stats::Generator* Generator1::Record() const {
    StatsManager* stats = StatsManager::Instance.get();
    if (!stats) return nullptr;
    if (recordSlot_ == -1) {
        const stats::Generator* named = stats->GeneratorNamed(generatorSize);
        const auto& all = stats->generators;
        recordSlot_ = named ? int8_t(std::find(all.begin(), all.end(), named) - all.begin()) : int8_t(-2);
    }
    return recordSlot_ >= 0 ? stats->generators[size_t(recordSlot_)] : nullptr;
}

const char* Generator1::TitleKey() const {
    const BuildingKind* kind = Kind(buildingType);
    return kind ? kind->titleKey : nullptr;
}

void Generator1::Start() {
    actualHeatProducers.emplace();
    StartRoutine(ConvertHeatToPower());
}

void Generator1::AddHeat(double heat, engine::GameObject& heatProducer) {
    capacity += heat;
    // Plants feed once a second: the last one seen is usually this one, and then the list is not read.
    if (!actualHeatProducers || lastProducer_.Is(&heatProducer)) return;
    auto& producers = *actualHeatProducers;
    const bool known = std::any_of(producers.begin(), producers.end(),
                                   [&](const engine::Ref<engine::GameObject>& p) { return p.Is(&heatProducer); });
    if (!known) producers.emplace_back(&heatProducer);
    lastProducer_ = &heatProducer;
}

engine::Routine Generator1::ConvertHeatToPower() {
    for (;;) {
        Convert();
        UpdateLifeBar();
        co_await engine::Wait(1.0);
    }
}

void Generator1::Convert() {
    const stats::Generator* record = Record();
    StatsManager* stats = StatsManager::Instance.get();
    converting_ = record && stats && capacity > 0;
    if (!converting_) return;
    const double rate = record->heatConversion;
    if (capacity > rate) {
        stats->AddPower(rate);
        capacity -= rate;
    } else {
        stats->AddPower(capacity);
        capacity = 0;
    }
}

void Generator1::UpdateLifeBar() {
    if (const stats::Generator* record = Record()) {
        capacitybarTimer = static_cast<float>(capacity) / static_cast<float>(record->heatCapacitance);
        if (capacity > record->heatCapacitance) Explode();
    }
}

void Generator1::ShowState() {
    const float t = std::clamp(capacitybarTimer, 0.0f, 1.0f);
    ShowBar(heatBar, {12.5f * t - 12.5f, -12.8f}, {t, 1}, barPosition, barScale, barShown_);
    // A generator that turns heat into power glows a little even when it empties its store.
    // The glow is told only of a change: the same level again would leave it as it is.
    HeatGlow* glow = heatGlow.get();
    const float level = converting_ ? std::max(t, kWorkingGlow) : t;
    if (!glow || (glowShownOn_.Is(glow) && level == glowShown_)) return;
    glow->Show(level);
    glowShownOn_ = glow;
    glowShown_ = level;
}

void Generator1::Explode() {
    // Destroying waits for the end of the frame; a second call before then must not blow up twice.
    if (exploded_) return;
    exploded_ = true;
    if (BuildingsScripts* list = BuildingsScripts::Current()) list->Remove(this);
    engine().Instantiate(explosion, transform().position());
    engine().Destroy(gameObject());
}

void Generator1::Tap() {
    if (TapsBlocked()) return;
    const stats::Generator* record = Record();
    const char* titleKey = TitleKey();
    InfoWindow* window = InfoWindow::Instance.get();
    if (!record || !titleKey || !window) return;
    const double producers = actualHeatProducers ? double(actualHeatProducers->size()) : 0;
    const engine::Vec3 p = transform().position();
    window->ShowGenWindow(TitleText(engine(), titleKey), record->heatConversion, producers, {p.x, p.y});
}

}  // namespace game
