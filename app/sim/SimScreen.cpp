// The sim's screen command: the screen's size and the edges its system bars take, so a test can
// lay the game out on a phone's shape with a notch and a gesture bar.
#include <cmath>
#include <string>

#include "app/sim/SimSession.h"
#include "engine/core/Services.h"
#include "engine/render/Screen.h"

namespace app {

namespace {

using Json = SimSession::Json;
using Answer = SimSession::Answer;

constexpr double kLargestSide = 16384;

// A missing field succeeds and leaves `inset` alone, so a command that names only "top" keeps the
// other three edges as they were.
bool ReadInset(const Json& c, const char* name, float& inset, std::string& error) {
    if (!c.contains(name)) return true;
    const double v = c[name].get<double>();
    // NaN compares false against both bounds, so it needs the separate finite test.
    if (!std::isfinite(v) || v < 0 || v > kLargestSide) {
        error = std::string("\"") + name + "\" must be a number of pixels from 0 to 16384";
        return false;
    }
    inset = float(v);
    return true;
}

Json ScreenJson(const engine::Screen& s) {
    const engine::Rect safe = s.SafeRect();
    return {{"size", {s.width, s.height}},
            {"insets", {{"top", s.insets.top}, {"bottom", s.insets.bottom}, {"left", s.insets.left}, {"right", s.insets.right}}},
            {"safe", {safe.x, safe.y, safe.width, safe.height}}};
}

}  // namespace

SimSession::Answer SimSession::ScreenCommand(const Json& c) {
    // Edits go to a copy that is stored only after the last check, so a refused command leaves the
    // game's screen unchanged.
    engine::Screen next = *services().screen;
    if (c.contains("size")) {
        const double w = c["size"][0].get<double>(), h = c["size"][1].get<double>();
        // The range test comes before the casts to int below, which are undefined for values an
        // int cannot hold.
        if (w != std::floor(w) || h != std::floor(h) || w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) {
            return Answer::Fail("\"size\" must be two whole numbers of pixels from 1 to 16384");
        }
        next.width = int(w);
        next.height = int(h);
    }
    std::string error;
    if (!ReadInset(c, "top", next.insets.top, error) || !ReadInset(c, "bottom", next.insets.bottom, error) ||
        !ReadInset(c, "left", next.insets.left, error) || !ReadInset(c, "right", next.insets.right, error)) {
        return Answer::Fail(error);
    }
    // Checked even when only "size" is given, since insets kept from an earlier command may not
    // fit the new size. At height 100, insets of 60 and 40 are refused, while 60 and 39 leave one
    // row.
    if (next.insets.top + next.insets.bottom >= float(next.height) ||
        next.insets.left + next.insets.right >= float(next.width)) {
        return Answer::Fail("the insets leave no room on a screen of that size");
    }
    *services().screen = next;
    return {true, ScreenJson(next), {}};
}

}  // namespace app
