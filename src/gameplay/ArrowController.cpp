/*
 * Draws the aiming guide as a straight row of dots plus an extension that shows where the shot
 * turns. UpdateArrow takes one view of the board's contacts, then WalkDots tests the row from the
 * origin outwards through CheckDirection. That call reports its findings through `stopped`,
 * `needExtend` and `bounceY`: 0 means no extension, -1 and 1 the left and right wall, 2 a bumper.
 * PlaceExtension then turns the extender to match. CreateDots has to run first, since the walk
 * only shows and hides dots that exist.
 */
#include "gameplay/ArrowController.hpp"

#include <cmath>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"

namespace {
void Show(hp::SpriteRenderer* dot, bool visible) {
    // A dot made from an object with no sprite renderer is stored as null, so the helpers accept
    // that.
    if (dot) dot->SetEnabled(visible);
}
hp::Vec3 DotPosition(const hp::SpriteRenderer* dot) {
    return dot ? dot->gameObject()->transform.position() : hp::Vec3{};
}
// The side bumpers bend the line at a fixed 90; the horizontal ones keep the
// angle they are given.
bool IsSideBumper(int id) {
    return id == Const::Bumper_Right_Middle || id == Const::Bumper_Left_Middle ||
           id == Const::Bumper_Right_top || id == Const::Bumper_Left_Bottom ||
           id == Const::Bumper_Right_Bottom || id == Const::Bumper_Left_Top;
}
}  // namespace

void ArrowController::Start() {
    if (startPoint) transform().setPosition(startPoint->transform.position());
}

void ArrowController::OnCloned(const hp::CloneMap& map) {
    extender = map.Remap(extender);
    partsContainer = map.Remap(partsContainer);
    for (auto*& dot : ArrowParts) dot = map.Remap(dot);
    for (auto*& dot : extenderParts) dot = map.Remap(dot);
}

// Call it once: dots are appended to the rows, and a second call would double them.
void ArrowController::CreateDots() {
    if (!DotObject || !partsContainer || !extender) return;
    // With 2 dots only the first can show, since WalkDots hides the odd ones; with 20 the power-up
    // shows up to ten.
    lengthExtend = AppServices::Of(engine()).globalData.GetCurrentLevel() < LimitLevel ? 2 : 20;
    auto make = [&](hp::GameObject* holder, float x, std::vector<hp::SpriteRenderer*>& row) {
        hp::GameObject* dot = scene().Instantiate(*DotObject, holder);
        dot->SetActive(true);
        dot->transform.localPosition = {x, 0, 0};
        row.push_back(dot->GetComponent<hp::SpriteRenderer>());
    };
    // Counting from 2 puts the first dot at x = 0.5 and the next at 0.65.
    for (int i = 2; i < lengthNormal; ++i) make(partsContainer, 0.15f * i + 0.2f, ArrowParts);
    for (int j = 0; j < lengthExtend; ++j) make(extender, 0.15f * j, extenderParts);
}

Bubble* ArrowController::BubbleAt(hp::Vec3 pos) const {
    BubbleBoard* board = gameplayController ? gameplayController->Board() : nullptr;
    if (!board) return nullptr;
    // During a walk the contacts taken at its start are used for each dot; outside one, the board
    // is asked directly. With no board there is nothing to meet, and only the walls can stop the
    // line.
    return walking_ ? BubbleBoard::MeetAnyBubble(contacts_, pos)
                    : board->MeetAnyBubble(pos, false, nullptr);
}

// `check` stays true while the spot is free. `position` is filled in only for a bumper, which is
// how WalkDots tells one from a plain bubble; a plain bubble stops the line and leaves
// `needExtend` at 0, so no extension is drawn.
CheckPos ArrowController::CheckDirection(hp::Vec3 pos, float angle) {
    CheckPos result({}, true, -1);
    if (Bubble* b = BubbleAt(pos)) {
        result.check = false;
        stopped = true;
        if (Const::isBumper(b->ID)) {
            needExtend = 2;
            result.position = pos;
            result.angle = IsSideBumper(b->ID) ? 90.f : angle;
        }
        return result;
    }
    const LevelContext& level = LevelContext::Of(*this);
    const float R = level.BUBBLE_RADIUS;
    // The walls count only up to TopLimit. The line turns half a radius inside the wall: with the
    // wall at -3 and a radius of 0.4, at x = -2.8.
    if (pos.y <= level.TopLimit) {
        if (pos.x < level.LeftWall + 0.5f * R) {
            result.check = false;
            stopped = true;
            needExtend = -1;
            bounceY = pos.y;
        } else if (pos.x > level.RightWall - 0.5f * R) {
            result.check = false;
            stopped = true;
            needExtend = 1;
            bounceY = pos.y;
        }
    }
    return result;
}

void ArrowController::UpdateArrow(bool powerUp) {
    BubbleBoard* board = gameplayController ? gameplayController->Board() : nullptr;
    if (board) board->TakeContactView(contacts_);
    walking_ = board != nullptr;
    WalkDots(powerUp);
    // Cleared so that a later lookup outside the walk does not read these contacts after the board
    // has changed.
    walking_ = false;
}

