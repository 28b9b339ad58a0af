/*
 * Keeps rasterized pictures and hands out the one that suits a drawn size. Get looks the name up
 * in the catalogue, chooses a stored raster or makes one, and the caller then takes its texture
 * through TextureOf, or through Scaled for an exact pixel size. Whatever is used is stamped with
 * frame_, which EndFrame advances; the growth test in Choose and both clean-ups compare against
 * that count, so EndFrame belongs once after each frame. Scaled copies are keyed by their raster's
 * address and so have to go before the raster does.
 */
#include "platform/sdl/SdlPictureCache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/sdl/SdlSvgRasterizer.hpp"

namespace hp {
namespace {
// Up to this many rasters are kept however old they are; past it, EndFrame drops those unused for
// more than kUnusedFrames.
constexpr size_t kKeepRasters = 400;
constexpr uint64_t kUnusedFrames = 120;
// A scaled copy serves one drawn size: one unused for a few frames belongs
// to a size that has passed (a tween) and goes.
constexpr uint64_t kScaledUnusedFrames = 30;
// A raster up to this many times larger than the drawn size serves it.
constexpr int kLargerServes = 2;
// The size of the first look at a picture, which tells one of one colour.
constexpr int kUniformProbe = 16;

// Expects 32-bit ARGB, where the top byte is alpha. Rows are found by pitch, as a surface may pad
// them.
bool Opaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

}  // namespace

SdlPictureCache::Raster::~Raster() {
    if (texture) SDL_DestroyTexture(texture);
    if (pixels) SDL_FreeSurface(pixels);
}

// Multiplying before each field is mixed in makes the order count, so a 20 x 10 copy and a 10 x 20
// one tend to land apart.
size_t SdlPictureCache::ScaledHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<const void*>{}(k.raster);
    for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

SdlPictureCache::SdlPictureCache(SDL_Renderer* renderer, PictureCatalog& catalog, bool exactSizes)
    : renderer_(renderer), catalog_(catalog), exactSizes_(exactSizes) {}

// Has to run while the renderer still exists, because destroying an SDL renderer destroys its
// textures too. Emptying scaled_ first leaves DropRaster no copies to destroy a second time.
SdlPictureCache::~SdlPictureCache() {
    for (auto& [key, s] : scaled_) SDL_DestroyTexture(s.texture.texture);
    scaled_.clear();
    for (auto& [name, pic] : pictures_) Forget(pic);
}

// Tries a power of two, then one and a half times it: 8, 12, 16, 24, 32, 48 and so on. For 70
// pixels, 64 is too small and 96 fits; for 100, both fail and the next round gives 128. Larger
// sizes than 2048 still get 2048 and are stretched when drawn.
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

size_t SdlPictureCache::textureCount() const { return rasterCount_ + scaled_.size(); }

void SdlPictureCache::Warn(const std::string& name, const std::string& why) {
    // One line per name whatever the reason, so the first reason is the one logged: the general
    // message in Get adds nothing after the detailed one from Rasterize.
    if (warned_.insert(name).second) Log("Picture " + why + ": " + name);
}

// Removes what depends on a raster but leaves freeing it to the caller, who must do so right
// after, and call this once per raster to keep the count true. A copy left behind could be found
// again by a new raster allocated at the same address.
void SdlPictureCache::DropRaster(const Raster* raster) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.raster == raster) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    --rasterCount_;
}

void SdlPictureCache::Forget(Picture& pic) {
    for (auto& r : pic.rasters) DropRaster(r.get());
    pic.rasters.clear();
}

SdlPictureCache::Picture* SdlPictureCache::PictureFor(const std::string& name) {
    const PictureCatalog::Picture* source = catalog_.Find(name);
    if (!source) {
        Warn(name, "not found");
        return nullptr;
    }
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, Picture{}).first;
    Picture& pic = it->second;
    pic.lastUsed = frame_;
    // The catalogue's text stays put until the name is registered again,
    // which gives it a new id.
    pic.svg = &source->svg;
    // The same id means the size was already read. An unreadable picture is remembered as such and
    // not parsed again on each draw.
    if (pic.id == source->id) return pic.readable ? &pic : nullptr;
    // New or replaced since it was read.
    Forget(pic);
    // Forget has to come first: this assignment frees the old rasters without dropping their
    // scaled copies or lowering the count. It also resets the wanted sizes, so the new picture is
    // not judged as growing from the old one.
    pic = Picture{};
    pic.name = name;
    pic.id = source->id;
    pic.svg = &source->svg;
    pic.lastUsed = frame_;
    const auto size = SdlSvgRasterizer::IntrinsicSize(source->svg);
    if (!size) {
        Warn(name, "is not a readable SVG (no width and height, no viewBox)");
        return nullptr;
    }
    pic.readable = true;
    pic.width = size->width;
    pic.height = size->height;
    return &pic;
}

