// The audio device, voice allocation and the mixing callback (runs on SDL's audio thread).
#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <cstring>

#include "engine/log/Log.h"

namespace sdl {

namespace {

// Mixes overlapping clips into one mono float stream. Play fills a slot of the fixed voice array
// on the caller's thread, while SDL's audio thread enters through Callback and has Mix add up the
// voices. Both sides use that array, so Play changes it only under the device lock, which SDL also
// holds during the callback.
constexpr float kMasterGain = 0.8f;

}  // namespace

AudioMixer::AudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warn("audio: no audio ({}); the game runs silently", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts the rest, so Mix can rely on
    // mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        engine::Log::Warn("audio: no audio device ({}); the game runs silently", SDL_GetError());
        return;
    }
    sampleRate_ = have.freq;
    // The device opens paused; playback starts once sampleRate_ is known.
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
    // Closing the device ends the callbacks before the voices are destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::Play(const engine::AudioClipPtr& clip, float volume) {
    if (device_ == 0 || !clip || clip->samples.empty() || volume <= 0) return;
    // A 22050 Hz clip on a 44100 Hz device gets step 0.5, so each clip sample spans two output
    // samples.
    Voice voice{clip, 0, static_cast<double>(clip->sampleRate) / sampleRate_, std::min(volume, 1.0f)};
    SDL_LockAudioDevice(device_);
    // A free slot counts as -1 and therefore wins over a playing voice.
    auto remaining = [](const Voice& v) { return v.clip ? static_cast<double>(v.clip->samples.size()) - v.position : -1.0; };
    auto slot = std::min_element(voices_.begin(), voices_.end(),
                                 [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
    *slot = std::move(voice);
    SDL_UnlockAudioDevice(device_);
}

void AudioMixer::Callback(void* self, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void AudioMixer::Mix(float* out, int frames) {
    std::memset(out, 0, static_cast<size_t>(frames) * sizeof(float));
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        // Play refuses empty clips, so size() - 1 cannot wrap around.
        const double last = static_cast<double>(s.size() - 1);
        for (int i = 0; i < frames && v.position <= last; ++i) {
            const auto at = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            // Position 2.25 gives three quarters of sample 2 and one quarter of sample 3; past the
            // last sample the blend runs towards silence.
            const float next = at + 1 < s.size() ? s[at + 1] : 0.0f;
            out[i] += (s[at] + (next - s[at]) * frac) * v.volume;
            v.position += v.step;
        }
        // The clip is dropped here only when its source still holds it, so nothing is freed on this thread.
        if (v.position > last && v.clip.use_count() > 1) v.clip.reset();
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * kMasterGain, -1.0f, 1.0f);
}

}  // namespace sdl
