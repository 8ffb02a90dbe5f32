// UI drawing: rectangles from the model mapped to window pixels, panel motion, images, texts.
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Services.h"
#include "engine/localization/LocalizationStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDirection.h"
#include "engine/ui/UiDrawDigest.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Stretched pictures keep this share of their shorter side unscaled at each corner (the
// rounded corners of buttons, panels and bars).
constexpr float kCornerShare = 0.28f;
// Best fit shrinks a text down to this share of its designed size, no further.
constexpr float kSmallestTextShare = 0.6f;
// The widest proportion a stretched picture is rasterized at.
constexpr int kMaxStretch = 8;

// The quad of one segment `thickness` pixels wide, as two triangles.
void AddSegment(std::vector<SDL_Vertex>& out, SDL_FPoint a, SDL_FPoint b, float thickness, SDL_Color color) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) return;
    // Half a thickness across the segment, and as much beyond each end to close the joints.
    const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
    const float ex = dx / length * thickness / 2, ey = dy / length * thickness / 2;
    const SDL_FPoint p[4] = {{a.x - ex + nx, a.y - ey + ny}, {a.x - ex - nx, a.y - ey - ny},
                             {b.x + ex - nx, b.y + ey - ny}, {b.x + ex + nx, b.y + ey + ny}};
    for (const int i : {0, 1, 2, 0, 2, 3}) out.push_back({p[i], color, {0, 0}});
}

}  // namespace

void UiRenderer::Draw(engine::Engine& engine, int /*width*/, int height) {
    Collect(engine);
    Compose(engine, height);
}

void UiRenderer::Collect(engine::Engine& engine) {
    engine::Services& services = engine.services();
    language_ = services.localization ? services.localization->CurrentLanguageCode() : std::string("en");
    services.ui->CollectDrawList(items_);
    digest_ = engine::UiDrawDigest(items_, language_);
}

void UiRenderer::Compose(engine::Engine& engine, int height) {
    height_ = height;
    overflows_.clear();
    drawnTexts_.clear();
    for (const engine::UiDrawItem& item : items_) {
        const engine::Rect& r = item.screenRect;
        // Model rectangles have y up from the bottom; the window's y grows down.
        const SDL_FRect box{r.x, static_cast<float>(height) - (r.y + r.height), r.width, r.height};
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
            const engine::Vec2 pivot = item.rect ? item.rect->pivot : engine::Vec2{0.5f, 0.5f};
            DrawImage(*image, box, item.alpha, item.Tint(), item.rotation,
                      {pivot.x * box.w, (1 - pivot.y) * box.h});
        } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
            DrawText(*text, box, item.LetterColor(), item.PixelsPerUnit());
        } else if (const auto* line = dynamic_cast<const engine::Polyline*>(item.graphic)) {
            DrawPolyline(*line, box, item.alpha, item.PixelsPerUnit());
        }
    }
    if (debugOverlay) DrawIds(engine);
}

void UiRenderer::DrawImage(const engine::Image& image, const SDL_FRect& box, float alpha, float tint, float rotation, SDL_FPoint pivot) {
    if (box.w < 0.5f || box.h < 0.5f) return;
    const engine::Color c = image.color;
    const engine::Rect shown = image.FilledPart({box.x, box.y, box.w, box.h});
    if (shown.width < 0.5f || shown.height < 0.5f) return;
    const bool clipped = image.PartlyFilled();
    if (clipped) {
        const SDL_Rect r{static_cast<int>(std::floor(shown.x)), static_cast<int>(std::floor(shown.y)),
                         static_cast<int>(std::ceil(shown.width)), static_cast<int>(std::ceil(shown.height))};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    if (image.sprite.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(c.r * tint), Byte(c.g * tint), Byte(c.b * tint), Byte(c.a * alpha));
        SDL_RenderFillRectF(renderer_, &box);
    } else {
        const float aspect = box.w / box.h;
        const bool stretched = !image.preserveAspect && rotation == 0 && (aspect > 1.2f || aspect < 1 / 1.2f);
        // A stretched picture is rasterized with its own proportions, its shorter side at the
        // box's shorter side (the rasterizer keeps the aspect within the size asked for).
        const float side = std::min(box.w, box.h);
        const int sidePx = static_cast<int>(std::ceil(side));
        SDL_Texture* tex = !stretched    ? sprites_.Get(image.sprite, static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h)))
                           : aspect > 1 ? sprites_.Get(image.sprite, sidePx * kMaxStretch, sidePx)
                                        : sprites_.Get(image.sprite, sidePx, sidePx * kMaxStretch);
        SDL_SetTextureColorMod(tex, Byte(c.r * tint), Byte(c.g * tint), Byte(c.b * tint));
        SDL_SetTextureAlphaMod(tex, Byte(c.a * alpha));
        if (stretched) {
            DrawStretched(tex, box, side * kCornerShare);
        } else if (image.preserveAspect) {
            int tw = 1, th = 1;
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            const float k = std::min(box.w / static_cast<float>(tw), box.h / static_cast<float>(th));
            const SDL_FRect fit{box.x + (box.w - tw * k) / 2, box.y + (box.h - th * k) / 2, tw * k, th * k};
            SDL_RenderCopyF(renderer_, tex, nullptr, &fit);
        } else if (rotation != 0) {
            // The model turns counter-clockwise with y up; on the window that is a negative angle.
            SDL_RenderCopyExF(renderer_, tex, nullptr, &box, -rotation, &pivot, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer_, tex, nullptr, &box);
        }
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiRenderer::DrawStretched(SDL_Texture* tex, const SDL_FRect& box, float corner) {
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const int sc = std::max(1, static_cast<int>(std::lround(std::min(tw, th) * kCornerShare)));
    const int sx[4] = {0, sc, tw - sc, tw}, sy[4] = {0, sc, th - sc, th};
    // Edges rounded on their own, so neighbouring pieces share their border pixel and no seam
    // of what lies below shows through.
    auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
    const int dx[4] = {edge(box.x), edge(box.x + corner), edge(box.x + box.w - corner), edge(box.x + box.w)};
    const int dy[4] = {edge(box.y), edge(box.y + corner), edge(box.y + box.h - corner), edge(box.y + box.h)};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const SDL_Rect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, tex, &src, &dst);
        }
    }
}

