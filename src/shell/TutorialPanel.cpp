/*
 * Turns a list of lessons and arrow places into a laid-out popup that moves out of the way of what
 * it explains. ShowLessons wraps and stacks the texts, which fixes the panel's height, then
 * PlacePanel searches for a top edge and scale that cover nothing KeepClear returns. ShowArrows
 * and HideArrows change places_, which feeds KeepClear, so both place the panel again, and
 * LateUpdate repeats the search while the panel is up. Two flags share the panel's scale between
 * the tweens and PlacePanel: popping_ while it grows, leaving_ while it shrinks away. Text and
 * arrow copies are made on demand and kept for reuse.
 */
#include "shell/TutorialPanel.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "bubble/Bubble.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/TutorialItem.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/UiKit.hpp"
#include "shell/TutorialArrowMotion.hpp"

namespace {

using hp::GameObject;

// The arrow as drawn: its tip at the arrow object's place, its body behind.
constexpr hp::Vec2 kArrowSize{0.625f, 0.85f};  // world units (50x68 on the canvas)
// Canvas sizes of the arrow at 80 canvas units to a world unit: 0.85 * 80 = 68 long, and 0.625 *
// 80 / 2 = 25 to each side, plus one unit of room.
constexpr float kArrowCanvasLength = 68;
constexpr float kArrowCanvasHalfWidth = 26;
constexpr float kTargetCanvasHalf = 36;  // a bubble, a lantern, a button with a margin
constexpr float kAimCanvasHalf = 64;     // a board bubble and the cells around it
constexpr float kSlotCanvasHalf = 22;    // a shooter bubble with a margin
constexpr float kPopScale = 0.6f;

// Presses pass through the object to the level beneath it; an object without a UiRect is left as
// it is.
void NoPresses(GameObject* obj) {
    if (auto* rect = obj->GetComponent<hp::UiRect>()) rect->raycastTarget = false;
}

// The picture hangs half its height below the arrow object, which puts the tip at the object's
// origin. PointAt can then place the tip and rotate about it without any correction. The holder is
// the parent that ArrowAt gives to later copies.
GameObject* BuildArrow(hp::Scene& scene) {
    GameObject* holder = scene.CreateObject("TutorialArrows");
    GameObject* obj = scene.CreateObject("TutorialArrow", holder);
    obj->transform.localPosition = {0, 0, -2};
    GameObject* picture = scene.CreateObject("Picture", obj);
    picture->transform.localPosition = {0, -kArrowSize.y / 2, 0};
    auto* sprite = picture->AddComponent<hp::SpriteRenderer>();
    sprite->sprite = "tutorial/arrow";
    sprite->size = kArrowSize;
    sprite->sortingOrder = TutorialPanel::kArrowOrder;
    obj->AddComponent<TutorialArrowMotion>();
    obj->SetActive(false);
    return obj;
}

}  // namespace

TutorialPanel* TutorialPanel::Build(hp::Scene& scene) {
    GameObject* canvas = UiKit::Canvas(scene, "TutorialCanvas", kCanvasOrder);
    auto* view = canvas->AddComponent<TutorialPanel>();
    view->panel = UiKit::Image(canvas, "TutorialPanel", "tutorial/panel",
                                 {0, kLowTop - kPanelHeight / 2}, {kPanelWidth, kPanelHeight}, 1);
    // The teacher in the panel's circle; a lesson's art takes her place.
    view->teacher =
        UiKit::Image(view->panel, "Teacher", "tutorial/teacher", {-148, 3}, {104, 104}, 2);
    view->art = UiKit::Image(view->panel, "Art", "tutorial/teacher", {-148, 3}, {104, 104}, 2);
    view->text =
        UiKit::Text(view->panel, "Text", {54, 0}, kTextSize, {}, hp::Color::Rgba8(122, 74, 32));
    view->text->bold = true;
    // texts_[0] is the template text and arrows_[0] the template arrow; copies are appended after
    // them.
    view->texts_.push_back(view->text);
    for (GameObject* obj : {view->panel, view->teacher, view->art}) NoPresses(obj);
    view->art->SetActive(false);
    view->panel->SetActive(false);
    view->arrow = BuildArrow(scene);
    view->arrows_.push_back(view->arrow);
    return view;
}

void TutorialPanel::OnCloned(const hp::CloneMap& map) {
    panel = map.Remap(panel);
    teacher = map.Remap(teacher);
    art = map.Remap(art);
    text = map.Remap(text);
    // The clone's lists start again from their first entries, and it points at nothing until
    // ShowArrows is called on it.
    texts_.assign(1, text);
    arrows_.assign(1, arrow);
    places_.clear();
}

// ------------------------------------------------------------ the panel

