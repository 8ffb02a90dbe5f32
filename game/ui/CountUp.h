// A HUD number that counts to its new value over a short time instead of jumping.
//
// The text's `text` takes the value it ends on at once (what readers by id, the sim and the
// tests see); the counting figures run in its `shownText`, which is what the window draws.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class CountUp : public engine::Component {
public:
    static constexpr double kSeconds = 0.4;
    using Format = std::function<std::string(double)>;

    // Shows `value` through `format`: at once the first time (and for a value that is not a
    // number), else counting from the figure drawn now.
    void CountTo(double value, Format format);
    void Update() override;

    double shown() const { return shown_; }

private:
    void Draw();

    Format format_;
    double from_ = 0, to_ = 0, shown_ = 0;
    double elapsed_ = kSeconds;
    bool started_ = false;
};

}  // namespace game
