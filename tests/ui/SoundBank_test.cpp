// The game's synthesized clips: all present, named after their fields, short, in range, distinct.
#include "game/ui/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

TEST(SoundBank, EveryClipIsShortLoudEnoughAndWithinRange) {
    const game::SoundBank bank = game::SoundBank::Synthesize(22050);
    // These names must stand in the order in which All() returns the clips, since both are walked
    // with one index.
    const std::vector<std::string> names = {"buttonClip", "explosionClip", "sellClip", "notEnoughMoneyClip", "mailClip",
                                            "deleteClip", "placeFrameClip", "buildClip", "wrongClip"};
    const auto clips = bank.All();
    ASSERT_EQ(clips.size(), names.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        // Stops at an empty pointer, which the next line would dereference.
        ASSERT_TRUE(clips[i]) << names[i];
        const engine::AudioClip& c = *clips[i];
        EXPECT_EQ(c.name, names[i]);
        EXPECT_EQ(c.sampleRate, 22050);
        EXPECT_GE(c.LengthSeconds(), 0.04f) << c.name;
        EXPECT_LE(c.LengthSeconds(), 1.2f) << c.name;
        float peak = 0;
        // The peak is taken on absolute values, so a clip whose largest swing is negative counts
        // in full.
        for (float s : c.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GE(peak, 0.4f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_LT(std::fabs(c.samples.back()), 0.02f) << c.name << " ends without a click";
    }
}

TEST(SoundBank, ClipsDifferFromEachOtherAndRepeatExactly) {
    const auto first = game::SoundBank::Synthesize(22050).All();
    const auto second = game::SoundBank::Synthesize(22050).All();
    std::set<std::vector<float>> distinct;
    for (size_t i = 0; i < first.size(); ++i) {
        // The comparison is exact, sample by sample, so any noise in the synthesis has to come out
        // the same on each run.
        EXPECT_EQ(first[i]->samples, second[i]->samples) << first[i]->name;
        distinct.insert(first[i]->samples);
    }
    // The set compares contents, so two clips with equal samples collapse into one and leave it
    // smaller than the list.
    EXPECT_EQ(distinct.size(), first.size());
}

}  // namespace
