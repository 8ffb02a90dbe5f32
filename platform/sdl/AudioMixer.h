// Plays clips through one SDL audio device with a small mixer of overlapping voices. With no
// device the game runs silently (said once in the log) and Play does nothing.
#pragma once

#include <array>

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace sdl {

class AudioMixer {
public:
    static constexpr int kVoices = 16;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool available() const { return device_ != 0; }
    int sampleRate() const { return sampleRate_; }
    // Starts a clip now; when every voice is busy the one nearest its end gives way.
    void Play(const engine::AudioClipPtr& clip, float volume);

private:
    struct Voice {
        engine::AudioClipPtr clip;
        double position = 0;  // in clip samples
        double step = 1;      // clip samples per device sample
        float volume = 1;
    };
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 44100;
    std::array<Voice, kVoices> voices_{};
};

}  // namespace sdl
