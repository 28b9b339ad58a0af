/*
 * Draws the engine's scene and repaints only the parts that differ from the previous frame. Draw
 * builds a list of items, Prepare resolves each to a texture and screen bounds, and comparing
 * those with the last frame's yields damaged rects; DrawRegion then repaints each rect. Two lists
 * and two sets of placements alternate through current_, so the previous frame is always at 1 -
 * current_. A software renderer draws straight onto the window's surface, while any other keeps
 * the picture in a canvas texture that is copied to the back buffer before presenting.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl/SdlScreenshot.hpp"

namespace hp {
namespace {
// Items reach at most this far past their exact bounds (linear filtering,
// SDL's rounding of rects to whole pixels).
constexpr int kMargin = 2;

// Rounds to nearest after clamping: 0.5 becomes 127.5 and so 128.
Uint8 To8(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
    return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)};
}
SDL_Rect ToSdl(const PixelRect& r) { return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}; }

// Whole turns such as 360 or -720 count as not turned, so they still take the straight drawing
// paths.
bool Turned(float angle) { return std::fmod(angle, 360.f) != 0; }

// The box round a rect turned by `angle` degrees about `pivot`.
Rect TurnedBounds(const Rect& r, Vec2 pivot, float angle) {
    // An unturned rect comes back untouched, free of the rounding that sine and cosine would add.
    if (!Turned(angle)) return r;
    const float c = std::cos(angle * kDeg2Rad), s = std::sin(angle * kDeg2Rad);
    // Starts inside out, so the first corner sets all four sides.
    Rect out{1e30f, 1e30f, -1e30f, -1e30f};
    for (Vec2 p : {Vec2{r.xMin, r.yMin}, Vec2{r.xMax, r.yMin}, Vec2{r.xMin, r.yMax},
                   Vec2{r.xMax, r.yMax}}) {
        // With y pointing down a positive angle turns clockwise, as SDL does: at 90 degrees the
        // offset (1, 0) becomes (0, 1), straight below the pivot.
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        const float x = pivot.x + dx * c - dy * s, y = pivot.y + dx * s + dy * c;
        out = {std::min(out.xMin, x), std::min(out.yMin, y), std::max(out.xMax, x),
               std::max(out.yMax, y)};
    }
    return out;
}

// A point of a sprite given in its own unit square (centre 0, y up) turned
// into a vertex on screen, with the texture coordinate it shows.
struct SpriteFrame {
    // Held by reference, so a frame must not outlive its item.
    const DrawItem& item;
    float cosA, sinA;
    explicit SpriteFrame(const DrawItem& d)
        : item(d), cosA(std::cos(d.angle * kDeg2Rad)), sinA(std::sin(d.angle * kDeg2Rad)) {}
    // The corner (-0.5, 0.5) is the sprite's top left and shows texture point (0, 0). Flips change
    // only the texture coordinates, so the shape drawn, such as a radial sweep, stays where it is
    // and only the picture inside it mirrors.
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

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
}  // namespace

// Members are initialized in the order they are declared, so software_ must be declared before
// pictures_, which receives its value.
SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, PictureCatalog& pictures,
                         FontFiles fonts)
    : window_(window),
      renderer_(renderer),
      software_(IsSoftware(renderer)),
      pictures_(renderer, pictures, software_),
      texts_(renderer, std::move(fonts)) {}

SdlRenderer::~SdlRenderer() {
    if (canvas_) SDL_DestroyTexture(canvas_);
}

// A capture is taken after drawing but before showing, because the back buffer's contents are
// undefined once SDL_RenderPresent has run. The path is cleared, so one request saves one frame.
void SdlRenderer::Present(Engine& engine) {
    Draw(engine);
    const bool capture = !capturePath_.empty();
    if (capture) {
        captureSaved_ = SdlScreenshot::Save(renderer_, capturePath_);
        capturePath_.clear();
    }
    // With no damage nothing is shown, except after a capture on a hardware renderer, where Draw
    // has just refilled the back buffer. In software the window already shows these pixels.
    if (!damage_.empty() || (capture && !software_)) Show();
}

void SdlRenderer::Show() {
    if (!software_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // Straight into the window's pixels: only the rects drawn go out.
    SDL_RenderFlush(renderer_);
    // The flush above makes SDL carry out its queued drawing, without which the surface could go
    // out before the pixels are in it. The array relies on the damage never holding more than
    // kMaxRects rects.
    SDL_Rect rects[DamageRegion::kMaxRects];
    int n = 0;
    for (const PixelRect& r : damage_.rects()) rects[n++] = ToSdl(r);
    if (damage_.full() || n == 0)
        SDL_UpdateWindowSurface(window_);
    else
        SDL_UpdateWindowSurfaceRects(window_, rects, n);
}

// True only when the canvas still holds the last frame at this size. If creation fails canvas_
// stays null, so each frame answers false, is drawn whole and goes directly to the back buffer.
bool SdlRenderer::UseCanvas(int outW, int outH) {
    if (canvas_ && canvasW_ == outW && canvasH_ == outH) return true;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                outW, outH);
    canvasW_ = outW;
    canvasH_ = outH;
    // The copy to the back buffer has to replace what is there, not blend with it.
    if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    return false;  // a new canvas holds nothing yet
}

// Says whether the whole frame must be repainted. It also stores the size and clears invalid_, so
// it has to run exactly once per frame, after the new list is built.
bool SdlRenderer::FrameLooksChanged(int outW, int outH) {
    const DrawList& before = lists_[1 - current_];
    const DrawList& now = lists_[current_];
    const bool changed = invalid_ || !incremental_ || outW != lastW_ || outH != lastH_ ||
                         !(before.playArea() == now.playArea()) ||
                         !(before.background() == now.background());
    lastW_ = outW;
    lastH_ = outH;
    invalid_ = false;
    return changed;
}

void SdlRenderer::Draw(Engine& engine) {
    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    // Output pixels per window unit: an output 2560 wide for a window of 1280 gives 2. A width of
    // zero on either side falls back to 1.
    const float pixelScale =
        winW > 0 && outW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1;
    // Swapped before building, so the list overwritten is the one from two frames ago and the last
    // frame stays available for comparison.
    current_ = 1 - current_;
    DrawList& list = lists_[current_];
    list.Build(engine, pixelScale);
    const size_t n = list.items().size();
    placed_[current_].resize(n);
    prepared_.resize(n);
    // Every item is prepared before any is drawn, because the damage depends on all their bounds.
    // This also marks the pictures and texts of unchanged items as used, so the caches do not
    // evict what is still on screen.
    for (size_t i = 0; i < n; ++i) Prepare(i);

    bool whole = FrameLooksChanged(outW, outH);
    // Partial repainting needs the old pixels beneath it, and a new canvas has none.
    if (!software_ && !UseCanvas(outW, outH)) whole = true;
    damage_.Reset(outW, outH);
    if (whole)
        damage_.AddAll();
    else
        changes_.Collect(lists_[1 - current_].items(), placed_[1 - current_], list.items(),
                         placed_[current_], damage_);

    itemsDrawn_ = 0;
    if (!damage_.empty()) {
        if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
        for (const PixelRect& region : damage_.rects()) DrawRegion(region);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Makes the next SetClip apply its rect instead of trusting clip_.
        clipSet_ = false;
    }
    // A capture reads the back buffer, so the canvas is copied there even when nothing changed.
    if (canvas_ && (!damage_.empty() || !capturePath_.empty())) {
        // The kept picture onto the back buffer, whose pixels do not last.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    }
    // Both caches end their frame before DropUnused below, which measures against the frame just
    // ended.
    pictures_.EndFrame();
    texts_.EndFrame();
    // A new screen: what the last one used and this one does not goes.
    if (lastScene_ && lastScene_ != &engine.scene()) {
        pictures_.DropUnused();
        texts_.DropUnused();
#ifdef __GLIBC__
        malloc_trim(0);  // and the memory goes back to the system
#endif
    }
    lastScene_ = &engine.scene();
}

// The background fill wipes the region, so each item reaching into it is drawn again in list
// order, whether it changed or not.
void SdlRenderer::DrawRegion(const PixelRect& region) {
    const DrawList& list = lists_[current_];
    const SDL_Rect r = ToSdl(region);
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = region;
    clipSet_ = true;
    // Both fills are opaque: written as they are, not blended (the same
    // pixels, much faster).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Rect area = list.playArea();
    // The black around the play area is filled only if the region extends past it; otherwise the
    // background covers every pixel anyway.
    const bool inside = area.xMin <= region.x0 && area.yMin <= region.y0 &&
                        area.xMax >= region.x1 && area.yMax >= region.y1;
    if (!inside) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &r);
    }
    const SDL_Color bg = ToSdl(list.background());
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_FRect areaRect{area.xMin, area.yMin, area.width(), area.height()};
    SDL_RenderFillRectF(renderer_, &areaRect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    const std::vector<PlacedItem>& placed = placed_[current_];
    for (size_t i = 0; i < placed.size(); ++i) {
        // Bounds are widened by kMargin, so an item that ends just outside the region but bleeds
        // into it is still drawn. Items with empty bounds are skipped first, as the margin would
        // give them an area.
        if (placed[i].bounds.empty() || !PixelRect::Around(placed[i].bounds, kMargin)
                                              .Intersect(region)
                                              .area())
            continue;
        SetClip(list.items()[i], region);
        DrawItemAt(i);
        ++itemsDrawn_;
    }
}

// Rejects an item before the caches are asked for it, so a sprite that cannot show costs no
// rasterization.
bool SdlRenderer::Visible(const DrawItem& item) const {
    if (item.color.a <= 0) return false;
    const Rect& playArea = lists_[current_].playArea();
    Rect region = item.clipped ? playArea.Intersect(item.clip) : playArea;
    if (region.empty()) return false;
    if (item.kind == DrawItem::Kind::Text) return true;  // its width is known only once rendered
    if (item.fillMethod != FillMethod::None && item.fillAmount <= 0) return false;
    // A circle round the sprite covers it at any rotation.
    const float r = 0.5f * std::hypot(item.size.x, item.size.y);
    // A 30 x 40 sprite has a radius of 25 and is tested as a 50 x 50 box. This may let through a
    // sprite that just misses; Prepare then clips its bounds to nothing.
    return r > 0 && Rect::FromCenter(item.center, {2 * r, 2 * r}).Overlaps(region);
}

// Both entries are reset first, because the vectors are reused and still hold values from an
// earlier frame. An item that is not visible keeps the reset state, with no bounds, and DrawRegion
// passes over it.
void SdlRenderer::Prepare(size_t index) {
    const DrawItem& item = lists_[current_].items()[index];
    Prepared& p = prepared_[index];
    PlacedItem& placed = placed_[current_][index];
    p = Prepared{};
    placed = PlacedItem{};
    if (!Visible(item)) return;
    if (item.kind == DrawItem::Kind::Text)
        PrepareText(item, p, placed);
    else
        PrepareSprite(item, p, placed);
    // Nothing lands outside the play area and the item's clip.
    const Rect& playArea = lists_[current_].playArea();
    const Rect region = item.clipped ? playArea.Intersect(item.clip) : playArea;
    placed.bounds = placed.bounds.Intersect(region);
    // An inverted or zero-sized intersection is replaced by the default, so each item that lands
    // nowhere carries the same bounds.
    if (placed.bounds.empty()) placed.bounds = {};
}

// Chooses one of four ways to draw the sprite: a filled square, the placeholder, a radial fan or a
// texture copy. DrawItemAt follows the flags set here, and placed describes the result for
// comparison between frames.
void SdlRenderer::PrepareSprite(const DrawItem& item, Prepared& p, PlacedItem& placed) {
    const float w = item.size.x, h = item.size.y;
    const Rect whole = Rect::FromCenter(item.center, item.size);
    if (item.what.empty()) {
        // A particle with no picture is a small square of its colour.
        p.square = true;
        p.x = item.center.x - w / 2;
        p.y = item.center.y - h / 2;
        p.w = w;
        p.h = h;
        placed.bounds = whole;
        return;
    }
    SdlPictureCache::Raster* raster = pictures_.Get(item.what, w, h);
    placed.bounds = TurnedBounds(whole, item.center, item.angle);
    if (!raster) {
        p.placeholder = true;
        return;
    }
    // The raster's address stands for the picture's appearance, so an item that switches to
    // another raster differs from its last placement.
    placed.look = reinterpret_cast<uintptr_t>(raster);
    // A full radial fill falls through to the plain copy, and Visible has already dropped an empty
    // one, so DrawRadial gets amounts between 0 and 1.
    if (item.fillMethod == FillMethod::Radial && item.fillAmount < 1) {
        p.radial = true;
        p.texture = pictures_.TextureOf(*raster);
        return;
    }
    const int tw = raster->width, th = raster->height;
    p.srcW = tw;
    p.srcH = th;
    p.x = item.center.x - w / 2;
    p.y = item.center.y - h / 2;
    p.w = w;
    p.h = h;
    if (raster->uniform && !Turned(item.angle) && item.fillMethod == FillMethod::None) {
        // One colour all over: a filled rectangle of it, at any size.
        const uint32_t k = raster->colour;
        // The colour is unpacked from ARGB here; DrawItemAt multiplies it by the item's tint.
        p.square = true;
        p.squareColour = Color::Rgba8((k >> 16) & 0xff, (k >> 8) & 0xff, k & 0xff, (k >> 24) & 0xff);
        return;
    }
    const float f = item.fillAmount;
    if (item.fillMethod == FillMethod::Horizontal && f < 1) {
        // The part shown starts at the left edge as drawn.
        p.w = w * f;
        // At least one column is kept so the source is never empty. For a raster 100 wide at a
        // fill of 0.25 that is 25 columns, starting at 75 when flipped, because mirroring brings
        // the picture's right end to the left edge.
        p.srcW = std::max(1, static_cast<int>(std::lround(tw * f)));
        if (item.flipX) p.srcX = tw - p.srcW;
    } else if (item.fillMethod == FillMethod::Vertical && f < 1) {
        // The part shown starts at the bottom edge as drawn.
        p.h = h * f;
        // Moves the top down so the bottom stays put: a height of 80 at 0.25 leaves 20 pixels,
        // starting 60 lower.
        p.y += h * (1 - f);
        p.srcH = std::max(1, static_cast<int>(std::lround(th * f)));
        // The bottom rows are shown, or the top rows when flipped, since the flip puts those at
        // the bottom.
        if (!item.flipY) p.srcY = th - p.srcH;
    }
    if (software_) {
        // SDL draws a rect of (int) its size: the copy made at that size is
        // drawn unscaled.
        const SdlPictureCache::Texture scaled = pictures_.Scaled(
            *raster, p.srcX, p.srcY, p.srcW, p.srcH, static_cast<int>(p.w), static_cast<int>(p.h));
        // The copy already holds just the wanted part, so hasSource is not set and DrawItemAt
        // passes no source rect.
        p.texture = scaled.texture;
        // Untinted and opaque: blending would give the very same pixels.
        p.opaque = scaled.opaque && item.color == Color::White();
        // Truncating the way SDL does keeps sub-pixel movement out of the comparison: moving x
        // from 10.2 to 10.7 gives the same bounds.
        if (!Turned(item.angle) && !item.flipX && !item.flipY && p.texture) {
            // A straight unscaled copy lands on the whole pixels SDL cuts
            // its rect to; nothing else about the item's place shows.
            const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            placed.bounds = {static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(x + static_cast<int>(p.w)),
                             static_cast<float>(y + static_cast<int>(p.h))};
            placed.look = reinterpret_cast<uintptr_t>(p.texture);
            const SDL_Color c = ToSdl(item.color);
            // The tint is recorded as the 8-bit values SDL receives, so a colour change too small
            // to alter them does not register.
            placed.tint = (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
            placed.exact = true;
        }
    } else {
        // The texture holds the whole raster, so a source rect selects the part to show.
        p.texture = pictures_.TextureOf(*raster);
        p.hasSource = true;
    }
}

void SdlRenderer::PrepareText(const DrawItem& item, Prepared& p, PlacedItem& placed) {
    const int line = static_cast<int>(std::lround(item.size.y));
    // Returning here, or when no texture comes back, leaves the bounds empty, so the item is not
    // drawn.
    if (line < 1) return;
    const SdlTextCache::Rendered text = texts_.Get(item.what, line, item.bold, 0, item.align);
    if (!text.texture) return;
    const float w = static_cast<float>(text.width), h = static_cast<float>(text.height);
    // The item's centre serves as the anchor: a text 80 wide at x = 100 starts at 100, 20 or 60
    // for left, right or centred alignment. Vertically it is centred in each case.
    const float left = item.align == TextAlign::Left    ? item.center.x
                       : item.align == TextAlign::Right ? item.center.x - w
                                                        : item.center.x - w / 2;
    const float top = item.center.y - h / 2;
    p.texture = text.texture;
    p.x = left;
    p.y = top;
    p.w = w;
    p.h = h;
    Rect box{left, top, left + w, top + h};
    if (item.outline.a > 0) {
        // Grows with the line height but is at least 1: a line of 28 gets 2, and a line of 6 would
        // round to 0.
        const int thickness = std::max(1, static_cast<int>(std::lround(line / 14.f)));
        const SdlTextCache::Rendered outline =
            texts_.Get(item.what, line, item.bold, thickness, item.align);
        if (outline.texture) {
            // An outlined copy is larger; it stays centred on the text.
            p.outline = outline.texture;
            p.ow = static_cast<float>(outline.width);
            p.oh = static_cast<float>(outline.height);
            p.ox = left + (w - p.ow) / 2;
            p.oy = top + (h - p.oh) / 2;
            // The box takes in both copies, so damage covers the outline as well as the letters.
            box = {std::min(box.xMin, p.ox), std::min(box.yMin, p.oy),
                   std::max(box.xMax, p.ox + p.ow), std::max(box.yMax, p.oy + p.oh)};
        }
    }
    // Turned about the item's centre, the same pivot DrawItemAt uses, which for left or right
    // alignment lies on the text's edge.
    placed.bounds = TurnedBounds(box, item.center, item.angle);
}

// Limits drawing to where the play area, the item's own clip and the region being repainted
// overlap.
void SdlRenderer::SetClip(const DrawItem& item, const PixelRect& region) {
    Rect want = lists_[current_].playArea();
    if (item.clipped) want = want.Intersect(item.clip);
    // Whole pixels first, as a whole frame clips, then the region: a
    // pixel inside both is drawn exactly as in the whole frame.
    PixelRect r{static_cast<int>(std::floor(want.xMin)), static_cast<int>(std::floor(want.yMin)),
                static_cast<int>(std::ceil(want.xMax)), static_cast<int>(std::ceil(want.yMax))};
    r = r.Intersect(region);
    // Rects that do not meet intersect to one with its ends crossed; this makes it zero-sized, so
    // ToSdl gives no negative width or height.
    r.x1 = std::max(r.x1, r.x0);
    r.y1 = std::max(r.y1, r.y0);
    // Skips the SDL call when nothing changes. That works only while clip_ matches what SDL holds,
    // so code that sets the clip elsewhere must update clip_ and clipSet_ too.
    if (clipSet_ && r == clip_) return;
    clip_ = r;
    clipSet_ = true;
    const SDL_Rect sdl = ToSdl(r);
    SDL_RenderSetClipRect(renderer_, &sdl);
}

// Relies on Prepare having filled this index for the current frame. Squares and placeholders are
// handled before the texture check because they have no texture.
void SdlRenderer::DrawItemAt(size_t index) {
    const DrawItem& item = lists_[current_].items()[index];
    const Prepared& p = prepared_[index];
    const SDL_Color c = ToSdl(item.color);
    if (p.square) {
        const Color k = p.squareColour;
        // Tint and own colour multiply channel by channel, alpha included: a sheet of alpha 0.5 on
        // an item faded to 0.5 is drawn at 0.25.
        const SDL_Color s = ToSdl(Color{item.color.r * k.r, item.color.g * k.g, item.color.b * k.b,
                                   item.color.a * k.a});
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_FRect r{p.x, p.y, p.w, p.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    if (p.placeholder) {
        DrawPlaceholder(item);
        return;
    }
    if (!p.texture) return;
    if (p.radial) {
        DrawRadial(p.texture, item);
        return;
    }
    auto copy = [&](SDL_Texture* texture, SDL_Color colour, const SDL_Rect* src, SDL_FRect dst,
                    int flip) {
        SDL_SetTextureBlendMode(texture, p.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Colour, alpha and blend mode stay set on a texture, and cached textures are shared
        // between items, so all three are set anew before each copy.
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        // Turns about the item's centre, wherever the part drawn lies.
        SDL_FPoint pivot{item.center.x - dst.x, item.center.y - dst.y};
        SDL_RenderCopyExF(renderer_, texture, src, &dst, item.angle, &pivot,
                          static_cast<SDL_RendererFlip>(flip));
    };
    if (item.kind == DrawItem::Kind::Text) {
        // The outline goes first so that the letters lie on top of it.
        if (p.outline) {
            Color oc = item.outline;
            // The outline fades together with its text.
            oc.a *= item.color.a;
            copy(p.outline, ToSdl(oc), nullptr, {p.ox, p.oy, p.ow, p.oh}, SDL_FLIP_NONE);
        }
        copy(p.texture, c, nullptr, {p.x, p.y, p.w, p.h}, SDL_FLIP_NONE);
        return;
    }
    const SDL_Rect src{p.srcX, p.srcY, p.srcW, p.srcH};
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    copy(p.texture, c, p.hasSource ? &src : nullptr, {p.x, p.y, p.w, p.h}, flip);
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const DrawItem& item) {
    // A fan from the centre, clockwise from the top, along the square's
    // edge through its corners.
    const SpriteFrame frame(item);
    const SDL_Color c = ToSdl(item.color);
    const float end = item.fillAmount * 2 * 3.1415927f;
    // Room for the start, up to four corners and the end. A fill of 0.5 ends at 180 degrees and
    // passes the corners at 45 and 135, giving four angles and so three triangles.
    float angles[6] = {0};
    int count = 1;
    for (float corner : {0.25f, 0.75f, 1.25f, 1.75f})
        if (corner * 3.1415927f < end) angles[count++] = corner * 3.1415927f;
    angles[count++] = end;
    // Stretches the direction until its longer side is 0.5, which puts it on the edge of the unit
    // square: 45 degrees gives the corner (0.5, 0.5). Sine and cosine are never both zero, so the
    // division holds.
    auto edge = [](float a) {
        float dx = std::sin(a), dy = std::cos(a);
        float s = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{dx * s, dy * s};
    };
    // Six angles span at most five triangles of three vertices each.
    SDL_Vertex vertices[15];
    int used = 0;
    const SDL_Vertex centre = frame.Vertex(0, 0, c);
    for (int i = 0; i + 1 < count; ++i) {
        Vec2 a = edge(angles[i]), b = edge(angles[i + 1]);
        vertices[used++] = centre;
        vertices[used++] = frame.Vertex(a.x, a.y, c);
        vertices[used++] = frame.Vertex(b.x, b.y, c);
    }
    SDL_RenderGeometry(renderer_, texture, vertices, used, nullptr, 0);
}

// Marks a sprite whose picture could not be had. It keeps the item's size, rotation and alpha but
// ignores its tint, so it stands out in the same colour everywhere.
void SdlRenderer::DrawPlaceholder(const DrawItem& item) {
    const SpriteFrame frame(item);
    const SDL_Color magenta{255, 0, 255, To8(item.color.a)};
    SDL_Vertex v[4] = {frame.Vertex(-0.5f, 0.5f, magenta), frame.Vertex(0.5f, 0.5f, magenta),
                       frame.Vertex(0.5f, -0.5f, magenta), frame.Vertex(-0.5f, -0.5f, magenta)};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

}  // namespace hp
