// Audio sources, the play queue and the headless recording sink.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "platform/headless/RecordingAudioSink.h"

using namespace engine;

namespace {
// Plays clips through AudioSource components or submits them straight to an AudioSystem, then
// drains the queue and compares names, volumes, source labels and counts. Clip builds each input
// from 4410 silent samples, which the first test reads back as 0.1 s. Playing only adds a request;
// the sink sees nothing until it drains the system.
AudioClipPtr Clip(const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(4410, 0.0f);
    return c;
}
}  // namespace

TEST(Audio, OneShotsOverlapAndMuteSilencesTheSource) {
    Engine engine;
    auto& camera = engine.CreateObject("Main Camera");
    auto* button = camera.AddComponent<AudioSource>();
    auto* explosions = camera.AddComponent<AudioSource>();
    explosions->volume = 0.5f;
    button->PlayOneShot(Clip("sell"));
    button->PlayOneShot(Clip("mail"));
    explosions->PlayOneShot(Clip("explosion"));
    // Muting affects later one-shots only: the two clips already queued still reach the sink,
    // while "wrong" and the null clip never do.
    button->mute = true;
    button->PlayOneShot(Clip("wrong"));
    button->PlayOneShot(nullptr);

    headless::RecordingAudioSink sink;
    sink.Drain(*engine.services().audio, 1);
    EXPECT_EQ(sink.ClipNames(), (std::vector<std::string>{"sell", "mail", "explosion"}));
    EXPECT_FLOAT_EQ(sink.played()[2].volume, 0.5f);
    EXPECT_EQ(sink.played()[0].source, "Main Camera");
    EXPECT_EQ(engine.services().audio->pending(), 0u);
    EXPECT_NEAR(Clip("x")->LengthSeconds(), 0.1f, 1e-6);
}

TEST(Audio, UndrainedQueueKeepsTheNewestRequests) {
    AudioSystem audio;
    // Three requests above the limit push out the three oldest, "0", "1" and "2", so the drained
    // queue starts at "3".
    for (size_t i = 0; i < AudioSystem::kMaxPending + 3; ++i) audio.Submit(Clip(std::to_string(i).c_str()), 1, "s");
    EXPECT_EQ(audio.pending(), AudioSystem::kMaxPending);
    EXPECT_EQ(audio.dropped(), 3u);
    std::vector<PlayRequest> out;
    audio.Drain(out);
    EXPECT_EQ(out.front().clip->name, "3");
}
