// The window's advertisement overlay.
#include "platform/sdl/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

// Covers the window with an advertisement of our own and tells the callback given to Play how the
// showing ended. That callback is also the state: the overlay is active while done_ holds one, and
// Finish empties it. The object registers itself as the adsdk player for its lifetime. Draw stores
// the width from which Feed works out the close button, and the time added through Advance decides
// between Completed and Skipped.
AdOverlay::AdOverlay(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
    : renderer_(renderer), sprites_(sprites), texts_(texts) {
    adsdk::InstallPlayer(this);
}

AdOverlay::~AdOverlay() { adsdk::InstallPlayer(nullptr); }

void AdOverlay::Play(const std::string& network, std::function<void(adsdk::PlayEnd)> done) {
    // A second showing while one runs ends the first as skipped.
    if (done_) Finish(adsdk::PlayEnd::Skipped);
    network_ = network;
    done_ = std::move(done);
    shownSeconds_ = 0;
}

void AdOverlay::Finish(adsdk::PlayEnd end) {
    // The callback is moved out and done_ cleared before the call, so a callback that starts the
    // next showing does not have its new done_ wiped afterwards.
    std::function<void(adsdk::PlayEnd)> done = std::move(done_);
    done_ = nullptr;
    if (done) done(end);
}

SDL_Rect AdOverlay::CloseButton(int width) const {
    // At a width of 1080 the side is 120 and the button starts at x 920, y 40, leaving a margin of
    // a third of its side.
    const int side = std::max(48, width / 9);
    return {width - side - side / 3, side / 3, side, side};
}

bool AdOverlay::Feed(const SDL_Event& e, float pixelScale) {
    if (!active()) return false;
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
        // The click is scaled to the units Draw works in: x 480 at a scale of 2 becomes 960,
        // inside the button's 920 to 1040.
        const SDL_Point p{static_cast<int>(static_cast<float>(e.button.x) * pixelScale),
                          static_cast<int>(static_cast<float>(e.button.y) * pixelScale)};
        // Before the first Draw width_ is 0, which puts the button at x -64, left of the window.
        const SDL_Rect close = CloseButton(width_);
        if (SDL_PointInRect(&p, &close)) {
            Finish(shownSeconds_ >= kWatchSeconds ? adsdk::PlayEnd::Completed : adsdk::PlayEnd::Skipped);
        }
        return true;
    }
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL ||
           e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION || e.type == SDL_KEYDOWN;
}

void AdOverlay::Draw(int width, int height) {
    if (!active()) return;
    width_ = width;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0x1f, 0x24, 0x30, 0xf4);
    const SDL_Rect all{0, 0, width, height};
    SDL_RenderFillRect(renderer_, &all);

    // Our own "advertisement": the game's sign and a progress bar of the countdown.
    const int side = std::min(width, height) / 2;
    const SDL_Rect sign{(width - side) / 2, height / 2 - side, side, side};
    if (SDL_Texture* t = sprites_.Get("icon_ad", side, side)) SDL_RenderCopy(renderer_, t, nullptr, &sign);
    // Time keeps adding up after the countdown, so the share is capped to keep the fill inside the
    // bar.
    const double progress = std::min(1.0, shownSeconds_ / kWatchSeconds);
    const SDL_Rect bar{width / 8, height / 2 + side / 4, width * 3 / 4, std::max(8, height / 80)};
    SDL_SetRenderDrawColor(renderer_, 0x55, 0x5e, 0x70, 0xff);
    SDL_RenderFillRect(renderer_, &bar);
    SDL_Rect filled = bar;
    filled.w = static_cast<int>(bar.w * progress);
    SDL_SetRenderDrawColor(renderer_, 0xff, 0xd2, 0x3f, 0xff);
    SDL_RenderFillRect(renderer_, &filled);

    const SDL_Rect close = CloseButton(width);
    // Rounding up shows 5 at the start and 1 until the very end; it reaches 0 at kWatchSeconds,
    // the same moment from which Feed reports Completed.
    const int left = static_cast<int>(std::ceil(kWatchSeconds - shownSeconds_));
    if (left > 0) {
        // The countdown sits where the close button will be; closing now is a skip.
        const TextImage text = texts_.Get(std::to_string(left), FontChoice{}, close.h * 2 / 3, 0, LineAlign::Center);
        if (text.texture) {
            const SDL_Rect at{close.x + (close.w - text.w) / 2, close.y + (close.h - text.h) / 2, text.w, text.h};
            SDL_SetTextureColorMod(text.texture, 0xff, 0xff, 0xff);
            SDL_RenderCopy(renderer_, text.texture, nullptr, &at);
        }
        SDL_SetRenderDrawColor(renderer_, 0xc9, 0xd3, 0xdc, 0x90);
        SDL_RenderDrawRect(renderer_, &close);
    } else if (SDL_Texture* t = sprites_.Get("button_red", close.w, close.h)) {
        SDL_RenderCopy(renderer_, t, nullptr, &close);
        const SDL_Rect icon{close.x + close.w / 5, close.y + close.h / 5, close.w * 3 / 5, close.h * 3 / 5};
        if (SDL_Texture* x = sprites_.Get("icon_close", icon.w, icon.h)) SDL_RenderCopy(renderer_, x, nullptr, &icon);
    }
}

}  // namespace sdl
