// The statistics chart: sampling once a minute of play, drawing, and its place in the store.
#include "game/ui/GainChart.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "game/persistence/NumberText.h"
#include "game/persistence/PrefKeys.h"
#include "game/ui/GUI.h"
#include "game/ui/IntegerSystem.h"
#include "game/ui/Localized.h"
#include "game/ui/SceneRefs.h"

namespace game {
namespace {

using persistence::keys::kGainHistory;
using persistence::keys::kGainHistorySeconds;

// One series as points across the chart, scaled to its own peak; returns the peak.
double Plot(const std::deque<GainChart::Sample>& samples, double GainChart::Sample::*series, engine::Polyline* line) {
    double peak = 0;
    // A peak starting at 0 means that a series without positive values has the peak 0. A NaN
    // sample never replaces the peak, because comparing with it is false.
    for (const GainChart::Sample& s : samples) peak = std::max(peak, s.*series);
    // The peak is also needed for the chart's label, so it is worked out even when no line is
    // wired.
    if (!line) return peak;
    line->points.clear();
    // The newest sample stands at the right edge; an hour back is the left one.
    const size_t first = GainChart::kSamples - samples.size();
    // There must be no more than kSamples samples, or the unsigned subtraction above would wrap
    // around. TakeSample and ParseSamples both trim their lists to keep this true.
    for (size_t i = 0; i < samples.size(); ++i) {
        // Zero, negative and NaN values fail the test v > 0 and lie on the bottom edge. Otherwise
        // the height is the share of the peak: 50 under a peak of 200 stands at 0.25.
        const double v = samples[i].*series;
        // At the peak exactly 1, so an infinite peak still draws its own points at the top.
        const float y = !(peak > 0 && v > 0) ? 0.0f : v >= peak ? 1.0f : float(v / peak);
        // For the last sample first + i is kSamples - 1, which gives exactly 1, the right edge. A
        // short history therefore starts part of the way across.
        line->points.push_back({float(first + i) / float(GainChart::kSamples - 1), y});
    }
    return peak;
}

// Money stands before the first blank and power after it. If either half is unreadable the whole
// sample is dropped, so a half-read pair never reaches the chart.
std::optional<GainChart::Sample> ParseSample(std::string_view text) {
    const size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto money = persistence::TryParseNumberText(text.substr(0, blank));
    const auto power = persistence::TryParseNumberText(text.substr(blank + 1));
    if (!money || !power) return std::nullopt;
    return GainChart::Sample{*money, *power};
}

}  // namespace

void GainChart::Awake() {
    Instance = this;
    // Loading here means that Start already draws the restored history.
    Load();
}

void GainChart::Start() {
    Draw();
    StartRoutine(Sampling());
}

void GainChart::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

engine::Routine GainChart::Sampling() {
    for (;;) {
        co_await engine::Wait(1.0);
        secondsSinceSample += 1;
        if (secondsSinceSample >= kSamplePeriod) {
            // Subtracting instead of setting to zero keeps a fraction from a restored mark: with a
            // period of 60, 60.5 leaves 0.5.
            secondsSinceSample -= kSamplePeriod;
            TakeSample();
        }
    }
}

void GainChart::TakeSample() {
    const Voltmere::GUI* gui = Voltmere::GUI::Instance.get();
    // The gains are those GUI::UpdateGainTexts last worked out. Without a HUD a zero sample goes
    // in, so the points keep their even spacing in time.
    samples.push_back(gui ? Sample{gui->currentMoneyGain, gui->currentPowerGain} : Sample{});
    while (samples.size() > kSamples) samples.pop_front();
    Draw();
}

void GainChart::Draw() {
    const double moneyPeak = Plot(samples, &Sample::money, moneyLine.get());
    const double powerPeak = Plot(samples, &Sample::power, powerLine.get());
    SetText(moneyText, Filled(LocalizedUpper(engine(), "STRING_STATS_CHART_MONEY"), {IntegerSystem(moneyPeak, true)}));
    SetText(powerText, Filled(LocalizedUpper(engine(), "STRING_STATS_CHART_POWER"), {IntegerSystem(powerPeak, true)}));
    // One point makes no line, so the note stays until there are two samples.
    SetShown(emptyText, samples.size() < 2);
}

void GainChart::Save() {
    engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) return;
    prefs->SetString(kGainHistory, FormatSamples(samples));
    // The started period is stored too, so the next session continues it instead of beginning a
    // new one.
    prefs->SetString(kGainHistorySeconds, persistence::FormatNumberText(secondsSinceSample));
}

void GainChart::Load() {
    const engine::PreferenceStore* prefs = engine().services().prefs;
    if (!prefs) return;
    int unreadable = 0;
    samples = ParseSamples(prefs->GetString(kGainHistory), unreadable);
    if (unreadable > 0) {
        engine::Log::Warn("gain chart: {} unreadable samples in \"{}\" left out", unreadable, kGainHistory);
    }
    // The default "0" makes a missing entry a valid mark at the start of a period.
    const auto seconds = persistence::TryParseNumberText(prefs->GetString(kGainHistorySeconds, "0"));
    // A broken or impossible mark only shifts the next sample: start the minute again.
    secondsSinceSample = seconds && *seconds >= 0 && *seconds < kSamplePeriod ? *seconds : 0;
}

// Writes money, a blank and power for each sample, oldest first, with semicolons only between
// samples. ParseSamples reads the same form, so a change to either separator has to be made in
// both.
std::string GainChart::FormatSamples(const std::deque<Sample>& samples) {
    std::string text;
    for (const Sample& s : samples) {
        if (!text.empty()) text += ';';
        text += persistence::FormatNumberText(s.money) + ' ' + persistence::FormatNumberText(s.power);
    }
    return text;
}

// Bad pieces are counted and skipped, and the rest are kept in order: "1 2;x;3 4" gives two
// samples and a count of 1. An empty text gives no samples and a count of 0. When there are too
// many, the oldest go.
std::deque<GainChart::Sample> GainChart::ParseSamples(const std::string& text, int& unreadable) {
    std::deque<Sample> out;
    unreadable = 0;
    for (size_t at = 0; at < text.size();) {
        // Without a further semicolon find returns npos, and the minimum turns that into the end
        // of the text, so the last piece needs no separator behind it.
        const size_t end = std::min(text.find(';', at), text.size());
        if (const auto sample = ParseSample(std::string_view(text).substr(at, end - at))) {
            out.push_back(*sample);
        } else {
            ++unreadable;
        }
        at = end + 1;
    }
    while (out.size() > kSamples) out.pop_front();
    return out;
}

}  // namespace game
