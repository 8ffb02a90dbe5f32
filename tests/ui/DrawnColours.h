// The colours a text is drawn in and the face under it, and the WCAG contrast between them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

inline double Luminance(engine::Color c) {
    const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// WCAG contrast of two opaque colours.
inline double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The fill of shape `index` (0 the first) of a sprite: the face a text stands on.
inline engine::Color SpriteFill(const std::string& sprite, int index) {
    std::ifstream in(std::string(VOLTMERE_ASSETS_DIR) + "/sprites/" + sprite + ".svg");
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    size_t at = svg.find("fill=\"#");
    for (int i = 0; i < index && at != std::string::npos; ++i) at = svg.find("fill=\"#", at + 1);
    EXPECT_NE(at, std::string::npos) << sprite;
    if (at == std::string::npos) return {};
    const unsigned v = std::stoul(svg.substr(at + 7, 6), nullptr, 16);
    return engine::Color::FromBytes(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

// `top` over `under`, both with their alpha.
inline engine::Color Over(engine::Color top, engine::Color under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// The colour a sprite paints at (u, v), fractions of its picture from the top-left: its filled
// rectangles, circles and ellipses one over the other (lines and outlines are left out; no
// face is made of them). Transparent where none of them lies.
inline engine::Color SpriteColourAt(const std::string& sprite, float u, float v) {
    struct Shape {
        char kind;  // 'r', 'c', 'e'
        float x, y, w, h;
        engine::Color fill;
    };
    struct Picture {
        float width = 64, height = 64;
        std::vector<Shape> shapes;
    };
    static std::map<std::string, Picture> pictures;
    auto [at, fresh] = pictures.try_emplace(sprite);
    Picture& picture = at->second;
    if (fresh) {
        std::ifstream in(std::string(VOLTMERE_ASSETS_DIR) + "/sprites/" + sprite + ".svg");
        std::string line;
        const auto number = [&](const char* name, float otherwise) {
            const size_t p = line.find(std::string(" ") + name + "=\"");
            return p == std::string::npos ? otherwise : std::stof(line.substr(p + std::strlen(name) + 3));
        };
        while (std::getline(in, line)) {
            if (line.rfind("<svg", 0) == 0) {
                picture.width = number("width", 64);
                picture.height = number("height", 64);
                continue;
            }
            const char kind = line.rfind("<rect", 0) == 0 ? 'r' : line.rfind("<circle", 0) == 0 ? 'c' : line.rfind("<ellipse", 0) == 0 ? 'e' : 0;
            const size_t fill = line.find(" fill=\"#");
            if (!kind || fill == std::string::npos) continue;
            const unsigned rgb = std::stoul(line.substr(fill + 8, 6), nullptr, 16);
            engine::Color c = engine::Color::FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb));
            c.a = number("fill-opacity", 1);
            if (kind == 'r') picture.shapes.push_back({kind, number("x", 0), number("y", 0), number("width", 0), number("height", 0), c});
            const float rx = kind == 'c' ? number("r", 0) : number("rx", 0), ry = kind == 'c' ? rx : number("ry", 0);
            if (kind != 'r') picture.shapes.push_back({kind, number("cx", 0) - rx, number("cy", 0) - ry, 2 * rx, 2 * ry, c});
        }
    }
    const float x = u * picture.width, y = v * picture.height;
    engine::Color shown{0, 0, 0, 0};
    for (const Shape& s : picture.shapes) {
        const bool inBox = x >= s.x && x <= s.x + s.w && y >= s.y && y <= s.y + s.h;
        const float dx = (x - s.x) / s.w * 2 - 1, dy = (y - s.y) / s.h * 2 - 1;
        if (inBox && (s.kind == 'r' || dx * dx + dy * dy <= 1)) shown = Over(s.fill, shown);
    }
    return shown;
}

}  // namespace game