SdlPictureCache::Raster* SdlPictureCache::Rasterize(Picture& pic, int bucket) {
    // The texture keeps the picture's own shape; the bucket bounds its
    // larger side.
    const double aspect = pic.width / pic.height;
    int width = bucket, height = bucket;
    if (aspect >= 1)
        height = std::max(1, static_cast<int>(std::lround(bucket / aspect)));
    else
        width = std::max(1, static_cast<int>(std::lround(bucket * aspect)));

    std::string error;
    const bool drawn = SdlSvgRasterizer::Rasterize(*pic.svg, width, height, pixels_, error);
    ++rasterizations_;
    auto raster = std::make_unique<Raster>();
    raster->bucket = bucket;
    raster->width = width;
    raster->height = height;
    raster->lastUsed = frame_;
    if (drawn) {
        const uint32_t first = pixels_.empty() ? 0 : pixels_[0];
        // Compares whole pixels, alpha included, so an evenly translucent sheet counts as uniform
        // too.
        raster->uniform = std::all_of(pixels_.begin(), pixels_.end(),
                                      [first](uint32_t px) { return px == first; });
        raster->colour = first;
        if (exactSizes_) {
            raster->pixels =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (raster->pixels) {
                // Copied row by row because the surface's pitch may be wider than the tightly
                // packed pixels_.
                for (int y = 0; y < height; ++y)
                    std::copy_n(pixels_.data() + static_cast<size_t>(y) * width, width,
                                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(
                                                                raster->pixels->pixels) +
                                                            static_cast<size_t>(y) *
                                                                raster->pixels->pitch));
                raster->opaque = Opaque(raster->pixels);
            }
        } else {
            raster->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STATIC, width, height);
            if (raster->texture) {
                SDL_UpdateTexture(raster->texture, nullptr, pixels_.data(), width * 4);
                SDL_SetTextureBlendMode(raster->texture, SDL_BLENDMODE_BLEND);
            }
        }
    } else {
        Warn(pic.name, "could not be drawn (" + error + ")");
    }
    // A raster with nothing to draw is neither counted nor stored, so the next request tries
    // again.
    if (!raster->texture && !raster->pixels) return nullptr;
    ++rasterCount_;
    // Inserted in bucket order, which Choose relies on for its front, back and first-fit lookups.
    // Rasters sit behind unique_ptr, so pointers already handed out survive the insertion.
    auto at = std::find_if(pic.rasters.begin(), pic.rasters.end(),
                           [bucket](const auto& r) { return r->bucket > bucket; });
    return pic.rasters.insert(at, std::move(raster))->get();
}

// Picks a raster for a drawn size, making one only when none serves. Say a picture has a 128
// raster and is drawn at 110 pixels, then 140, then 140 again. The second frame wants bucket 192
// but is growing, so the 128 raster serves; the third is no longer growing, so 192 is rasterized.
SdlPictureCache::Raster* SdlPictureCache::Choose(Picture& pic, float drawn) {
    if (pic.wantedFrame != frame_) {
        // The last size counts only if it was drawn in the frame just before; after a gap it
        // becomes 0 and the picture is not taken as growing.
        pic.wantedBefore = pic.wantedFrame + 1 == frame_ ? pic.wanted : 0;
        pic.wanted = 0;
        pic.wantedFrame = frame_;
    }
    const bool growing = pic.wantedBefore > 0 && drawn > pic.wantedBefore;
    pic.wanted = std::max(pic.wanted, drawn);
    const int bucket = BucketFor(drawn);
    // A first look at a small size tells a picture of one colour all over.
    if (pic.rasters.empty() && bucket > kUniformProbe) Rasterize(pic, kUniformProbe);
    if (!pic.rasters.empty() && pic.rasters.front()->uniform) return pic.rasters.front().get();
    // Smallest first, so the closest fit wins: bucket 48 accepts 48, 64 or 96, but not 128.
    for (auto& r : pic.rasters)
        if (r->bucket >= bucket && r->bucket <= kLargerServes * bucket) return r.get();
    // Growing past every raster (a scale tween): the largest serves until
    // the size settles, then the size it settled at is rasterized.
    if (growing && !pic.rasters.empty() && pic.rasters.back()->bucket < bucket)
        return pic.rasters.back().get();
    return Rasterize(pic, bucket);
}