void ArrowController::WalkDots(bool powerUp) {
    stopped = false;
    needExtend = 0;
    bounceY = 0;
    hp::Vec3 bend{};
    float bendAngle = 0;

    const int count = static_cast<int>(ArrowParts.size());
    for (int k = 0; k < count; ++k) {
        hp::SpriteRenderer* dot = ArrowParts[k];
        if (stopped) {
            Show(dot, false);
            continue;
        }
        const CheckPos result = CheckDirection(DotPosition(dot), 0);
        Show(dot, result.check);
        if (result.position != hp::Vec3{}) {
            // A bumper: the line bends two dots back. The shooter sits far
            // enough from the board that the first dots never meet one; if
            // they did, the bend starts at the guide's origin.
            Show(dot, false);
            if (k >= 1) Show(ArrowParts[k - 1], false);
            // A bumper met at dot 5 hides dots 5 and 4 and bends the line at dot 3, which is 0.3
            // before the hit.
            bend = k >= 2 ? DotPosition(ArrowParts[k - 2]) : transform().position();
            bendAngle = result.angle;
        }
        // Only odd dots show: dots 0.3 apart, the first 0.65 from the origin.
        if (k % 2 == 0) Show(dot, false);
    }

    if (needExtend == 0) {
        if (extender) extender->SetActive(false);
    } else {
        const LevelContext& level = LevelContext::Of(*this);
        const float R = level.BUBBLE_RADIUS;
        const float leftLine = level.LeftWall + 0.5f * R;
        const float rightLine = level.RightWall - 0.5f * R;
        bool blocked = false;
        const int extendCount = static_cast<int>(extenderParts.size());
        for (int j = 0; j < extendCount; ++j) {
            hp::SpriteRenderer* dot = extenderParts[j];
            if (blocked) {
                Show(dot, false);
            } else if (j == 0) {
                Show(dot, true);
            } else {
                const hp::Vec3 p = DotPosition(dot);
                Bubble* b = BubbleAt(p);
                // Bumpers do not block the extension; another bubble hides this dot and those
                // after it.
                if (b && !Const::isBumper(b->ID)) {
                    Show(dot, false);
                    blocked = true;
                } else {
                    Show(dot, p.x >= leftLine && p.x <= rightLine);
                }
            }
            // Without the power-up only dots 0, 2 and 4 can show.
            if (j % 2 == 1 || (j > 4 && !powerUp)) Show(dot, false);
        }
        PlaceExtension(bend, bendAngle);
        if (extender) extender->SetActive(true);
    }
    // The punch position belongs to bumper hits, so one left from an earlier aim is dropped when
    // the line now ends otherwise.
    if (needExtend != 2) LevelContext::Of(*this).punchPosition = {};
}

void ArrowController::PlaceExtension(hp::Vec3 bend, float bendAngle) {
    if (!extender) return;
    hp::Transform& ext = extender->transform;
    const hp::Vec3 e = transform().eulerAngles();
    const LevelContext& level = LevelContext::Of(*this);
    const float R = level.BUBBLE_RADIUS;
    if (needExtend == -1 || needExtend == 1) {
        // The mirror image of the guide's direction about the vertical.
        const float x = needExtend == -1 ? level.LeftWall + 0.5f * R : level.RightWall - 0.5f * R;
        ext.setPosition({x, bounceY, ext.position().z});
        // A guide at 60 degrees continues at 120 from the wall.
        ext.setEulerAngles({e.x, e.y, 180 - e.z});
        return;
    }
    // A bumper.
    hp::GameObject* slot = gameplayController ? gameplayController->GetLoadedPosition() : nullptr;
    const hp::Vec3 origin = slot ? slot->transform.position() : transform().position();
    // The angle is measured from the loaded bubble's slot to the bend, falling back to the guide's
    // own origin when there is no slot.
    const float A = hp::Atan2(bend.y - origin.y, bend.x - origin.x) * hp::kRad2Deg;
    ext.setPosition(bend);
    if (bendAngle == 0) {
        // A horizontal bumper: the mirror image about the horizontal.
        ext.setEulerAngles(-e);
    } else {
        // Folds the angle so that both sides share one formula, then gives the left side the
        // opposite sign: A = 60 gives 240 - 120 = 120, and A = 120 gives -120.
        const float t = A < 90 ? A : 180 - A;
        float z = 240 - 2 * t;
        if (A > 90) z = -z;
        ext.localEulerAngles.z = z;
    }
    LevelContext::Of(*this).punchPosition = bend;
}

// Picks the dots' sprite. Pink and gray have their own whatever the effect; colours 0 to 3 use
// theirs only without an effect. Colour 2 with effect 0 takes sprite 2, with effect 1 sprite 4.
void ArrowController::UpdateDotColor(int id, int effectID) {
    if (effectID == 0 && id == currentID) return;
    int index = 4;  // an element or booster mark, or any other type
    if (id == Const::Normal_Pink)
        index = 6;
    else if (id == Const::Normal_Gray)
        index = 5;
    else if (id >= 0 && id <= 3 && effectID <= 0)
        index = id;
    currentID = index;
    // With no sprite for this index the dots keep the one they had.
    if (index >= static_cast<int>(colorPack.size())) return;
    for (auto* row : {&ArrowParts, &extenderParts})
        for (hp::SpriteRenderer* dot : *row)
            if (dot) dot->sprite = colorPack[index];
}

void ArrowController::SetHighlightVisible(bool visible) {
    // Switching the container leaves each dot's own visibility as the last walk set it.
    if (partsContainer) partsContainer->SetActive(visible);
}