std::string TutorialPanel::Wrap(const std::string& text, int chars) {
    // Reading by words drops line breaks and runs of spaces in the lesson's text, so the breaks in
    // the result are the ones made here. With 22 characters, "Shoot the bubbles to clear them"
    // fills 20, and "clear" would make 26, so it starts the second line. Empty text gives an empty
    // string.
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        // The 1 is the joining space. The check for an empty line lets a word longer than the
        // limit stand alone instead of pushing out a blank line before it.
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > chars) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

void TutorialPanel::ShowLessons(const std::vector<TutorialItem>& lessons) {
    if (!panel || !text) return;
    std::vector<std::string> paragraphs;
    std::string picture;
    for (const TutorialItem& lesson : lessons) {
        std::string wrapped = Wrap(lesson.text, kLineChars);
        // A lesson without words adds no paragraph, so it leaves no gap in the block, but its art
        // still counts. If several lessons name art, the last one wins.
        if (!wrapped.empty()) paragraphs.push_back(std::move(wrapped));
        if (!lesson.useArtTemplate.empty()) picture = kArtFolder + lesson.useArtTemplate;
    }
    LayOutTexts(paragraphs);
    if (auto* rect = panel->GetComponent<hp::UiRect>()) rect->size = {kPanelWidth, height_};
    if (auto* look = art->GetComponent<hp::SpriteRenderer>(); look && !picture.empty())
        look->sprite = picture;
    art->SetActive(!picture.empty());
    teacher->SetActive(picture.empty());

    // A panel that is already up takes the new text and place without popping again. One that is
    // shrinking away counts as hidden and is brought back.
    const bool popIn = !panel->activeSelf() || leaving_;
    if (popIn) {
        leaving_ = false;
        engine().tweens.CancelAll(panel);
        panel->SetActive(true);
        // Set before PlacePanel, which would otherwise write the full scale to the panel.
        // PlacePanel in turn must run before the tween starts, because it picks the scale_ that
        // the pop begins from and ends at.
        popping_ = true;
    }
    PlacePanel();
    if (popIn) {
        panel->transform.localScale = {kPopScale * scale_, kPopScale * scale_, 1};
        // The tween can outlast this component, so its callback holds a handle and checks it
        // rather than capturing this.
        hp::Ref<TutorialPanel> self(this);
        engine()
            .tweens.Scale(panel, {scale_, scale_, 1}, kPopTime, hp::Ease::OutBack)
            .OnComplete([self] {
                if (TutorialPanel* view = self.get()) view->popping_ = false;
            });
    }
}

void TutorialPanel::LayOutTexts(const std::vector<std::string>& paragraphs) {
    if (texts_.empty()) texts_.push_back(text);
    while (texts_.size() < paragraphs.size()) {
        // Copies take their look and x from the first text. They are hidden when a later lesson
        // needs fewer, not destroyed.
        GameObject* copy = scene().Instantiate(*text->gameObject(), panel);
        texts_.push_back(copy->GetComponent<hp::TextRenderer>());
    }
    // The lessons one under another, the block centred beside the teacher.
    std::vector<int> lines;
    float block = 0;
    for (const std::string& p : paragraphs) {
        lines.push_back(static_cast<int>(std::count(p.begin(), p.end(), '\n')) + 1);
        // Two lessons of 2 and 3 lines give 56 + 12 + 84 = 152, and with the margin a panel 216
        // high. One lesson of 4 lines needs 112 + 64 = 176 and keeps the minimum of 200.
        block += lines.back() * kLineHeight + (block > 0 ? kLessonGap : 0);
    }
    height_ = std::max(kPanelHeight, block + kTextMargin);
    shownText_.clear();
    float top = block / 2;
    for (size_t i = 0; i < texts_.size(); ++i) {
        hp::TextRenderer* t = texts_[i];
        const bool used = i < paragraphs.size();
        t->gameObject()->SetActive(used);
        if (!used) continue;
        t->text = paragraphs[i];
        const float h = lines[i] * kLineHeight;
        // Each text is placed by its centre. In the 152 block, top starts at 76: the first text
        // (56 high) sits at 48, top drops to 8, and the second (84 high) sits at -34, ending at
        // -76, so the block is centred on the panel.
        t->gameObject()->transform.localPosition.y = top - h / 2;
        top -= h + kLessonGap;
        shownText_ += (shownText_.empty() ? "" : "\n") + paragraphs[i];
    }
}

