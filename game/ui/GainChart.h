// The statistics panel's chart: money and power gained per second over the last hour of play,
// one sample a minute, kept in the store at every full save so it survives a restart.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Polyline;
class Text;
}  // namespace engine

namespace game {

class GainChart : public engine::Component {
public:
    static constexpr size_t kSamples = 60;
    static constexpr double kSamplePeriod = 60;  // seconds of play

    struct Sample {
        double money = 0;
        double power = 0;
    };

    static inline engine::Ref<GainChart> Instance;

    std::deque<Sample> samples;  // the oldest first, at most kSamples
    double secondsSinceSample = 0;

    engine::Ref<engine::Polyline> moneyLine, powerLine;
    engine::Ref<engine::Text> moneyText, powerText;  // the legend, with each line's peak
    engine::Ref<engine::GameObject> emptyText;       // shown until there is a line to draw

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Takes the HUD's gains of the last second as the newest sample.
    void TakeSample();
    // The lines and the legend from the samples; the right edge is now, the left an hour ago.
    void Draw();
    // Into the store, not flushed: the save scheduler commits it with the rest.
    void Save();

    // "money power;money power;…" in number texts, the oldest first.
    static std::string FormatSamples(const std::deque<Sample>& samples);
    // The samples of such a text; unreadable ones are left out and counted in `unreadable`.
    static std::deque<Sample> ParseSamples(const std::string& text, int& unreadable);

private:
    engine::Routine Sampling();
    void Load();
};

}  // namespace game
