// The size of the screen in pixels, set by the front end (window size or the sim's fixed size).
#pragma once

namespace engine {

struct Screen {
    int width = 1080;
    int height = 1920;

    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace engine
