/*
 * Renders texts in white and keeps the textures, so a text that stays on screen is rasterized
 * once. The constructor settles on one font file per weight and measures how points relate to line
 * height; Get looks a text up and, on a miss, has Font open the size it needs. Both stamp what
 * they use with a frame counter that EndFrame advances, and EndFrame and DropUnused judge age by
 * those stamps.
 */
#include "platform/sdl/SdlTextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/Log.hpp"

namespace hp {
namespace {
constexpr size_t kKeepTextures = 300;
constexpr uint64_t kUnusedFrames = 60;
constexpr int kProbePoints = 100;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer) {
    if (TTF_Init() != 0) {
        Log(std::string("No text: the font library did not start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    const std::vector<std::string>* lists[2] = {&files.regular, &files.bold};
    for (int weight = 0; weight < 2; ++weight)
        for (const std::string& path : *lists[weight]) {
            // Opening at a known size tells how tall its lines come out.
            TTF_Font* probe = TTF_OpenFont(path.c_str(), kProbePoints);
            if (!probe) continue;
            const int height = TTF_FontHeight(probe);
            TTF_CloseFont(probe);
            fontPath_[weight] = path;
            pointsPerPixel_[weight] = height > 0 ? static_cast<double>(kProbePoints) / height : 1;
            break;
        }
    if (!hasFont()) Log("No font found (fonts-comfortaa or fonts-dejavu); texts are not drawn");
}

SdlTextCache::~SdlTextCache() {
    // The renderer must still exist here, since SDL destroys a renderer's textures along with it.
    // Fonts are closed before the library shuts down.
    for (auto& [key, e] : textures_) SDL_DestroyTexture(e.rendered.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

size_t SdlTextCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    // Key and KeyView both hash through this one function; a lookup by view finds a stored key
    // only as long as the two agree.
    for (int v : {k.line, k.outline, k.style}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

_TTF_Font* SdlTextCache::Font(bool bold, int linePixels) {
    // Bold without a bold file falls back to regular, and regular without a file to bold. Get has
    // checked that at least one path is set.
    int weight = bold && !fontPath_[1].empty() ? 1 : 0;
    if (fontPath_[weight].empty()) weight = 1 - weight;
    const int points =
        std::max(1, static_cast<int>(std::lround(linePixels * pointsPerPixel_[weight])));
    std::string key = std::to_string(weight) + ":" + std::to_string(points);
    // Stamped only when a text is rendered, not when Get finds its texture, so a font can count as
    // unused while its texts are still shown.
    fontUsed_[key] = frame_;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_[weight].c_str(), points);
    fonts_[key] = font;  // a failure is remembered too, so it is not retried each frame
    return font;
}

SdlTextCache::Rendered SdlTextCache::Get(const std::string& text, int linePixels, bool bold,
                                         int outlinePixels, TextAlign align) {
    if (!hasFont() || text.empty() || linePixels < 1) return {};
    const KeyView view{text, linePixels, outlinePixels, (bold ? 8 : 0) | static_cast<int>(align)};
    if (auto found = textures_.find(view); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return found->second.rendered;
    }
    Key key{text, view.line, view.outline, view.style};

    TTF_Font* font = Font(bold, linePixels);
    if (!font) return {};
    // The open font is shared by texts of the same weight and size and keeps its settings, so
    // outline and alignment are set before each rendering.
    TTF_SetFontOutline(font, outlinePixels);
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap length of 0 breaks lines only at '\n'.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    TTF_SetFontOutline(font, 0);
    if (!surface) return {};
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const Rendered rendered{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures_.emplace(std::move(key), Entry{rendered, frame_});
    return rendered;
}

void SdlTextCache::EndFrame() {
    ++frame_;
    if (textures_.size() <= kKeepTextures) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Age matters only above 300 textures, and recent ones stay even then. With frame_ at 100,
        // a text last used in frame 39 goes and one from frame 40 stays.
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextCache::DropUnused() {
    // EndFrame has already moved the counter on, so the frame just finished is frame_ - 1: with
    // frame_ at 10, stamps of 9 stay and 8 or lower go.
    const uint64_t used = frame_ - 1;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.lastUsed < used) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fontUsed_.begin(); it != fontUsed_.end();) {
        if (it->second < used) {
            if (auto f = fonts_.find(it->first); f != fonts_.end()) {
                // A remembered failure is stored as null, so there is nothing to close; erasing it
                // lets the next request try the file again.
                if (f->second) TTF_CloseFont(f->second);
                fonts_.erase(f);
            }
            it = fontUsed_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hp