void TutorialPanel::HideLessons() {
    // A second call during the shrink must not restart it.
    if (!panel || !panel->activeSelf() || leaving_) return;
    leaving_ = true;
    engine().tweens.CancelAll(panel);
    hp::Ref<TutorialPanel> self(this);
    // CancelAll may have cut a pop short, so the flag is cleared here rather than left to that
    // tween's end.
    popping_ = false;
    engine()
        .tweens
        .Scale(panel, {kPopScale * scale_, kPopScale * scale_, 1}, kPopTime * 0.8f,
               hp::Ease::InBack)
        .OnComplete([self] {
            TutorialPanel* view = self.get();
            if (!view || !view->leaving_) return;  // a new lesson came meanwhile
            view->leaving_ = false;
            view->panel->SetActive(false);
            view->panel->transform.localScale = {1, 1, 1};
        });
}

bool TutorialPanel::PanelShown() const {
    return panel && panel->activeSelf() && !leaving_;
}

// The result is a reference, so the empty answer needs a string that outlives the call.
const std::string& TutorialPanel::ArtPicture() const {
    static const std::string none;
    const auto* look = art && art->activeSelf() ? art->GetComponent<hp::SpriteRenderer>() : nullptr;
    return look ? look->sprite : none;
}

// Uses scale_, not the transform's current scale, so during a pop it already gives the rect the
// panel will settle in.
hp::Rect TutorialPanel::PanelRect() const {
    const auto* rect = panel ? panel->GetComponent<hp::UiRect>() : nullptr;
    if (!rect) return {};
    return hp::Rect::FromCenter(rect->anchoredPosition, rect->size * scale_);
}

// Going through the camera makes the result follow any change in how the world is shown. Without a
// camera it assumes 80 canvas units to a world unit, with the origins together.
hp::Vec2 TutorialPanel::CanvasPoint(hp::Vec3 world) const {
    const hp::Camera* cam = engine().mainCamera;
    if (!cam) return {world.x * 80, world.y * 80};
    return hp::CanvasSpace::WindowToCanvas(engine().viewport, cam->WorldToScreenPoint(world));
}

std::vector<hp::Rect> TutorialPanel::KeepClear() const {
    std::vector<hp::Rect> keep;
    // The shooter's loaded and waiting bubbles: what a lesson is played with.
    if (const GameplayController* c = LevelContext::Of(*this).controller) {
        for (const GameObject* slot : {c->GetLoadedPosition(), c->GetWaitingPosition()})
            if (slot)
                keep.push_back(hp::Rect::FromCenter(CanvasPoint(slot->transform.position()),
                                                    {2 * kSlotCanvasHalf, 2 * kSlotCanvasHalf}));
    }
    for (const TutorialArrowPlace& place : places_) {
        // A target that has gone or is hidden no longer holds space, so the panel may move back
        // over it.
        if (!place.target || !place.target->activeInHierarchy()) continue;
        const hp::Vec3 at = place.target->transform.position();
        const hp::Vec2 target = CanvasPoint(at);
        // A bubble of the board: the lesson asks for a shot there, so the
        // cells around it stay in sight too.
        const float half =
            place.target->GetComponent<Bubble>() ? kAimCanvasHalf : kTargetCanvasHalf;
        keep.push_back(hp::Rect::FromCenter(target, {2 * half, 2 * half}));
        // The arrow: from its tip beside the target back along its body.
        const hp::Vec2 tip = CanvasPoint(at + place.offset);
        hp::Vec2 away{tip.x - target.x, tip.y - target.y};
        const float length = std::sqrt(away.x * away.x + away.y * away.y);
        // With no offset the arrow has no direction to extend along, and the division below would
        // be by zero; the target's own rect is already in the list.
        if (length <= 0) continue;
        away = {away.x / length, away.y / length};
        const hp::Vec2 tail{tip.x + away.x * kArrowCanvasLength,
                            tip.y + away.y * kArrowCanvasLength};
        // The half width is spread across the arrow's direction. For an arrow straight above its
        // target, away is (0, 1), so side is (26, 0) and the rect is 52 wide and 68 high.
        const hp::Vec2 side{std::fabs(away.y) * kArrowCanvasHalfWidth,
                            std::fabs(away.x) * kArrowCanvasHalfWidth};
        keep.push_back({std::min(tip.x, tail.x) - side.x, std::min(tip.y, tail.y) - side.y,
                        std::max(tip.x, tail.x) + side.x, std::max(tip.y, tail.y) + side.y});
    }
    return keep;
}

