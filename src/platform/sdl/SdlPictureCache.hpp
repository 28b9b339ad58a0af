#pragma once
// Pictures as textures. Each SVG is rasterized (SdlSvgRasterizer, the one
// rasterizer of the window and the browser build) at the size it is drawn
// at, rounded up to a size bucket (powers of two and halfway steps), so it
// stays crisp at any scale without a texture per pixel size. The rasterizer
// gives straight alpha, as SDL's blending takes it.
//
// A picture whose drawn size is tweened is not rasterized on every bucket
// it passes: a raster up to four buckets larger serves a smaller size, and
// while the picture grows past its rasters it is drawn from the largest one
// until it stops growing, then rasterized once at that size.
//
// For the software renderer (exactSizes) a raster is also kept as pixels,
// and a picture is drawn from a copy scaled once to exactly the pixels it
// covers, the way SDL's own scaling would draw it: the same picture, no
// scaling per frame, and a clipped draw is the unclipped one cut (SDL's
// clipped scaled copy samples differently).
//
// A picture of one colour all over is rasterized once, small, and serves
// every size (a sheet over the whole screen costs nothing to keep).
//
// Textures unused for a while go when the cache grows large; DropUnused
// lets go of everything the current frame did not use (a screen closed).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Sprite.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace hp {

class PictureCatalog;

class SdlPictureCache final {
public:
    SdlPictureCache(SDL_Renderer* renderer, PictureCatalog& catalog, bool exactSizes = false);
    ~SdlPictureCache();
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;

    // One rasterization of a picture; owns its texture and pixels.
    struct Raster {
        int bucket = 0, width = 0, height = 0;
        SDL_Texture* texture = nullptr;  // made when first asked for, with exactSizes
        SDL_Surface* pixels = nullptr;   // exactSizes only
        uint64_t lastUsed = 0;
        bool opaque = false;  // every pixel fully covers what is behind
        // Every pixel the same colour (a backdrop, a dimming sheet): drawn
        // as a filled rectangle of that colour at any size.
        bool uniform = false;
        uint32_t colour = 0;  // the colour, ARGB, when uniform
        Raster() = default;
        Raster(const Raster&) = delete;
        Raster& operator=(const Raster&) = delete;
        ~Raster();
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    // The raster to draw a picture at this many pixels; nullptr when the
    // name is unknown or its SVG cannot be read (logged once per name).
    Raster* Get(const std::string& name, float widthPixels, float heightPixels);
    // Its texture (nullptr when it cannot be made).
    SDL_Texture* TextureOf(Raster& raster);
    // With exactSizes: the part `src` of a raster scaled to exactly w x h.
    // An opaque one may be copied without blending: the same pixels, faster.
    Texture Scaled(Raster& raster, int srcX, int srcY, int srcW, int srcH, int w, int h);

    // Drops textures not used for a while once there are many.
    void EndFrame();
    // Lets go of every picture not used since the last EndFrame.
    void DropUnused();

    // The smallest bucket of at least this many pixels (at most 2048).
    static int BucketFor(float pixels);
    size_t textureCount() const;
    size_t pictureCount() const { return pictures_.size(); }  // pictures read
    size_t rasterizations() const { return rasterizations_; }

private:
    struct Picture {
        std::string name;
        const std::string* svg = nullptr;  // the catalogue's text
        bool readable = false;             // it has a size
        uint64_t id = 0;
        double width = 1, height = 1;
        std::vector<std::unique_ptr<Raster>> rasters;  // by bucket, smallest first
        float wanted = 0, wantedBefore = 0;  // largest drawn size this frame and the last
        uint64_t wantedFrame = 0;
        uint64_t lastUsed = 0;
    };
    struct ScaledKey {
        const Raster* raster;
        int x, y, sw, sh, w, h;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledTexture {
        Texture texture;
        uint64_t lastUsed = 0;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Picture* PictureFor(const std::string& name);
    Raster* Rasterize(Picture& pic, int bucket);
    Raster* Choose(Picture& pic, float drawn);
    void Forget(Picture& pic);
    // Before a raster goes: the scaled copies made from it.
    void DropRaster(const Raster* raster);
    void Warn(const std::string& name, const std::string& why);

    SDL_Renderer* renderer_;
    PictureCatalog& catalog_;
    bool exactSizes_;
    std::unordered_map<std::string, Picture, NameHash, std::equal_to<>> pictures_;
    std::unordered_map<ScaledKey, ScaledTexture, ScaledHash> scaled_;
    std::unordered_set<std::string> warned_;
    uint64_t frame_ = 1;
    size_t rasterCount_ = 0;
    size_t rasterizations_ = 0;
    std::vector<uint32_t> pixels_;  // the last rasterization, straight-alpha ARGB
};

}  // namespace hp
