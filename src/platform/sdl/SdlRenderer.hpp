#pragma once
// Paints the draw list in the window: black bars, the play area in the
// camera's background colour, then every sprite, text and particle in
// order. Sprites are tinted, turned, flipped and partly filled as asked;
// a picture that cannot be found shows as a magenta square so it is seen.
//
// Only what changed is drawn. The picture is kept between frames (in the
// window's own pixels for the software renderer, in a canvas texture for
// the GPU); each frame's draw list is compared with the last one, and only
// the rects where something moved, changed or came or went are cleared and
// drawn again, every item that reaches into them drawn clipped to them.
// A frame where nothing changed draws and shows nothing. The result is the
// frame drawn whole, pixel for pixel (the tests hold it to that).
#include <string>
#include <vector>

#include "platform/DamageRegion.hpp"
#include "platform/DrawList.hpp"
#include "platform/Engine.hpp"
#include "platform/FrameChanges.hpp"
#include "platform/sdl/SdlPictureCache.hpp"
#include "platform/sdl/SdlTextCache.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace hp {

class PictureCatalog;

class SdlRenderer final : public RenderBackend {
public:
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, PictureCatalog& pictures,
                FontFiles fonts = {});
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws what changed and shows it; saves the frame first when a
    // capture is asked. Shows nothing when nothing changed.
    void Present(Engine& engine) override;
    // Draws what changed into the picture, and (GPU) onto the back buffer,
    // without showing it.
    void Draw(Engine& engine);
    // Off: every frame is drawn whole (what the changed-only drawing must
    // equal).
    void SetIncremental(bool on) { incremental_ = on; }
    // The next frame is drawn whole: the window was uncovered or its
    // pixels lost.
    void Invalidate() { invalid_ = true; }
    // The next presented frame is saved as a PNG file.
    void CaptureNextFrame(std::string path) { capturePath_ = std::move(path); }
    // Whether the last capture was written (false also when none was asked).
    bool captureSaved() const { return captureSaved_; }

    const DrawList& lastList() const { return lists_[current_]; }
    int itemsDrawn() const { return itemsDrawn_; }
    // Whether the last Draw drew anything, and where.
    bool lastFrameDrawn() const { return !damage_.empty(); }
    const DamageRegion& lastDamage() const { return damage_; }
    bool software() const { return software_; }
    const SdlPictureCache& pictures() const { return pictures_; }

private:
    // How one item is drawn, worked out once a frame for every item (also
    // those not drawn), so the caches see the same frames whatever is drawn.
    struct Prepared {
        SDL_Texture* texture = nullptr;  // sprite or particle picture; text
        SDL_Texture* outline = nullptr;  // a text's outline
        bool hasSource = false;
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        float x = 0, y = 0, w = 0, h = 0;  // where it lands
        float ox = 0, oy = 0, ow = 0, oh = 0;  // the outline's rect
        bool radial = false, placeholder = false, square = false;
        Color squareColour = Color::White();  // a square's colour, times the item's
        bool opaque = false;  // copied without blending
    };
    void Prepare(size_t index);
    void PrepareSprite(const DrawItem& item, Prepared& p, PlacedItem& placed);
    void PrepareText(const DrawItem& item, Prepared& p, PlacedItem& placed);
    bool FrameLooksChanged(int outW, int outH);
    void DrawRegion(const PixelRect& region);
    void DrawItemAt(size_t index);
    void DrawRadial(SDL_Texture* texture, const DrawItem& item);
    void DrawPlaceholder(const DrawItem& item);
    void SetClip(const DrawItem& item, const PixelRect& region);
    bool Visible(const DrawItem& item) const;
    bool UseCanvas(int outW, int outH);
    void Show();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool software_;  // drawing straight into the window's pixels
    SdlPictureCache pictures_;
    SdlTextCache texts_;
    DrawList lists_[2];
    std::vector<PlacedItem> placed_[2];
    std::vector<Prepared> prepared_;
    int current_ = 0;
    FrameChanges changes_;
    DamageRegion damage_;
    SDL_Texture* canvas_ = nullptr;  // the GPU's kept picture
    int canvasW_ = 0, canvasH_ = 0;
    bool incremental_ = true;
    bool invalid_ = true;  // nothing drawn yet
    int lastW_ = 0, lastH_ = 0;
    const Scene* lastScene_ = nullptr;
    PixelRect clip_;
    bool clipSet_ = false;
    std::string capturePath_;
    bool captureSaved_ = false;
    int itemsDrawn_ = 0;
};

}  // namespace hp
