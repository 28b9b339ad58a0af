#pragma once
// The lessons on the game screen: a panel with the teacher (or the lesson's
// art) in its circle and the lesson's text beside her, and the arrows that
// point at what the lesson is about. The panel pops in when a lesson
// shows and shrinks away when it is dismissed; it sits low, between the
// board and the shooter, or else as low above what it must keep clear as it
// can, so it never covers the shooter's bubbles nor what a lesson points at. It takes no presses: a
// tap on it is a tap on the level. Built with the screen's dressing; the
// presenter reaches it as its TutorialScreen.
#include <array>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Rect.hpp"
#include "tutorial/TutorialScreen.hpp"

namespace hp {
class GameObject;
class Scene;
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class TutorialArrowMotion;

class TutorialPanel final : public hp::ComponentOf<TutorialPanel>, public TutorialScreen {
public:
    static constexpr int kCanvasOrder = 110;  // above the HUD, under the popups
    static constexpr int kArrowOrder = 45;    // above the board and the banner
    static constexpr float kTextSize = 24;    // canvas units: readable at a phone's size
    static constexpr int kLineChars = 22;     // what fits beside the teacher at that size
    static constexpr float kPanelWidth = 440;
    static constexpr float kPanelHeight = 200;  // for up to four lines; taller for more
    static constexpr float kLineHeight = 28;
    static constexpr float kTextMargin = 64;  // above and below the lines, in all
    static constexpr float kLessonGap = 12;   // between two lessons' texts
    static constexpr float kPopTime = 0.25f;
    // Where the panel may sit (canvas y of its edges): low, between the
    // board's lowest bubbles and the shooter's loaded bubble (its top at
    // -20, or higher up to +40 for a tall one); or high, under the HUD's
    // buttons.
    static constexpr float kLowTop = -20, kLowTopMost = 40, kLowestBottom = -240;
    static constexpr float kHighTop = 262;
    // The panel drawn smaller where nothing fits at full size.
    static constexpr std::array<float, 4> kFitScales{1.f, 0.9f, 0.8f, 0.7f};
    // A lesson's art: this picture folder and the lesson's art name.
    static constexpr const char* kArtFolder = "tutorial/";

    // Builds the panel (hidden) and the first arrow into the scene.
    static TutorialPanel* Build(hp::Scene& scene);

    void ShowLessons(const std::vector<TutorialItem>& lessons) override;
    void ShowArrows(const std::vector<TutorialArrowPlace>& places) override;
    void HideArrows() override;
    void HideLessons() override;

    // ---- What shows (for the tests and the screenshots).
    // A lesson's panel is up (and not on its way out).
    bool PanelShown() const;
    // The texts on the panel, a lesson's lines after another's.
    const std::string& Text() const { return shownText_; }
    const std::string& ArtPicture() const;  // empty: the teacher shows
    // The panel's rect on the canvas, as laid out and drawn (its scale once
    // it has popped in).
    hp::Rect PanelRect() const;
    // The arrows on show.
    std::vector<const TutorialArrowMotion*> ArrowsShown() const;
    // What the panel keeps clear of (canvas rects): the loaded and the
    // waiting bubble, every arrow and its target, and around a board bubble
    // an arrow points at, the cells a shot there joins.
    std::vector<hp::Rect> KeepClear() const;
    // Where a world point lies on the canvas.
    hp::Vec2 CanvasPoint(hp::Vec3 world) const;
    // Word-wraps a text to lines of at most `chars` characters (a longer
    // word keeps its own line).
    static std::string Wrap(const std::string& text, int chars);

    void OnCloned(const hp::CloneMap& map) override;
    void LateUpdate() override;

    hp::GameObject* panel = nullptr;
    hp::GameObject* teacher = nullptr;
    hp::GameObject* art = nullptr;     // helpContent: the lesson's own picture
    hp::TextRenderer* text = nullptr;  // the first lesson's; copies for the others
    hp::GameObject* arrow = nullptr;   // copies are made from it, beside it

private:
    // Puts the panel where it covers none of the arrows and their targets.
    void PlacePanel();
    // The lessons' texts one under another; the panel's height follows.
    void LayOutTexts(const std::vector<std::string>& paragraphs);
    hp::GameObject* ArrowAt(size_t i);

    std::vector<hp::TextRenderer*> texts_;
    std::string shownText_;
    std::vector<hp::GameObject*> arrows_;
    std::vector<TutorialArrowPlace> places_;
    float height_ = kPanelHeight;
    float scale_ = 1;  // what it is drawn at, once it has popped in
    bool leaving_ = false;
    bool popping_ = false;
};
