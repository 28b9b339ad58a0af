#include "effects/Kid.hpp"

#include <algorithm>

#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"

void Kid::OnEnable() {
    if (created_) return;
    created_ = true;
    kitList = scene().Find("KitList");
    _transform = &transform();
    _transform->localPosition.y -= 0.2f;
}

void Kid::OnCloned(const hp::CloneMap& map) {
    Children = map.Remap(Children);
    created_ = false;  // a copy is a new baby
}

void Kid::Move() {
    LevelContext& level = LevelContext::Of(*this);
    GameManager* gm = level.gameManager;
    if (!gm) return;
    // Past the last seat, later babies share the last one (the table has 40).
    const size_t seat = std::min(static_cast<size_t>(std::max(gm->ind, 0)), gm->kitPos.size() - 1);
    const hp::Vec3 here = transform().position();
    destination = {gm->kitPos[seat].x, gm->kitPos[seat].y, here.z};
    ++gm->ind;
    // A baby on its way to a seat is a rescued one: it cries if the level is lost.
    if (GameplayController* gc = level.controller) gc->AddKitToKitList(this);

    if (Children) Children->SetAnimation(0, Const::Baby_State_RoiXuong, true);
    const float seconds = kSecondsPerUnit * hp::Vec3::Distance(here, destination);
    hp::Ref<Kid> self(this);
    engine().tweens.Move(gameObject(), destination, seconds).OnComplete([self] {
        Kid* kid = self.get();
        if (!kid) return;
        kid->transform().setPosition(kid->destination);
        if (kid->Children) kid->Children->SetAnimation(0, Const::Baby_State_TiepDat, false);
        kid->StartSequence(kid->ActiveNormalState());
        if (GameManager* gm = LevelContext::Of(*kid).gameManager;
            gm && gm->targetPanda == gm->result)
            gm->isCompleted = true;
    });
}

void Kid::SetParent() {
    if (kitList) gameObject()->SetParent(kitList, true);
}

hp::Task Kid::ActiveNormalState() {
    co_await hp::WaitSeconds{kLandingTime};
    if (Children) Children->SetAnimation(0, Const::Baby_State_NgoiYen, true);
}
