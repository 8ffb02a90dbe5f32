// Sprite lookup by name through the manifest, SVG rasterizing with SDL_image, LRU eviction.
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace sdl {

namespace fs = std::filesystem;

// Turns a sprite name, a pixel size and an angle into an SDL texture, rasterizing again only when
// no cached entry matches. Get reduces the request to a key; a hit moves that key to the front of
// lru_, a miss reads the SVG text through Source and draws it in Rasterize. entries_ and lru_ hold
// the same keys, and pixels_ is the sum of the entries' pixels, so the three must change together.
// A sprite that fails is cached as well, with a null texture, and drawn as the checker. The
// manifest is read once, here.
SpriteCache::SpriteCache(SDL_Renderer* renderer, fs::path spritesFolder, int64_t pixelBudget)
    : renderer_(renderer), folder_(std::move(spritesFolder)), pixelBudget_(pixelBudget) {
    LoadManifest();
}

// Works in quarter powers of two above 8: 17 is 4.35 steps up, rounded to 5, and 8 * 2^(5/4) =
// 19.03 gives 20. The small epsilons keep an exact step such as 16 from slipping to the next one.
// Apply it once only: 20 itself goes on to 23.
int SpriteCache::Quantize(int pixels) {
    if (pixels <= 8) return 8;
    // Steps of 2^(1/4): 8, 10, 12, 14, 16, 20, 23, 27, 32, 39, 46, 54, 64 ...
    const double steps = std::ceil(std::log2(pixels / 8.0) * 4.0 - 1e-9);
    return static_cast<int>(std::ceil(8.0 * std::exp2(steps / 4.0) - 1e-6));
}

void SpriteCache::LoadManifest() {
    std::ifstream in(folder_ / "sprites.json");
    if (!in) return;  // names then map straight to <name>.svg
    // With exceptions off, bad JSON comes back as a discarded value, so a broken manifest costs
    // only the name mapping.
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        engine::Log::Warn("sprites: {} is not valid JSON; using <name>.svg", (folder_ / "sprites.json").string());
        return;
    }
    if (const auto it = manifest.find("sprites"); it != manifest.end() && it->is_object()) {
        for (const auto& [name, file] : it->items()) {
            if (file.is_string()) files_[name] = file.get<std::string>();
        }
    }
    // Flags share the table under a prefix: code "de" is asked for as "flags/de". Without an entry
    // that name falls back to flags/de.svg in the sprites folder.
    if (const auto it = manifest.find("flags"); it != manifest.end() && it->is_object()) {
        for (const auto& [code, file] : it->items()) {
            if (file.is_string()) files_["flags/" + code] = file.get<std::string>();
        }
    }
}

fs::path SpriteCache::FileOf(const std::string& name) const {
    const auto it = files_.find(name);
    return folder_ / (it != files_.end() ? it->second : name + ".svg");
}

// Reads each name's file once, failures included: an empty text is remembered as broken and gives
// null. The pointer stays good while other names are added, as unordered_map does not move its
// elements.
const std::string* SpriteCache::Source(const std::string& name) {
    auto it = sources_.find(name);
    if (it == sources_.end()) {
        const fs::path file = FileOf(name);
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (!in) engine::Log::Error("sprites: cannot read {} for sprite \"{}\"", file.string(), name);
        it = sources_.emplace(name, text.str()).first;
    }
    return it->second.empty() ? nullptr : &it->second;
}

namespace {

struct ViewBox {
    size_t openEnd;  // where the <svg> tag ends
    float x, y, w, h;
};

// The root's viewBox; none when the picture has no readable one.
std::optional<ViewBox> FindViewBox(const std::string& svg) {
    const size_t open = svg.find("<svg"), openEnd = svg.find('>', open), box = svg.find("viewBox=\"", open);
    ViewBox v{openEnd, 0, 0, 0, 0};
    if (open == std::string::npos || openEnd == std::string::npos || box > openEnd ||
        std::sscanf(svg.c_str() + box + 9, "%f %f %f %f", &v.x, &v.y, &v.w, &v.h) != 4)
        return std::nullopt;
    return v;
}

// The picture wrapped in a turn about the centre of its viewBox; unchanged when it has none.
std::string Turned(const std::string& svg, int tenths) {
    const std::optional<ViewBox> box = FindViewBox(svg);
    const size_t close = svg.rfind("</svg>");
    if (!box || close == std::string::npos || close < box->openEnd) return svg;
    char turn[96];
    // SVG turns clockwise on its y-down page: ours is counter-clockwise.
    std::snprintf(turn, sizeof turn, "<g transform=\"rotate(%.1f %g %g)\">", -tenths / 10.0, box->x + box->w / 2, box->y + box->h / 2);
    const size_t openEnd = box->openEnd;
    return svg.substr(0, openEnd + 1) + turn + svg.substr(openEnd + 1, close - openEnd - 1) + "</g>" + svg.substr(close);
}

// The size to ask the rasterizer for, which keeps the picture's proportions within it. An exact
// box of other proportions (a bar drawn a few pixels long) is covered and the raster shrunk to
// it, so the picture is never blown up along one side and never comes out a pixel thin.
std::pair<int, int> RasterRequest(const std::string& svg, int w, int h, Sizing sizing) {
    const std::optional<ViewBox> box = FindViewBox(svg);
    if (sizing == Sizing::Stepped || !box || box->w <= 0 || box->h <= 0) return {w, h};
    return static_cast<float>(w) * box->h > static_cast<float>(h) * box->w ? std::pair{w, 0} : std::pair{0, h};
}

}  // namespace

