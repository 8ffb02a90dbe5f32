// The window's advertisement: a full-screen overlay of our own over the game, with a countdown
// and a close button. Closed after the countdown it was watched; closed before, it was skipped.
// While it shows, the game gets no touches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <SDL.h>

#include "platform/ads/StandInNetwork.h"

namespace sdl {

class SpriteCache;
class TextCache;

class AdOverlay : public adsdk::AdPlayer {
public:
    static constexpr double kWatchSeconds = 5;

    AdOverlay(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts);
    ~AdOverlay() override;

    void Play(const std::string& network, std::function<void(adsdk::PlayEnd)> done) override;
    bool active() const { return static_cast<bool>(done_); }
    // Advances the countdown by real time.
    void Advance(double seconds) { shownSeconds_ += seconds; }
    // Takes a window event while shown (true: it was the overlay's); a click on the close
    // button ends the showing.
    bool Feed(const SDL_Event& e, float pixelScale);
    void Draw(int width, int height);

private:
    SDL_Rect CloseButton(int width) const;
    void Finish(adsdk::PlayEnd end);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& texts_;
    std::function<void(adsdk::PlayEnd)> done_;
    std::string network_;
    double shownSeconds_ = 0;
    int width_ = 0;
};

}  // namespace sdl
