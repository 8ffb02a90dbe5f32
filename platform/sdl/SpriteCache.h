// SVG sprites rasterized at the size they are drawn and kept as textures.
//
// Sizes are rounded up to steps of about 19 % so that a pinch zoom re-rasterizes a sprite a
// few times instead of every frame; the least recently used textures go first once the cache
// holds more than its pixel budget. A file that is missing or does not parse is drawn as a
// magenta/black checker and logged once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesFolder, int64_t pixelBudget = 24 << 20);

    // The sprite as a texture of at least w x h pixels (never null: the checker stands in).
    SDL_Texture* Get(const std::string& name, int w, int h);

    // The pixel size a request is rounded up to.
    static int Quantize(int pixels);

    size_t textureCount() const { return entries_.size(); }
    int64_t rasterized() const { return rasterized_; }  // rasterizations so far (churn)

private:
    struct Key {
        std::string name;
        int w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (static_cast<size_t>(k.w) * 0x9E3779B1u) ^ (static_cast<size_t>(k.h) << 20);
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
    TexturePtr Rasterize(const std::string& name, int w, int h);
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