TexturePtr SpriteCache::Rasterize(const Key& key) {
    const std::string* source = Source(key.name);
    if (!source) return nullptr;
    const std::string turned = key.turn ? Turned(*source, key.turn) : std::string();
    const std::string* svg = key.turn ? &turned : source;
    const auto [askW, askH] = RasterRequest(*svg, key.w, key.h, key.sizing);
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SurfacePtr raster(IMG_LoadSizedSVG_RW(rw, askW, askH));
    SDL_RWclose(rw);
    // Only a file that does not parse fails: any size, down to one pixel, is a size to draw at.
    if (!raster) {
        engine::Log::Error("sprites: {} does not rasterize ({})", FileOf(key.name).string(), IMG_GetError());
        sources_[key.name].clear();  // log once, then the checker
        return nullptr;
    }
    ++rasterized_;
    // ARGB is the window's layout: blending from it takes the software renderer's fast path.
    SurfacePtr surface(SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (surface && key.sizing == Sizing::Exact && (surface->w != key.w || surface->h != key.h)) {
        SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (exact && SDL_SoftStretchLinear(surface.get(), nullptr, exact.get(), nullptr) == 0) surface = std::move(exact);
    }
    if (!surface) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SpriteCache::Placeholder() {
    if (!placeholder_) {
        SurfacePtr checker(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
        auto* px = static_cast<uint32_t*>(checker->pixels);
        const uint32_t magenta = SDL_MapRGBA(checker->format, 255, 0, 255, 255);
        const uint32_t black = SDL_MapRGBA(checker->format, 0, 0, 0, 255);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) px[y * checker->pitch / 4 + x] = ((x / 4 + y / 4) % 2) ? black : magenta;
        }
        placeholder_.reset(SDL_CreateTextureFromSurface(renderer_, checker.get()));
        SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
    }
    return placeholder_.get();
}

// The cache keeps ownership, and a later Get may evict the texture, so draw with it before asking
// for another.
SDL_Texture* SpriteCache::Get(const std::string& name, int w, int h, Sizing sizing, float degrees) {
    w = std::max(1, w);
    h = std::max(1, h);
    // fmod comes first so that a huge angle cannot overflow the rounding. -90 degrees gives -900
    // and then 2700 below; 359.97 rounds to 3600 and wraps to 0.
    const long tenths = std::isfinite(degrees) ? std::lround(std::fmod(degrees, 360.0f) * 10) : 0;
    const int turn = static_cast<int>((tenths % 3600 + 3600) % 3600);
    Key key = sizing == Sizing::Exact ? Key{name, w, h, sizing, turn} : Key{name, Quantize(w), Quantize(h), sizing, turn};
    if (auto it = entries_.find(key); it != entries_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.use);
        return it->second.texture ? it->second.texture.get() : Placeholder();
    }
    TexturePtr texture = Rasterize(key);
    // Charged by the size asked for, even if the picture's proportions left the texture smaller; a
    // failed sprite costs nothing.
    const int64_t pixels = texture ? int64_t{key.w} * key.h : 0;
    // The list takes its copy before the key is moved into the map on the next line.
    lru_.push_front(key);
    auto& entry = entries_[std::move(key)];
    entry = {std::move(texture), pixels, lru_.begin()};
    pixels_ += pixels;
    SDL_Texture* result = entry.texture ? entry.texture.get() : Placeholder();
    Evict();
    return result;
}

// A single sprite larger than the whole budget therefore stays until another one is added.
void SpriteCache::Evict() {
    // The newest entry is never evicted: the caller is about to draw it.
    while (pixels_ > pixelBudget_ && lru_.size() > 1) {
        const auto it = entries_.find(lru_.back());
        pixels_ -= it->second.pixels;
        entries_.erase(it);
        lru_.pop_back();
    }
}

}  // namespace sdl
