// A sound the game can play: mono float samples at a sample rate, known by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1

    float LengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

// Clips are shared: sources and pending play requests keep them alive.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