SdlPictureCache::Raster* SdlPictureCache::Get(const std::string& name, float widthPixels,
                                              float heightPixels) {
    Picture* pic = PictureFor(name);
    if (!pic) return nullptr;
    // The longer side decides, as the bucket bounds the raster's longer side.
    Raster* raster = Choose(*pic, std::max({widthPixels, heightPixels, 1.f}));
    if (!raster) {
        Warn(name, "could not be drawn");
        return nullptr;
    }
    // Stamped on reuse as well as when made, which keeps it through the clean-ups. The pointer
    // holds only until one of them, or a new registration of the name, drops the raster.
    raster->lastUsed = frame_;
    return raster;
}

SDL_Texture* SdlPictureCache::TextureOf(Raster& raster) {
    if (!raster.texture && raster.pixels) {
        raster.texture = SDL_CreateTextureFromSurface(renderer_, raster.pixels);
        if (raster.texture) SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    }
    return raster.texture;
}

// Returns a texture the cache still owns, or an empty one when a size is below 1 or the copy
// cannot be made. Without kept pixels it returns the raster's whole texture, leaving the caller to
// cut and scale.
SdlPictureCache::Texture SdlPictureCache::Scaled(Raster& raster, int srcX, int srcY, int srcW,
                                                 int srcH, int w, int h) {
    if (w < 1 || h < 1 || srcW < 1 || srcH < 1) return {};
    if (!raster.pixels) return {TextureOf(raster), false};
    // The whole raster at its own size needs no copy.
    if (srcX == 0 && srcY == 0 && srcW == raster.width && srcH == raster.height &&
        w == raster.width && h == raster.height)
        return {TextureOf(raster), raster.opaque};
    const ScaledKey key{&raster, srcX, srcY, srcW, srcH, w, h};
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    Texture made;
    if (SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_Rect src{srcX, srcY, srcW, srcH};
        // The same filter SDL's renderer scales with, so the picture is the
        // one it would draw.
        if (SDL_SoftStretchLinear(raster.pixels, &src, out, nullptr) == 0) {
            made.texture = SDL_CreateTextureFromSurface(renderer_, out);
            // Checked on the copy, since a part can be opaque when the whole raster is not.
            made.opaque = Opaque(out);
        }
        SDL_FreeSurface(out);
    }
    // A failure is not stored, so the next draw tries again.
    if (!made.texture) return {};
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    scaled_.emplace(key, ScaledTexture{made, frame_});
    return made;
}

void SdlPictureCache::EndFrame() {
    ++frame_;
    // Swept only every 30 frames, so a copy goes 31 to 60 frames after its last use: one last used
    // at frame 29 goes at 60, one at frame 30 stays until 90.
    if (frame_ % kScaledUnusedFrames == 0)
        for (auto it = scaled_.begin(); it != scaled_.end();) {
            if (frame_ - it->second.lastUsed > kScaledUnusedFrames) {
                SDL_DestroyTexture(it->second.texture.texture);
                it = scaled_.erase(it);
            } else {
                ++it;
            }
        }
    // Decided once before the sweep, which then drops every raster past the age limit and does not
    // stop on getting back under the count.
    if (rasterCount_ <= kKeepRasters) return;
    for (auto& [name, pic] : pictures_)
        for (auto it = pic.rasters.begin(); it != pic.rasters.end();) {
            if (frame_ - (*it)->lastUsed > kUnusedFrames) {
                DropRaster(it->get());
                it = pic.rasters.erase(it);
            } else {
                ++it;
            }
        }
}

void SdlPictureCache::DropUnused() {
    // Called after EndFrame: what the last frame used has lastUsed == frame_ - 1.
    const uint64_t used = frame_ - 1;
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUsed < used) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    // Stricter than EndFrame: it ignores age limits and counts, and removes the picture's entry as
    // well, so a later Get reads its size afresh. If frame 50 was the last drawn, frame_ is 51 and
    // anything stamped 49 or earlier goes.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        Picture& pic = it->second;
        if (pic.lastUsed < used) {
            Forget(pic);
            it = pictures_.erase(it);
            continue;
        }
        for (auto r = pic.rasters.begin(); r != pic.rasters.end();) {
            // A picture still in use loses the sizes the last frame did not draw.
            if ((*r)->lastUsed < used) {
                DropRaster(r->get());
                r = pic.rasters.erase(r);
            } else {
                ++r;
            }
        }
        ++it;
    }
}

}  // namespace hp
