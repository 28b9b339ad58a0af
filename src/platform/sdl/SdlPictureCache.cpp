#include "platform/sdl/SdlPictureCache.hpp"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Log.hpp"
#include "platform/PictureCatalog.hpp"

namespace hp {
namespace {
constexpr size_t kKeepTextures = 400;
constexpr uint64_t kUnusedFrames = 120;

void Unpremultiply(const unsigned char* src, int stride, int width, int height,
                   std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                out[static_cast<size_t>(y) * width + x] = 0;
                continue;
            }
            auto channel = [a](uint32_t c) {
                return std::min<uint32_t>(255, (c * 255 + a / 2) / a);
            };
            uint32_t r = channel((p >> 16) & 255), g = channel((p >> 8) & 255),
                     b = channel(p & 255);
            out[static_cast<size_t>(y) * width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}
}  // namespace

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, PictureCatalog& catalog)
    : renderer_(renderer), catalog_(catalog) {}

SdlPictureCache::~SdlPictureCache() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [name, d] : documents_)
        if (d.handle) g_object_unref(d.handle);
}

int SdlPictureCache::BucketFor(float pixels) {
    int bucket = 8;
    while (bucket < 2048) {
        if (pixels <= bucket) return bucket;
        int half = bucket + bucket / 2;
        if (pixels <= half) return half;
        bucket *= 2;
    }
    return 2048;
}

void SdlPictureCache::Warn(const std::string& name, const std::string& why) {
    if (warned_.insert(name).second) Log("Picture " + why + ": " + name);
}

const SdlPictureCache::Document* SdlPictureCache::DocumentFor(const std::string& name) {
    const PictureCatalog::Picture* pic = catalog_.Find(name);
    if (!pic) {
        Warn(name, "not found");
        return nullptr;
    }
    Document& doc = documents_[name];
    if (doc.id == pic->id) return doc.handle ? &doc : nullptr;
    // New or replaced since it was parsed.
    if (doc.handle) g_object_unref(doc.handle);
    doc = Document{};
    doc.id = pic->id;
    GError* error = nullptr;
    doc.handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(pic->svg.data()),
                                           pic->svg.size(), &error);
    if (!doc.handle) {
        Warn(name,
             std::string("is not a readable SVG (") + (error ? error->message : "no reason") + ")");
        if (error) g_error_free(error);
        return nullptr;
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(doc.handle, &w, &h)) {
        gboolean hasW, hasH, hasBox;
        RsvgLength lw, lh;
        RsvgRectangle box;
        rsvg_handle_get_intrinsic_dimensions(doc.handle, &hasW, &lw, &hasH, &lh, &hasBox, &box);
        if (hasBox) {
            w = box.width;
            h = box.height;
        }
    }
    doc.width = w > 0 ? w : 1;
    doc.height = h > 0 ? h : 1;
    return &doc;
}

SDL_Texture* SdlPictureCache::Rasterize(const Document& doc, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(doc.handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    SDL_Texture* texture = nullptr;
    if (drawn) {
        std::vector<uint32_t> pixels;
        Unpremultiply(cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface), width, height, pixels);
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    cairo_surface_destroy(surface);
    return texture;
}

SDL_Texture* SdlPictureCache::Get(const std::string& name, float widthPixels, float heightPixels) {
    const Document* doc = DocumentFor(name);
    if (!doc) return nullptr;
    // The bucket follows the larger drawn side; the texture keeps the
    // picture's own shape.
    const double aspect = doc->width / doc->height;
    const float drawn = std::max({widthPixels, heightPixels, 1.f});
    const int bucket = BucketFor(drawn);
    int w = bucket, h = bucket;
    if (aspect >= 1)
        h = std::max(1, static_cast<int>(std::lround(bucket / aspect)));
    else
        w = std::max(1, static_cast<int>(std::lround(bucket * aspect)));
    std::string key = std::to_string(doc->id) + ":" + std::to_string(w) + "x" + std::to_string(h);
    Texture& t = textures_[key];
    if (!t.texture) {
        t.texture = Rasterize(*doc, w, h);
        if (!t.texture) {
            textures_.erase(key);
            Warn(name, "could not be drawn");
            return nullptr;
        }
    }
    t.lastUsed = frame_;
    return t.texture;
}

void SdlPictureCache::EndFrame() {
    ++frame_;
    if (textures_.size() <= kKeepTextures) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace hp
