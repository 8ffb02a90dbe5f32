// SVG sprites rasterized at the size they are drawn and kept as textures.
//
// While the zoom changes, sizes are rounded up to steps of about 19 % so that a pinch zoom
// re-rasterizes a sprite a few times instead of every frame; at rest a sprite is drawn from a
// texture of exactly its on-screen size, which the software renderer blends without scaling.
// Textures are kept in the window's pixel layout for the same reason. The least recently used
// textures go first once the cache holds more than its pixel budget. A turned sprite is
// rasterized turned (about the centre of its picture, inside its own box), once per angle, so
// drawing it costs what a still one does; art that turns keeps inside its inscribed circle. Any
// size down to a pixel draws. A file that is missing or does not parse is drawn as a
// magenta/black checker and logged once; the tests check every shipped picture, so players never see it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

// Stepped: at least w x h, rounded up to a size step, the picture's own proportions kept.
// Exact: exactly w x h, the picture rasterized to cover it and shrunk to it if its proportions differ.
enum class Sizing { Stepped, Exact };

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesFolder, int64_t pixelBudget = 24 << 20);

    // The sprite as a texture for a w x h box (never null: the checker stands in), turned
    // `degrees` counter-clockwise (rounded to a tenth of a degree).
    SDL_Texture* Get(const std::string& name, int w, int h, Sizing sizing = Sizing::Stepped, float degrees = 0);

    // The pixel size a request is rounded up to.
    static int Quantize(int pixels);

    size_t textureCount() const { return entries_.size(); }
    int64_t rasterized() const { return rasterized_; }  // rasterizations so far (churn)

private:
    struct Key {
        std::string name;
        int w, h;
        Sizing sizing;
        int turn = 0;  // tenths of a degree, 0 … 3599
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (static_cast<size_t>(k.w) * 0x9E3779B1u) ^ (static_cast<size_t>(k.h) << 20) ^
                   (static_cast<size_t>(k.sizing) << 40) ^ (static_cast<size_t>(k.turn) << 44);
        }
    };
    struct Entry {
        TexturePtr texture;
        int64_t pixels;
        std::list<Key>::iterator use;
    };

    void LoadManifest();
    std::filesystem::path FileOf(const std::string& name) const;
    const std::string* Source(const std::string& name);
    TexturePtr Rasterize(const Key& key);
    SDL_Texture* Placeholder();
    void Evict();

    SDL_Renderer* renderer_;
    std::filesystem::path folder_;
    int64_t pixelBudget_;
    int64_t pixels_ = 0;
    int64_t rasterized_ = 0;
    std::unordered_map<std::string, std::string> files_;    // sprite name -> file name
    std::unordered_map<std::string, std::string> sources_;  // sprite name -> SVG text ("" = broken)
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> lru_;  // most recently used first
    TexturePtr placeholder_;
};

}  // namespace sdl
