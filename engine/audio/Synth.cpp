// Oscillators, noise, envelopes, sweeps and the normalizing mix-down of Synth.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Builds a sound by adding tones sample by sample into one growing mix, then scales a copy of it
// into a clip. Add runs an oscillator, an optional low-pass and an envelope for each sample, and
// Render can be called at any point without changing the mix. Noise tones share one generator
// state, so the order in which they are added affects the samples. The seed must not be 0, because
// the generator would then yield 0 for ever.
Synth::Synth(int sampleRate, uint32_t seed) : sampleRate_(sampleRate > 0 ? sampleRate : 44100), noiseState_(seed ? seed : 1) {}

float Synth::Noise() {
    // xorshift32: cheap, and the same sequence everywhere for a given seed.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Dividing by 2^31 and subtracting 1 maps the 32-bit state to -1..1.
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

float Synth::Oscillator(Wave wave, double phase, float duty) {
    // Only the fraction of the phase counts: 2.25 becomes 0.25, where a sine is at its top and a
    // triangle crosses 0.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square: return p < duty ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2 * p - 1);
        case Wave::Noise: return Noise();
    }
    return 0;
}

float Synth::EnvelopeAt(const Envelope& e, float t, float length) {
    float level;
    // With an attack of 0 this test fails from t = 0, so the division is not reached.
    if (t < e.attack) {
        level = t / e.attack;
    } else {
        const float since = t - e.attack;
        level = e.decay > 0 ? e.sustain + (1 - e.sustain) * std::exp(-since / e.decay) : e.sustain;
    }
    const float releaseStart = length - e.release;
    // The release scales whatever level the decay has reached. With length 0.1 and release 0.01, t
    // = 0.095 gives half of it.
    if (e.release > 0 && t > releaseStart) level *= std::max(0.0f, (length - t) / e.release);
    return level;
}

Synth& Synth::Add(const Tone& tone) {
    const size_t first = static_cast<size_t>(std::max(0.0f, tone.startSeconds) * static_cast<float>(sampleRate_));
    const size_t count = static_cast<size_t>(std::max(0.0f, tone.seconds) * static_cast<float>(sampleRate_));
    // The mix only grows, so earlier tones stay and any gap before this one is silence.
    if (mix_.size() < first + count) mix_.resize(first + count, 0.0f);

    const double dt = 1.0 / sampleRate_;
    // At least 1 Hz on both ends keeps the ratio in the power below finite and positive.
    const double startHz = std::max(1.0f, tone.startHz), endHz = std::max(1.0f, tone.endHz);
    const bool filtered = tone.cutoffStartHz > 0;
    double phase = 0;
    float lowpass = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i * dt);
        const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        // Equal steps in time give equal pitch ratios: from 440 to 880 Hz the midpoint is about
        // 622 Hz.
        const double hz = startHz * std::pow(endHz / startHz, along);
        float v = Oscillator(tone.wave, phase, tone.duty);
        // Phase is summed from the momentary frequency, so the wave stays continuous while the
        // pitch glides.
        phase += hz * dt;
        if (filtered) {
            const double cutoff = tone.cutoffStartHz * std::pow(std::max(1.0f, tone.cutoffEndHz) / tone.cutoffStartHz, along);
            // Share of the gap to the input closed in one sample: about 0.13 for a 1000 Hz cutoff
            // at 44100 samples per second.
            const float k = static_cast<float>(1 - std::exp(-2 * std::numbers::pi * cutoff * dt));
            lowpass += k * (v - lowpass);
            v = lowpass;
        }
        mix_[first + i] += v * tone.gain * EnvelopeAt(tone.envelope, t, tone.seconds);
    }
    return *this;
}

AudioClip Synth::Render(std::string name, float peak) const {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate_;
    clip.samples = mix_;
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
    const float target = std::clamp(peak, 0.0f, 1.0f);
    // A silent or empty mix is left as it is, which avoids dividing by 0. Otherwise quiet mixes
    // are raised and loud ones lowered: a loudest sample of 2 with peak 0.8 gives a scale of 0.4.
    if (loudest > 0) {
        const float scale = target / loudest;
        for (float& s : clip.samples) s *= scale;
    }
    return clip;
}

}  // namespace engine
