// A small offline synthesizer: tones (oscillators or noise with pitch sweeps, envelopes and a
// low-pass sweep) mixed into one clip, so the game's sounds need no binary files.
//
// Rendering is deterministic: the same tones and seed give the same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack (linear rise), then an exponential fall towards `sustain` with time constant
// `decay`, then a linear release over the tone's last `release` seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;  // level the decay settles on, 0..1
    float release = 0.01f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float startSeconds = 0;   // where the tone begins in the clip
    float seconds = 0.1f;     // length, release included
    float startHz = 440;      // pitch glides exponentially from startHz to endHz
    float endHz = 440;
    float gain = 1;
    Envelope envelope{};
    float duty = 0.5f;        // Square: fraction of the period that is high
    float cutoffStartHz = 0;  // one-pole low-pass sweep; 0 leaves the tone unfiltered
    float cutoffEndHz = 0;
};

class Synth {
public:
    explicit Synth(int sampleRate = 44100, uint32_t seed = 1);

    // Mixes a tone into the clip, growing it as needed.
    Synth& Add(const Tone& tone);
    // The mix scaled so that its loudest sample is `peak` (0..1), as a named clip.
    AudioClip Render(std::string name, float peak = 0.8f) const;

    int sampleRate() const { return sampleRate_; }
    float Seconds() const { return static_cast<float>(mix_.size()) / static_cast<float>(sampleRate_); }

private:
    float Oscillator(Wave wave, double phase, float duty);
    float Noise();
    static float EnvelopeAt(const Envelope& e, float t, float length);

    int sampleRate_;
    uint32_t noiseState_;
    std::vector<float> mix_;
};

}  // namespace engine
