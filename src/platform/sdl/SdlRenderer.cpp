#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/SdlScreenshot.hpp"

namespace hp {
namespace {
Uint8 To8(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
    return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
}

// A point of a sprite given in its own unit square (centre 0, y up) turned
// into a vertex on screen, with the texture coordinate it shows.
struct SpriteFrame {
    const DrawItem& item;
    float cosA, sinA;
    explicit SpriteFrame(const DrawItem& d)
        : item(d), cosA(std::cos(d.angle * kDeg2Rad)), sinA(std::sin(d.angle * kDeg2Rad)) {}
    SDL_Vertex Vertex(float lx, float ly, SDL_Color color) const {
        float u = lx + 0.5f, v = 0.5f - ly;
        if (item.flipX) u = 1 - u;
        if (item.flipY) v = 1 - v;
        const float sx = lx * item.size.x, sy = -ly * item.size.y;
        return {{item.center.x + sx * cosA - sy * sinA, item.center.y + sx * sinA + sy * cosA},
                color,
                {u, v}};
    }
};
}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, PictureCatalog& pictures,
                         FontFiles fonts)
    : window_(window),
      renderer_(renderer),
      pictures_(renderer, pictures),
      texts_(renderer, std::move(fonts)) {}

void SdlRenderer::Present(Engine& engine) {
    Draw(engine);
    if (!capturePath_.empty()) {
        captureSaved_ = SdlScreenshot::Save(renderer_, capturePath_);
        capturePath_.clear();
    }
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::Draw(Engine& engine) {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    const float pixelScale =
        winW > 0 && outW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1;
    list_.Build(engine, pixelScale);

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Rect area = list_.playArea();
    const SDL_Color bg = ToSdl(list_.background());
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_FRect areaRect{area.xMin, area.yMin, area.width(), area.height()};
    SDL_RenderFillRectF(renderer_, &areaRect);

    clip_ = {};
    itemsDrawn_ = 0;
    for (const DrawItem& item : list_.items()) {
        if (!Visible(item)) continue;
        SetClip(&item);
        if (item.kind == DrawItem::Kind::Text)
            DrawText(item);
        else
            DrawSprite(item);
        ++itemsDrawn_;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_.EndFrame();
    texts_.EndFrame();
}

bool SdlRenderer::Visible(const DrawItem& item) const {
    if (item.color.a <= 0) return false;
    Rect region = item.clipped ? list_.playArea().Intersect(item.clip) : list_.playArea();
    if (region.empty()) return false;
    if (item.kind == DrawItem::Kind::Text) return true;  // its width is known only once rendered
    if (item.fillMethod != FillMethod::None && item.fillAmount <= 0) return false;
    // A circle round the sprite covers it at any rotation.
    const float r = 0.5f * std::hypot(item.size.x, item.size.y);
    return r > 0 && Rect::FromCenter(item.center, {2 * r, 2 * r}).Overlaps(region);
}

void SdlRenderer::SetClip(const DrawItem* item) {
    Rect want = list_.playArea();
    if (item && item->clipped) want = want.Intersect(item->clip);
    if (want == clip_) return;
    clip_ = want;
    SDL_Rect r{static_cast<int>(std::floor(want.xMin)), static_cast<int>(std::floor(want.yMin)), 0,
               0};
    r.w = std::max(0, static_cast<int>(std::ceil(want.xMax)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(want.yMax)) - r.y);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::DrawSprite(const DrawItem& item) {
    if (item.what.empty()) {
        // A particle with no picture is a small square of its colour.
        const SDL_Color c = ToSdl(item.color);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_FRect r{item.center.x - item.size.x / 2, item.center.y - item.size.y / 2, item.size.x,
                    item.size.y};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    SDL_Texture* texture = pictures_.Get(item.what, item.size.x, item.size.y);
    if (!texture) {
        DrawPlaceholder(item);
        return;
    }
    if (item.fillMethod == FillMethod::Radial && item.fillAmount < 1)
        DrawRadial(texture, item, item.color);
    else
        DrawTexture(texture, item, item.color);
}

void SdlRenderer::DrawTexture(SDL_Texture* texture, const DrawItem& item, Color color) {
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const float w = item.size.x, h = item.size.y;
    SDL_Rect src{0, 0, tw, th};
    SDL_FRect dst{item.center.x - w / 2, item.center.y - h / 2, w, h};
    const float f = item.fillAmount;
    if (item.fillMethod == FillMethod::Horizontal && f < 1) {
        // The part shown starts at the left edge as drawn.
        dst.w = w * f;
        src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
        if (item.flipX) src.x = tw - src.w;
    } else if (item.fillMethod == FillMethod::Vertical && f < 1) {
        // The part shown starts at the bottom edge as drawn.
        dst.h = h * f;
        dst.y += h * (1 - f);
        src.h = std::max(1, static_cast<int>(std::lround(th * f)));
        if (!item.flipY) src.y = th - src.h;
    }
    // Turns about the sprite's centre, wherever the filled part lies.
    SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, item.angle, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const DrawItem& item, Color color) {
    // A fan from the centre, clockwise from the top, along the square's
    // edge through its corners.
    const SpriteFrame frame(item);
    const SDL_Color c = ToSdl(color);
    const float end = item.fillAmount * 2 * 3.1415927f;
    std::vector<float> angles{0};
    for (float corner : {0.25f, 0.75f, 1.25f, 1.75f})
        if (corner * 3.1415927f < end) angles.push_back(corner * 3.1415927f);
    angles.push_back(end);
    auto edge = [](float a) {
        float dx = std::sin(a), dy = std::cos(a);
        float s = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{dx * s, dy * s};
    };
    std::vector<SDL_Vertex> vertices;
    const SDL_Vertex centre = frame.Vertex(0, 0, c);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = edge(angles[i]), b = edge(angles[i + 1]);
        vertices.push_back(centre);
        vertices.push_back(frame.Vertex(a.x, a.y, c));
        vertices.push_back(frame.Vertex(b.x, b.y, c));
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void SdlRenderer::DrawPlaceholder(const DrawItem& item) {
    const SpriteFrame frame(item);
    const SDL_Color magenta{255, 0, 255, To8(item.color.a)};
    SDL_Vertex v[4] = {frame.Vertex(-0.5f, 0.5f, magenta), frame.Vertex(0.5f, 0.5f, magenta),
                       frame.Vertex(0.5f, -0.5f, magenta), frame.Vertex(-0.5f, -0.5f, magenta)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void SdlRenderer::DrawText(const DrawItem& item) {
    const int line = static_cast<int>(std::lround(item.size.y));
    if (line < 1) return;
    const SdlTextCache::Rendered text = texts_.Get(item.what, line, item.bold, 0, item.align);
    if (!text.texture) return;
    const float w = static_cast<float>(text.width), h = static_cast<float>(text.height);
    const float left = item.align == TextAlign::Left    ? item.center.x
                       : item.align == TextAlign::Right ? item.center.x - w
                                                        : item.center.x - w / 2;
    const float top = item.center.y - h / 2;
    auto draw = [&](const SdlTextCache::Rendered& r, Color color) {
        const SDL_Color c = ToSdl(color);
        SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(r.texture, c.a);
        // An outlined copy is larger; it stays centred on the text.
        SDL_FRect dst{left + (w - r.width) / 2, top + (h - r.height) / 2,
                      static_cast<float>(r.width), static_cast<float>(r.height)};
        SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};
        SDL_RenderCopyExF(renderer_, r.texture, nullptr, &dst, item.angle, &pivot, SDL_FLIP_NONE);
    };
    if (item.outline.a > 0) {
        const int thickness = std::max(1, static_cast<int>(std::lround(line / 14.f)));
        const SdlTextCache::Rendered outline =
            texts_.Get(item.what, line, item.bold, thickness, item.align);
        Color oc = item.outline;
        oc.a *= item.color.a;
        if (outline.texture) draw(outline, oc);
    }
    draw(text, item.color);
}

}  // namespace hp
