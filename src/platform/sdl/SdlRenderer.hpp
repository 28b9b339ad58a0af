#pragma once
// Paints the draw list in the window: black bars, the play area in the
// camera's background colour, then every sprite, text and particle in
// order. Sprites are tinted, turned, flipped and partly filled as asked;
// a picture that cannot be found shows as a magenta square so it is seen.
#include <string>

#include "platform/DrawList.hpp"
#include "platform/Engine.hpp"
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

    // Draws the frame and shows it; saves it first when a capture is asked.
    void Present(Engine& engine) override;
    // Draws the frame into the back buffer without showing it.
    void Draw(Engine& engine);
    // The next presented frame is saved as a PNG file.
    void CaptureNextFrame(std::string path) { capturePath_ = std::move(path); }
    // Whether the last capture was written (false also when none was asked).
    bool captureSaved() const { return captureSaved_; }

    const DrawList& lastList() const { return list_; }
    int itemsDrawn() const { return itemsDrawn_; }

private:
    void DrawSprite(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawTexture(SDL_Texture* texture, const DrawItem& item, Color color);
    void DrawRadial(SDL_Texture* texture, const DrawItem& item, Color color);
    void DrawPlaceholder(const DrawItem& item);
    void SetClip(const DrawItem* item);
    bool Visible(const DrawItem& item) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SdlPictureCache pictures_;
    SdlTextCache texts_;
    DrawList list_;
    Rect clip_;
    std::string capturePath_;
    bool captureSaved_ = false;
    int itemsDrawn_ = 0;
};

}  // namespace hp