void TutorialPanel::PlacePanel() {
    auto* rect = panel ? panel->GetComponent<hp::UiRect>() : nullptr;
    if (!rect) return;
    const std::vector<hp::Rect> keep = KeepClear();
    // How much of what must stay in sight the panel would cover, its top at
    // `top` and drawn at `scale`.
    auto covered = [&](float top, float scale) {
        const float w = kPanelWidth * scale / 2, h = height_ * scale;
        const hp::Rect r{-w, top - h, w, top};
        float area = 0;
        for (const hp::Rect& k : keep)
            if (r.Overlaps(k)) {
                const hp::Rect both = r.Intersect(k);
                // Overlaps are summed per rect, so a spot shared by two of them weighs double.
                area += (both.xMax - both.xMin) * (both.yMax - both.yMin);
            }
        return area;
    };
    // Low if it can be, between the board and the shooter; else the lowest
    // place above what must stay in sight, so that as little of the board
    // as can be is covered; under the HUD at the highest. Where nothing
    // fits (a long text, the world made smaller for a banner) a little
    // smaller; at the smallest, where it covers least.
    float chosenTop = 0, chosenScale = kFitScales.back(), least = -1;
    // Scales run from largest to smallest, and the first free place at any scale ends the search,
    // so full size higher up is preferred to a smaller panel lower down.
    for (float scale : kFitScales) {
        const float h = height_ * scale;
        // The low top rises with the height so that the bottom stays at -240, within -20 and 40. A
        // height of 200 gives -20; 270 gives 30.
        const float lowTop = std::min(kLowTopMost, std::max(kLowTop, kLowestBottom + h));
        std::vector<float> tops;
        // Candidates step down from the low top first, then up from it, ending exactly at the high
        // one. At height 200 that is -20, -30, -40, then -10, 0 and on to 260, and 262. The half
        // unit absorbs float rounding at the bottom limit.
        for (float top = lowTop; top - h >= kLowestBottom - 0.5f; top -= 10) tops.push_back(top);
        for (float top = lowTop + 10; top < kHighTop; top += 10) tops.push_back(top);
        tops.push_back(kHighTop);
        for (float top : tops) {
            const float area = covered(top, scale);
            if (area <= 0) {
                chosenTop = top, chosenScale = scale, least = 0;
                break;
            }
            // Only the smallest scale records a least-bad place, matching the initial chosenScale.
            // A least of -1 means none yet, and on a tie the earlier candidate stays.
            if (scale == kFitScales.back() && (least < 0 || area < least))
                least = area, chosenTop = top;
        }
        if (least == 0) break;
    }
    scale_ = chosenScale;
    // The rect is anchored by its centre: a top of -20 and a height of 200 give -120.
    const hp::Vec2 at{0, chosenTop - height_ * chosenScale / 2};
    // During a pop the tween owns the scale. If scale_ changes meanwhile, the next LateUpdate
    // after the pop corrects it.
    if (!popping_ && panel->transform.localScale.x != scale_)
        panel->transform.localScale = {scale_, scale_, 1};
    if (rect->anchoredPosition.x == at.x && rect->anchoredPosition.y == at.y) return;
    rect->anchoredPosition = at;
    rect->Apply();
}

void TutorialPanel::LateUpdate() {
    // What it keeps clear of may move after it showed (the booster bar
    // coming in, the world made smaller for a banner): it follows.
    if (PanelShown()) PlacePanel();
}

// ------------------------------------------------------------ the arrows

GameObject* TutorialPanel::ArrowAt(size_t i) {
    if (!arrow) return nullptr;
    if (arrows_.empty()) arrows_.push_back(arrow);
    // Grows the list until index i exists. Null comes back only when there is no template arrow.
    while (arrows_.size() <= i) {
        GameObject* copy = scene().Instantiate(*arrow, arrow->parent());
        copy->transform.localScale = {1, 1, 1};
        copy->name = "TutorialArrowCopy";
        arrows_.push_back(copy);
    }
    return arrows_[i];
}

void TutorialPanel::ShowArrows(const std::vector<TutorialArrowPlace>& places) {
    places_ = places;
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject* obj = ArrowAt(i);
        if (!obj) break;
        // An arrow may have switched itself off when its earlier target went, so a reused one has
        // to be activated again.
        obj->SetActive(true);
        if (auto* motion = obj->GetComponent<TutorialArrowMotion>())
            motion->PointAt(places[i].target, places[i].offset, places[i].rotation);
    }
    // Arrows left over from a longer list are hidden and kept for next time.
    for (size_t i = places.size(); i < arrows_.size(); ++i) arrows_[i]->SetActive(false);
    PlacePanel();
}

void TutorialPanel::HideArrows() {
    // Emptied before placing, so the panel is free to return to its low position.
    places_.clear();
    for (GameObject* obj : arrows_) obj->SetActive(false);
    PlacePanel();
}

// Asks the objects rather than places_, so an arrow that hid itself after losing its target is not
// reported.
std::vector<const TutorialArrowMotion*> TutorialPanel::ArrowsShown() const {
    std::vector<const TutorialArrowMotion*> shown;
    for (const GameObject* obj : arrows_)
        if (obj->activeInHierarchy())
            if (const auto* motion = obj->GetComponent<TutorialArrowMotion>())
                shown.push_back(motion);
    return shown;
}
