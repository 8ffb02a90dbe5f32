// Draws the UI model's draw list over the world (panel motion is already applied there):
// images (plain, sprite, nine-sliced when stretched, filled bars), texts, pressed and dimmed
// buttons, chart lines. A debug overlay outlines every control with its id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace engine {
class Engine;
class Image;
class Polyline;
class Text;
}  // namespace engine

namespace sdl {

// A text that did not fit its box even at the smallest size best fit allows.
struct TextOverflow {
    std::string text;
    std::string language;
    SDL_FRect box;     // window pixels
    int px, designPx;  // the size tried last, and the size the text asks for
    int w, h;          // the text's size at px
};

class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, SpriteCache& sprites, FontLibrary& fonts, TextCache& texts)
        : renderer_(renderer), sprites_(sprites), fonts_(fonts), texts_(texts) {}

    // Collect then Compose.
    void Draw(engine::Engine& engine, int width, int height);
    // Takes this frame's draw list from the engine, and its digest.
    void Collect(engine::Engine& engine);
    // Draws the collected list over the world.
    void Compose(engine::Engine& engine, int height);
    // Of what the collected list shows (engine/ui/UiDrawDigest.h).
    uint64_t digest() const { return digest_; }
    bool debugOverlay = false;
    // The texts of the last frame drawn that overflowed their boxes.
    const std::vector<TextOverflow>& overflows() const { return overflows_; }

    // A text of the last frame as it was drawn: its box (window pixels, y down), the block its
    // lines took in it, where its letters' ink is, and the pixel size of its letters once
    // wrapped and shrunk to fit.
    struct DrawnText {
        const engine::Text* text;
        SDL_FRect box, block, ink;
        float pixelSize;
    };
    const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }

private:
    void DrawImage(const engine::Image& image, const SDL_FRect& box, float alpha, float tint, float rotation, SDL_FPoint pivot);
    void DrawStretched(SDL_Texture* tex, const SDL_FRect& box, float cornerPixels);
    struct Fit {
        int px, wrap;
        TextSize size;
        bool fits;
    };
    // The largest size from designPx down at which the text fits the box (wrapped when the box
    // has room for two lines).
    Fit FitText(const std::string& drawn, const FontChoice& choice, int designPx, const SDL_FRect& box);
    void DrawText(const engine::Text& text, const SDL_FRect& box, engine::Color letters, float pixelsPerUnit);
    void DrawPolyline(const engine::Polyline& line, const SDL_FRect& box, float alpha, float pixelsPerUnit);
    void DrawIds(engine::Engine& engine);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    FontLibrary& fonts_;
    TextCache& texts_;
    std::vector<engine::UiDrawItem> items_;
    std::vector<DrawnText> drawnTexts_;
    std::vector<SDL_Vertex> vertices_;
    std::string language_;
    std::vector<TextOverflow> overflows_;
    int height_ = 0;
    uint64_t digest_ = 0;
};

}  // namespace sdl
