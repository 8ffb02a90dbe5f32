// The synthesizer: deterministic output, normalized peak, clip length and tone placement.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Synth;
using engine::Tone;
using engine::Wave;

// Takes absolute values, so a negative swing counts as much as a positive one; an empty clip gives
// 0.
float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

engine::AudioClip Chord(uint32_t seed) {
    Synth s(8000, seed);
    s.Add({.wave = Wave::Noise, .seconds = 0.2f, .cutoffStartHz = 3000, .cutoffEndHz = 200});
    s.Add({.wave = Wave::Square, .startSeconds = 0.1f, .seconds = 0.3f, .startHz = 300, .endHz = 100, .gain = 3});
    s.Add({.wave = Wave::Saw, .seconds = 0.25f, .startHz = 500, .endHz = 500, .gain = 2});
    return s.Render("chord", 0.7f);
}

TEST(Synth, SameTonesAndSeedGiveTheSameSamples) {
    EXPECT_EQ(Chord(5).samples, Chord(5).samples);
    EXPECT_NE(Chord(5).samples, Chord(6).samples) << "the seed drives the noise";
}

TEST(Synth, MixIsScaledToThePeakAskedFor) {
    for (const float peak : {0.1f, 0.7f, 1.0f, 3.0f}) {
        Synth s(8000);
        s.Add({.wave = Wave::Sine, .seconds = 0.1f, .startHz = 440, .endHz = 440, .gain = 5});
        s.Add({.wave = Wave::Triangle, .seconds = 0.1f, .startHz = 660, .endHz = 660, .gain = 5});
        // A peak above full scale is held at 1: asking for 3.0 gives 1.0, while 0.1 and 0.7 come
        // back as asked.
        const float expected = std::min(peak, 1.0f);
        EXPECT_NEAR(Peak(s.Render("x", peak)), expected, 1e-5) << "peak asked " << peak;
    }
}

TEST(Synth, ClipLastsUntilItsLatestToneEnds) {
    const engine::AudioClip clip = Chord(1);
    EXPECT_EQ(clip.sampleRate, 8000);
    EXPECT_EQ(clip.samples.size(), 3200u) << "0.1 s start + 0.3 s tone at 8 kHz";
    EXPECT_NEAR(clip.LengthSeconds(), 0.4f, 1e-6);
}

TEST(Synth, ToneIsSilentBeforeItsStartAndFadesOutAtItsEnd) {
    Synth s(8000);
    s.Add({.wave = Wave::Square, .startSeconds = 0.05f, .seconds = 0.1f, .startHz = 200, .endHz = 200,
           .envelope = {.attack = 0.01f, .decay = 1, .sustain = 1, .release = 0.02f}});
    const engine::AudioClip clip = s.Render("x", 1);
    ASSERT_EQ(clip.samples.size(), 1200u);
    // 0.05 s at 8 kHz is 400 samples, so indices 0 to 399 precede the tone and have to be exactly
    // zero.
    for (size_t i = 0; i < 400; ++i) ASSERT_EQ(clip.samples[i], 0.0f) << "sample " << i;
    // The last sample, 1199, lies just before the tone's end at 0.15 s, so it may be close to zero
    // without reaching it.
    EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
    EXPECT_LT(std::fabs(clip.samples[400]), 0.01f) << "the attack starts from silence";
}

TEST(Synth, SilenceStaysSilentInsteadOfDividingByZero) {
    Synth s(8000);
    // With gain 0 the mix peaks at 0, and 0.8 / 0 gives no usable scale. The length still counts:
    // 0.1 s at 8 kHz is 800 samples.
    s.Add({.wave = Wave::Sine, .seconds = 0.1f, .gain = 0});
    const engine::AudioClip clip = s.Render("quiet", 0.8f);
    EXPECT_EQ(Peak(clip), 0.0f);
    EXPECT_EQ(clip.samples.size(), 800u);
}

}  // namespace
