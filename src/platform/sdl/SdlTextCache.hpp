#pragma once
// Texts as textures in the game's font (Comfortaa, DejaVu Sans where it is
// missing), white so that one texture serves every colour. Rendered texts
// are kept by text, pixel size, weight, outline and alignment; ones unused
// for a while go when there are many. With no font at all, one line is
// logged and texts are not drawn.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace hp {

struct FontFiles {
    // Tried in order; the first that opens is used.
    std::vector<std::string> regular{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    std::vector<std::string> bold{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
};

class SdlTextCache final {
public:
    SdlTextCache(SDL_Renderer* renderer, FontFiles files = {});
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    // A text whose lines are `linePixels` high; outlinePixels > 0 draws the
    // glyphs grown by that much (the outline behind a text).
    Rendered Get(const std::string& text, int linePixels, bool bold, int outlinePixels,
                 TextAlign align);
    void EndFrame();
    // Lets go of every text and font size not used since the last EndFrame.
    void DropUnused();

    bool hasFont() const { return !fontPath_[0].empty() || !fontPath_[1].empty(); }
    size_t textureCount() const { return textures_.size(); }

private:
    struct Entry {
        Rendered rendered;
        uint64_t lastUsed = 0;
    };
    // A rendered text's key; looked up by a view of the text, so asking for
    // one already rendered allocates nothing.
    struct KeyView {
        std::string_view text;
        int line, outline, style;  // style: bold and alignment
        bool operator==(const KeyView&) const = default;
    };
    struct Key {
        std::string text;
        int line, outline, style;
        KeyView view() const { return {text, line, outline, style}; }
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(k.view()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a) == View(b);
        }
        static KeyView View(const KeyView& k) { return k; }
        static KeyView View(const Key& k) { return k.view(); }
    };
    _TTF_Font* Font(bool bold, int linePixels);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    std::string fontPath_[2];            // regular, bold
    double pointsPerPixel_[2] = {1, 1};  // point size that gives a line of one pixel
    std::unordered_map<std::string, _TTF_Font*> fonts_;
    std::unordered_map<std::string, uint64_t> fontUsed_;  // the frame each font size last rendered
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> textures_;
    uint64_t frame_ = 0;
};

}  // namespace hp
