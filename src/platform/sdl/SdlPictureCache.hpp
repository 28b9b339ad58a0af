#pragma once
// Pictures as textures. Each SVG is parsed once and rasterized at the size
// it is drawn at, rounded up to a size bucket (powers of two and halfway
// steps), so it stays crisp at any scale without a texture per pixel size.
// Cairo draws premultiplied colour; it is un-premultiplied for SDL's
// blending. Textures unused for a while go when the cache grows large.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;
struct _RsvgHandle;

namespace hp {

class PictureCatalog;

class SdlPictureCache final {
public:
    SdlPictureCache(SDL_Renderer* renderer, PictureCatalog& catalog);
    ~SdlPictureCache();
    SdlPictureCache(const SdlPictureCache&) = delete;
    SdlPictureCache& operator=(const SdlPictureCache&) = delete;

    // The texture of a picture drawn at this many pixels; nullptr when the
    // name is unknown or its SVG cannot be read (logged once per name).
    SDL_Texture* Get(const std::string& name, float widthPixels, float heightPixels);
    // Drops textures not used for a while once there are many.
    void EndFrame();

    // The smallest bucket of at least this many pixels (at most 2048).
    static int BucketFor(float pixels);
    size_t textureCount() const { return textures_.size(); }

private:
    struct Document {
        _RsvgHandle* handle = nullptr;
        uint64_t id = 0;
        double width = 1, height = 1;
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    const Document* DocumentFor(const std::string& name);
    SDL_Texture* Rasterize(const Document& doc, int width, int height);
    void Warn(const std::string& name, const std::string& why);

    SDL_Renderer* renderer_;
    PictureCatalog& catalog_;
    std::unordered_map<std::string, Document> documents_;
    std::unordered_map<std::string, Texture> textures_;  // by picture id and pixel size
    std::unordered_set<std::string> warned_;
    uint64_t frame_ = 0;
};

}  // namespace hp
