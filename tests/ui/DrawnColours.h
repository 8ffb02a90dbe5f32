// The colours a text is drawn in and the face under it, and the WCAG contrast between them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace game