UiRenderer::Fit UiRenderer::FitText(const std::string& drawn, const FontChoice& choice, int designPx, const SDL_FRect& box) {
    const int smallest = std::max(6, static_cast<int>(std::lround(static_cast<float>(designPx) * kSmallestTextShare)));
    Fit fit{designPx, 0, {}, false};
    for (int px = designPx;; px = std::max(smallest, std::min(px - 1, static_cast<int>(static_cast<float>(px) * 0.92f)))) {
        // Long texts wrap when the box has room for a second line.
        const bool twoLines = box.h >= 1.8f * static_cast<float>(texts_.LineHeight(choice.own, px));
        fit = {px, 0, {}, false};
        if (twoLines && texts_.MeasureWidth(drawn, choice, px) > box.w) fit.wrap = static_cast<int>(box.w);
        fit.size = texts_.Measure(drawn, choice, px, fit.wrap);
        fit.fits = static_cast<float>(fit.size.w) <= box.w + 0.5f && static_cast<float>(fit.size.h) <= box.h + 0.5f;
        if (fit.fits || px == smallest) return fit;
    }
}

void UiRenderer::DrawText(const engine::Text& text, const SDL_FRect& box, engine::Color c, float pixelsPerUnit) {
    const std::string& drawn = text.drawnText();
    if (drawn.empty() || box.w < 1) return;
    const FontChoice choice = FontLibrary::ChoiceFor(text.font, language_);
    const int designPx = std::max(6, static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)));
    const engine::TextAlign alignment = engine::DrawnAlignment(text);
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const LineAlign align = column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
    // Best fit: smaller letters, down to a share of the designed size; what still does not fit
    // is squeezed into the box and reported.
    const Fit fit = FitText(drawn, choice, designPx, box);
    if (!fit.fits) overflows_.push_back({drawn, language_, box, fit.px, designPx, fit.size.w, fit.size.h});
    const TextImage img = texts_.Get(drawn, choice, fit.px, fit.wrap, align);
    if (!img.texture) return;
    const float k = std::min({1.0f, box.w / static_cast<float>(img.w), box.h / static_cast<float>(img.h)});
    const float w = img.w * k, h = img.h * k;
    const float x = column == 0 ? box.x : column == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
    const float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - h) / 2 : box.y + box.h - h;
    const SDL_FRect ink{x + img.ink.x * k, y + img.ink.y * k, img.ink.w * k, img.ink.h * k};
    drawnTexts_.push_back({&text, box, {x, y, w, h}, ink, static_cast<float>(fit.px) * k});
    if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.55f && text.material.find("Plain") == std::string::npos) {
        // Light text gets a soft drop shadow so it reads on bright art.
        const float off = std::max(1.0f, static_cast<float>(fit.px) / 18.0f);
        SDL_SetTextureColorMod(img.texture, 20, 24, 40);
        SDL_SetTextureAlphaMod(img.texture, Byte(0.45f * c.a));
        const SDL_FRect shadow{x, y + off, w, h};
        SDL_RenderCopyF(renderer_, img.texture, nullptr, &shadow);
    }
    SDL_SetTextureColorMod(img.texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(img.texture, Byte(c.a));
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyF(renderer_, img.texture, nullptr, &dst);
}

void UiRenderer::DrawPolyline(const engine::Polyline& line, const SDL_FRect& box, float alpha, float pixelsPerUnit) {
    if (line.points.size() < 2) return;
    const engine::Color c = line.color;
    const SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha)};
    const float thickness = std::max(1.0f, line.thickness * pixelsPerUnit);
    // Points are fractions of the box with y up; the window's y grows down.
    const auto at = [&](engine::Vec2 p) { return SDL_FPoint{box.x + p.x * box.w, box.y + (1 - p.y) * box.h}; };
    vertices_.clear();
    for (size_t i = 1; i < line.points.size(); ++i) AddSegment(vertices_, at(line.points[i - 1]), at(line.points[i]), thickness, color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

void UiRenderer::DrawIds(engine::Engine& engine) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::UiEntry& e : engine.services().ui->VisibleEntries()) {
        const SDL_FRect box{e.screenRect.x, static_cast<float>(height_) - (e.screenRect.y + e.screenRect.height), e.screenRect.width,
                            e.screenRect.height};
        SDL_SetRenderDrawColor(renderer_, 255, 40, 200, 200);
        SDL_RenderDrawRectF(renderer_, &box);
        const TextImage label = texts_.Get(e.id, FontChoice{}, 14, 0, LineAlign::Left);
        if (!label.texture) continue;
        SDL_SetTextureColorMod(label.texture, 255, 80, 220);
        SDL_SetTextureAlphaMod(label.texture, 255);
        const SDL_FRect at{box.x + 2, box.y + 1, static_cast<float>(label.w), static_cast<float>(label.h)};
        SDL_RenderCopyF(renderer_, label.texture, nullptr, &at);
    }
}

}  // namespace sdl
