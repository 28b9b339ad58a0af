/*
 * Dresses a level button from the player's store and the shared map state, and turns a tap into a
 * request for that level's play dialog. SetLevel decides open or locked first; ShowCurrent and
 * Select both rely on that answer. An accepted tap runs through Select, a short delay and then
 * Selected, which records the visit and asks for the dialog.
 */
#include "shell/SelectLevel.hpp"

#include <algorithm>
#include <string>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "services/AppServices.hpp"
#include "services/ProgressKeys.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/ShellState.hpp"
#include "services/UiKit.hpp"

void SelectLevel::SetLevel(int id) {
    oldID = ID;
    ID = id;
    gameObject()->name = "Level" + std::to_string(id);
    if (MapName) MapName->text = std::to_string(id);
    hp::Engine& e = engine();
    const hp::PreferenceStore* prefs = e.prefs;
    const LevelShelf& shelf = AppServices::Of(e).Shared<LevelShelf>();
    // A level the files could not give stays locked, whatever the store says.
    const bool onDisk = !shelf.checked || id <= shelf.levelsLoaded;
    // Level 1 needs no stored key. Any other level needs the 1 that ProgressSaver::KeepWin writes
    // when the level before it is won: winning 7 opens 8.
    unlocked_ = onDisk && (id == 1 || (prefs && prefs->GetInt(ProgressKeys::LevelUnlocked(id), 0) == 1));
    if (auto* button = gameObject()->GetComponent<hp::Button>()) button->interactable = unlocked_;
    if (MapName) MapName->gameObject()->SetActive(unlocked_);
    if (StarContainer) StarContainer->gameObject()->SetActive(unlocked_);
    auto* look = gameObject()->GetComponent<hp::SpriteRenderer>();
    if (!unlocked_) {
        if (look) look->sprite = "map/level_locked";
        return;
    }
    const int earned = prefs ? prefs->GetInt(ProgressKeys::LevelStar(id), 0) : 0;
    // The clamp keeps the index inside the four pictures whatever was stored: 5 shows three stars,
    // -1 shows none.
    if (StarContainer) StarContainer->sprite = starOn[static_cast<size_t>(std::clamp(earned, 0, 3))];
    const MapState& state = AppServices::Of(e).Shared<MapState>();
    ShowCurrent(id == state.CurrentID);
}

void SelectLevel::ShowCurrent(bool current) {
    if (!unlocked_) return;
    if (auto* look = gameObject()->GetComponent<hp::SpriteRenderer>())
        look->sprite = current ? "map/level_current" : "map/level_open";
}

void SelectLevel::Select() {
    hp::Engine& e = engine();
    if (!AppServices::Of(e).Shared<MapState>().FinishedSetup || !unlocked_ || !map) return;
    map->LockScroll(true);
    map->PlaceShine(this);
    UiKit::TapSound(e);
    // The button gives a little bounce, then the dialog is asked for.
    hp::GameObject* obj = gameObject();
    e.tweens.Scale(obj, {1.15f, 1.15f, 1}, 0.15f, hp::Ease::OutBack).OnComplete([obj] {
        obj->scene()->engine().tweens.Scale(obj, {1, 1, 1}, 0.15f);
    });
    hp::Ref<SelectLevel> self(this);
    // 0.3 s covers both 0.15 s halves of the bounce. If the button is gone by then, the Ref gives
    // null and nothing is opened.
    e.tweens.DelayedCall(0.3f, [self] {
        if (SelectLevel* s = self.get()) s->Selected();
    });
}

void SelectLevel::Selected() {
    hp::Engine& e = engine();
    if (e.prefs) e.prefs->SetInt("LastVisitedLevel", ID);
    MapState& state = AppServices::Of(e).Shared<MapState>();
    // LastVisit still names the previous level here, so its button must lose the current look
    // before the next line overwrites it.
    if (state.LastVisit != -1 && map)
        if (SelectLevel* old = map->ButtonOf(state.LastVisit)) old->ShowCurrent(false);
    state.LastVisit = ID;
    LevelSelectController::ShowPlayDialog(e, ID);
}

void SelectLevel::OnCloned(const hp::CloneMap& m) {
    MapName = m.Remap(MapName);
    StarContainer = m.Remap(StarContainer);
    map = m.Remap(map);
}
