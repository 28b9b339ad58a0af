/*
 * Builds the level map scene and runs it: scrolling pages of level buttons, a marker on the
 * current level, and the dialog that starts a level. Build creates the objects and wires them;
 * Start picks the level to show and places view and marker. LoadMap then has BranchPairSetup fill
 * the pages around the scroll position and marks the setup finished, which lets Update work.
 * Requests travel as flags in the shared MapState, and Update serves them in order: fade in,
 * marker walk, input, play dialog.
 */
#include "shell/LevelSelectController.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "boosters/BoosterItem.hpp"
#include "boosters/CartController.hpp"
#include "boosters/CoinManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"
#include "services/CommonLib.hpp"
#include "services/ProgressKeys.hpp"
#include "shell/BranchPairSetup.hpp"
#include "shell/LoadingSceneController.hpp"
#include "shell/MapLayout.hpp"
#include "shell/SelectLevel.hpp"
#include "shell/ShellPopup.hpp"
#include "shell/ShellState.hpp"
#include "services/UiKit.hpp"
#include "shell/ShopBuilder.hpp"

namespace {

constexpr float kFadeInTime = 0.667f;
constexpr float kMarkerWalkTime = 0.5f;
constexpr float kScrollStep = 160;  // canvas units a wheel notch or an arrow key moves
// The dialog comes from and goes to five world units aside, in 0.34 s.
constexpr ShellPopup::Motion kDialogMotion{0.34f, -400, 400};

// Moves a laid-out piece (the marker, the highlight) to a place on the pages.
void PlaceOnPages(hp::GameObject* piece, hp::Vec2 at) {
    // Sets both the local position and the rect's anchored position, so a later layout keeps the
    // piece where it was put. The depth stays as it was, and a missing piece is ignored.
    if (!piece) return;
    piece->transform.localPosition.x = at.x;
    piece->transform.localPosition.y = at.y;
    if (auto* rect = piece->GetComponent<hp::UiRect>()) {
        rect->anchoredPosition = at;
        rect->Apply();
    }
}

// Without a preference store the fallback is returned, so callers need no check of their own.
int Pref(const hp::Engine& engine, const std::string& key, int fallback = 0) {
    return engine.prefs ? engine.prefs->GetInt(key, fallback) : fallback;
}

// Wraps a member function as a button callback. It holds a Ref instead of a bare pointer, so a tap
// after the map is gone does nothing.
template <class F>
std::function<void()> Call(LevelSelectController* map, F f) {
    hp::Ref<LevelSelectController> self(map);
    return [self, f] {
        if (LevelSelectController* m = self.get()) (m->*f)();
    };
}

// One level button with its number and three stars.
hp::GameObject* LevelButton(hp::GameObject* group, LevelSelectController* map, int slot) {
    // The slot fixes only the place within a page. No level number is set here, so the number text
    // starts empty.
    hp::Button* button = UiKit::Button(group, "Level", "map/level_open",
                                         MapLayout::kButtons[static_cast<size_t>(slot)],
                                         MapLayout::kButtonSize, nullptr);
    hp::GameObject* obj = button->gameObject();
    auto* select = obj->AddComponent<SelectLevel>();
    select->map = map;
    select->MapName = UiKit::Text(obj, "Number", {0, 4}, 34, "", hp::Color::White());
    select->MapName->bold = true;
    select->MapName->outline = hp::Color::Rgba8(40, 30, 60, 220);
    hp::GameObject* stars = UiKit::Image(obj, "Stars", "map/stars_0", {0, -44}, {86, 32}, 5);
    // Not a ray target, so a tap on the stars reaches the button beneath them.
    stars->GetComponent<hp::UiRect>()->raycastTarget = false;
    select->StarContainer = stars->GetComponent<hp::SpriteRenderer>();
    hp::Ref<SelectLevel> ref(select);
    button->onClick = [ref] {
        if (SelectLevel* s = ref.get()) s->Select();
    };
    return obj;
}

// One booster pick of the dialog: the slot, the booster's picture, the
// stock badge at its upper left, the tick or the buy mark at its upper
// right. Picking raises the map's flag of the booster.
BoosterItem* PickButton(hp::GameObject* panel, const std::string& name, int booster, hp::Vec2 at,
                        LevelSelectController* map) {
    hp::Button* button = UiKit::Button(panel, name, "dialog/booster_slot", at, {104, 104}, nullptr);
    hp::GameObject* obj = button->gameObject();
    auto* pick = obj->AddComponent<BoosterItem>();
    pick->item = booster;
    // Copied now, so the shop has to be built before the dialog.
    pick->shop = map->shop;
    pick->slot = obj->GetComponent<hp::SpriteRenderer>();
    auto piece = [obj](const std::string& what, const std::string& picture, hp::Vec2 where,
                       float size) {
        hp::GameObject* p = UiKit::Image(obj, what, picture, where, {size, size}, 4);
        p->GetComponent<hp::UiRect>()->raycastTarget = false;
        return p;
    };
    pick->icon = piece("Icon", BoosterKinds::Of(booster).icon, {0, 0}, 68)
                     ->GetComponent<hp::SpriteRenderer>();
    pick->countObj = piece("Badge", "booster/count_badge", {-38, 38}, 34);
    pick->count = UiKit::Text(pick->countObj, "Count", {0, 1}, 20, "", hp::Color::White());
    pick->count->bold = true;
    pick->tick = piece("Tick", "ui/icon/tick", {38, 38}, 34);
    pick->addObj = piece("Plus", "ui/icon/plus", {38, 38}, 34);
    hp::Engine* engine = &panel->scene()->engine();
    // The pick is recorded in the shared MapState, not in the button. Anything other than SUPERAIM
    // sets the super swap flag, so a third kind of pick would need a case of its own here.
    pick->onPicked = [engine, booster](bool picked) {
        MapState& s = AppServices::Of(*engine).Shared<MapState>();
        (booster == SUPERAIM ? s.UseSuperAimBooster : s.UseSuperSwapBooster) = picked;
    };
    hp::Ref<BoosterItem> ref(pick);
    button->onClick = [ref] {
        if (BoosterItem* p = ref.get()) {
            UiKit::TapSound(p->engine());
            p->OnClickBooster();
        }
    };
    return pick;
}

// Fills in the map's dialog fields as it goes: the level text, the stars, the wallet text, both
// picks and the play button. The later methods reach the dialog's contents through these.
ShellPopup* PlayDialog(hp::Scene& scene, LevelSelectController* map) {
    ShellPopup* dialog = ShellPopup::Create(scene, "PlayDialog", "dialog/panel", {430, 560}, 210,
                                            kDialogMotion);
    hp::GameObject* panel = dialog->panel;
    UiKit::Image(panel, "Ribbon", "ui/ribbon", {0, 255}, {400, 100}, 2);
    map->LevelText = UiKit::Text(panel, "LevelText", {0, 262}, 40, "Level 1", hp::Color::White());
    map->LevelText->bold = true;
    map->LevelText->outline = hp::Color::Rgba8(40, 30, 30, 200);
    for (int i = 0; i < 3; ++i) {
        // Gives x of -110, 0 and 110, with the middle star 20 units higher than its neighbours.
        const hp::Vec2 at{-110.f + 110.f * i, i == 1 ? 150.f : 130.f};
        UiKit::Image(panel, "StarSlot" + std::to_string(i), "ui/star/big_empty", at, {96, 96}, 2);
        // The full star lies one layer above the empty slot at the same place, so showing a result
        // only means switching the full ones on or off.
        map->HighestStars[static_cast<size_t>(i)] =
            UiKit::Image(panel, "Star" + std::to_string(i), "ui/star/big_full", at, {96, 96}, 3);
    }
    map->PlayDialogRemailCoinText = AddWallet(panel, "Coins", 0, 45, 190, 58, 30, map->shop);
    hp::Ref<CartController> shop(map->shop);
    UiKit::Button(panel, "BtnDialogFreeCoins", "ui/icon/plus", {112, 45}, {40, 40}, [shop] {
        if (CartController* c = shop.get()) {
            UiKit::ReleaseSound(c->engine());
            c->OpenFreeCoinPopup();
        }
    });
    UiKit::Text(panel, "PicksTitle", {0, -20}, 22, "Boosters for this level");
    // The boosters a level may start with, side by side.
    static_assert(BoosterKinds::PickCount() == 2, "the play dialog has two pick slots");
    // Pointers to the map's own fields, so the loop fills Item1 and Item2 directly, in the order
    // of BoosterKinds::kAll.
    std::array<BoosterItem**, 2> picks = {&map->Item1, &map->Item2};
    size_t shown = 0;
    for (const BoosterKind& k : BoosterKinds::kAll)
        if (k.StartsLevel() && shown < picks.size()) {
            // The first pick lands at x = -70 and the second at 70.
            const float x = -70.f + 140.f * static_cast<float>(shown);
            *picks[shown++] = PickButton(panel, k.pickButton, k.type, {x, -90}, map);
        }
    map->PlayButton = UiKit::Button(panel, "BtnDialogPlay", "ui/button/green", {0, -205},
                                      {220, 80}, Call(map, &LevelSelectController::PlayGame),
                                      "Play");
    UiKit::Button(panel, "BtnDialogClose", "ui/button/close", {185, 250}, {64, 64},
                    Call(map, &LevelSelectController::ClosePlayDialog));
    return dialog;
}

}  // namespace

// ------------------------------------------------------------ building

void LevelSelectController::Build(hp::Scene& scene) {
    // Start looks both of these up through GetInstance, for the menu music and for hiding the
    // banner.
    scene.CreateObject("AudioClipManager")->AddComponent<AudioClipManager>();
    scene.CreateObject("CommonLib")->AddComponent<CommonLib>();
    hp::GameObject* canvas = UiKit::Canvas(scene, "MapCanvas", 100);
    auto* map = canvas->AddComponent<LevelSelectController>();
    // Under the pages, wherever a screen shows more than a page: the meadow.
    UiKit::Stretched(canvas, "Meadow", MapLayout::PagePicture(0), -1);

    // The scroll view and its content: page 0's origin sits 400 above the
    // content's bottom, so a scroll position of 0 shows it in the middle.
    hp::GameObject* view = scene.CreateObject("ScrollRect", canvas);
    auto* viewRect = view->AddComponent<hp::UiRect>();
    viewRect->stretchToParent = true;
    viewRect->stretchTopAt = MapLayout::kBarBottom;
    map->scrollRect = view->AddComponent<hp::ScrollView>();
    hp::GameObject* content = scene.CreateObject("Content", view);
    auto* contentRect = content->AddComponent<hp::UiRect>();
    contentRect->anchor = {0.5f, 0};
    contentRect->size = {480, MapLayout::kContentHeight};
    contentRect->anchoredPosition = {0, MapLayout::kContentHeight / 2};
    contentRect->raycastTarget = false;
    map->scrollRect->content = content;
    map->rt = scene.CreateObject("Pages", content);
    auto* pagesRect = map->rt->AddComponent<hp::UiRect>();
    pagesRect->anchor = {0.5f, 0};
    // Half a page up from the content's bottom. Positions on the pages, such as those from
    // ButtonPosition, are measured from this point.
    pagesRect->anchoredPosition = {0, MapLayout::kPageHeight / 2};
    pagesRect->size = {480, MapLayout::kPageHeight};
    pagesRect->raycastTarget = false;

    auto* loader = canvas->AddComponent<BranchPairSetup>();
    loader->rt = map->rt;
    map->mapLoader = loader;
    // Taller than a page by the bleed at both ends, so neighbouring pictures overlap instead of
    // leaving a seam.
    const hp::Vec2 pageSize{MapLayout::kPageWidth,
                            MapLayout::kPageHeight + 2 * MapLayout::kPageBleed};
    // Under page 0 the foot of the last picture: every page meets every other.
    UiKit::Image(map->rt, "PageFoot", MapLayout::PagePicture(MapLayout::kPages - 1),
                   {0, MapLayout::PageY(-1)}, pageSize, 0)
        ->GetComponent<hp::UiRect>()
        ->raycastTarget = false;
    // A page and its group are pushed in the same pass, which keeps MapList and GroupList matched
    // by index. The group has the plain page height without the bleed, and neither takes rays, so
    // drags and taps pass through to what lies beneath.
    for (int i = 0; i < BranchPairSetup::NUMBER_OF_MAP_FILE; ++i) {
        hp::GameObject* page = UiKit::Image(map->rt, "Page" + std::to_string(i),
                                              MapLayout::PagePicture(i), {}, pageSize, 0);
        page->GetComponent<hp::UiRect>()->raycastTarget = false;
        loader->MapList.push_back(page);
        hp::GameObject* group = scene.CreateObject("Group" + std::to_string(i), map->rt);
        auto* groupRect = group->AddComponent<hp::UiRect>();
        groupRect->size = {480, MapLayout::kPageHeight};
        groupRect->raycastTarget = false;
        for (int j = 0; j < BranchPairSetup::NUMBER_OF_LEVEL_IN_MAP; ++j) LevelButton(group, map, j);
        loader->GroupList.push_back(group);
    }
    map->Shine = UiKit::Image(map->rt, "Shine", "map/shine", {}, {150, 150}, 1);
    map->Shine->GetComponent<hp::UiRect>()->raycastTarget = false;
    map->SquirrelIcon =
        UiKit::Image(map->rt, "Marker", "map/marker", {}, MapLayout::kMarkerSize, 8);
    map->SquirrelIcon->GetComponent<hp::UiRect>()->raycastTarget = false;

    // Above the pages: the way home and the stars earned, on a bar of their
    // own that the pages scroll under; above it, up past the top of the
    // tallest screen, the sky of the HUD.
    hp::GameObject* bar = UiKit::Canvas(scene, "MapBar", 150);
    // Centred 400 above the bar and 800 high, so its lower edge falls on the bar's middle line,
    // behind the strip.
    hp::GameObject* sky = UiKit::Image(bar, "MapBarSky", "popup/backdrop",
                                         {0, MapLayout::kBarY + 400}, {480 * 3, 800}, 0);
    sky->GetComponent<hp::SpriteRenderer>()->color = hp::Color::Rgba8(37, 31, 94);
    UiKit::Image(bar, "MapBarStrip", "shell/hud_bar", {0, MapLayout::kBarY},
                   {480, MapLayout::kBarHeight}, 0);
    UiKit::Button(bar, "BtnHome", "ui/button/home", {-180, 340}, {84, 84},
                    Call(map, &LevelSelectController::BackToHomeScene));
    UiKit::Image(bar, "StarPlate", "map/star_counter", {140, 345}, {170, 58}, 1);
    map->StarCounterDisplay = UiKit::Text(bar, "StarCount", {158, 345}, 28, "0", hp::Color::White());
    map->StarCounterDisplay->bold = true;
    map->StarCounterDisplay->outline = hp::Color::Rgba8(40, 30, 60, 220);

    // Must come before PlayDialog, which hands map->shop to the wallet, the free coins button and
    // the booster picks.
    map->shop = BuildShop(scene, map);
    hp::Ref<CartController> shop(map->shop);
    UiKit::Button(bar, "BtnMapShop", "ui/button/shop", {-90, 342}, {80, 80}, [shop] {
        if (CartController* c = shop.get()) {
            UiKit::ReleaseSound(c->engine());
            c->OpenStorePopup();
        }
    });
    map->ConfirmPlayMenu = PlayDialog(scene, map);
    hp::GameObject* fade = UiKit::Canvas(scene, "FadeIn", 300);
    map->FadeInScene = UiKit::Stretched(fade, "Black", "popup/backdrop", 0);
    // Starts fully clear and takes no rays, so the overlay on top of everything blocks neither
    // sight nor touch. FadeIn turns it black when the map is ready.
    map->FadeInScene->GetComponent<hp::SpriteRenderer>()->color = {0, 0, 0, 0};
    map->FadeInScene->GetComponent<hp::UiRect>()->raycastTarget = false;
}

// ------------------------------------------------------------ shared state

MapState& LevelSelectController::state() const {
    // The state belongs to AppServices rather than to this component, so values such as LastVisit
    // and NewUnlockedLevel can be set before a map scene starts.
    return AppServices::Of(engine()).Shared<MapState>();
}

// Only queues the dialog; Update opens it once the fade and the marker's walk are over. A level
// beyond MAXLEVEL is brought down to it first, so the stars are read for the level that will
// really be offered.
void LevelSelectController::ShowPlayDialog(hp::Engine& engine, int level) {
    UiKit::PopupSound(engine);
    MapState& map = AppServices::Of(engine).Shared<MapState>();
    map.QueuedLevel = std::min(level, BranchPairSetup::MAXLEVEL);
    map.QueuedStar = Pref(engine, ProgressKeys::LevelStar(map.QueuedLevel));
    map.needShowPlayDialog = true;
}

// Holds Update back until the next LoadMap sets the flag again.
void LevelSelectController::ResetAllValue(hp::Engine& engine) {
    AppServices::Of(engine).Shared<MapState>().FinishedSetup = false;
}

// ------------------------------------------------------------ opening

void LevelSelectController::Start() {
    // The order matters: SetLastPos may choose CurrentID, which the lines after it read, and the
    // view must be focused before LoadMap works out the page from the scroll position.
    hp::Engine& e = engine();
    if (CommonLib* ads = CommonLib::GetInstance(e)) ads->HideBanner();
    if (AudioClipManager* audio = AudioClipManager::GetInstance(e)) audio->PlayTrack(audio->menuMusic);
    MapState& s = state();
    s.UseSuperAimBooster = s.UseSuperSwapBooster = false;
    FinishedPositioning = false;
    if (scrollRect) {
        hp::Ref<LevelSelectController> self(this);
        scrollRect->onValueChanged = [self](float) {
            if (LevelSelectController* m = self.get()) m->OnValueChage();
        };
    }
    ShowTotalStars();
    SetLastPos();
    // A newly unlocked level takes the other path, which leaves out the current look because
    // MoveSquirrelIcon hands it over after the walk.
    if (s.NewUnlockedLevel != -1) {
        SetPositionCam();
        return;
    }
    // The level visited last wins over the highest unlocked one; -1 means there has been no visit.
    const int level = s.LastVisit != -1 ? s.LastVisit : s.CurrentID;
    if (SelectLevel* b = mapLoader ? mapLoader->ButtonOf(level) : nullptr) b->ShowCurrent(true);
    PlaceMarker(level);
    s.CurrentID = level;
    focusViewToCurrentObject(level);
    FinishedPositioning = true;
    LoadMap(true);
}

// Works out the highest unlocked level and, after an unlock, the two ends of the marker's walk.
// The search is capped by the number of levels loaded once the shelf has been checked, and by
// MAXLEVEL in any case.
void LevelSelectController::SetLastPos() {
    MapState& s = state();
    const hp::Engine& e = engine();
    const LevelShelf& shelf = AppServices::Of(engine()).Shared<LevelShelf>();
    const int last = shelf.checked ? std::max(1, shelf.levelsLoaded) : BranchPairSetup::MAXLEVEL;
    int highest = 1;
    // Level 1 counts as unlocked whatever is stored. A gap does not end the search: with 2, 3 and
    // 5 unlocked the result is 5.
    for (int i = 1; i <= std::min(last, BranchPairSetup::MAXLEVEL); ++i)
        if (i == 1 || Pref(e, ProgressKeys::LevelUnlocked(i)) == 1) highest = i;
    // An unlock of level 5 gives a walk from 4 to 5. Level 1 has no level before it and so gives
    // no walk.
    if (s.NewUnlockedLevel != -1 && s.NewUnlockedLevel - 1 >= 1 &&
        s.NewUnlockedLevel <= BranchPairSetup::MAXLEVEL) {
        s.LastButtonID = s.NewUnlockedLevel - 1;
        s.newButtonID = s.NewUnlockedLevel;
    }
    if (mapLoader) mapLoader->GetButton(highest, true, true);
    if (s.LastVisit == -1) s.CurrentID = highest;
}

// Opens the map after an unlock, at the level played before rather than the new one, so that the
// walk can be seen.
void LevelSelectController::SetPositionCam() {
    const int level = state().LastVisit != -1 ? state().LastVisit : state().CurrentID;
    if (mapLoader) mapLoader->GetButton(level, true, false);
    focusViewToCurrentObject(level);
    PlaceMarker(level);
    LoadMap(true);
    FinishedPositioning = true;
}

// Adds the button's place within its page to the page's height on the map. Levels below 1, such as
// the -1 of no visit, are treated as level 1.
hp::Vec2 LevelSelectController::ButtonPosition(int level) const {
    if (level < 1) level = 1;
    const hp::Vec2 slot = MapLayout::kButtons[static_cast<size_t>(MapLayout::SlotOf(level))];
    return {slot.x, slot.y + MapLayout::PageY(MapLayout::PageOf(level))};
}

// The content moves down to show what lies higher, hence the minus sign: a button at y = 1000 asks
// for -1000. The position is read back because SetContentY may have clamped it, and LoadMap
// compares against the real one.
void LevelSelectController::focusViewToCurrentObject(int level) {
    SetContentY(-ButtonPosition(level).y);
    firstPositionY = ContentY();
}

// Takes away the half height the content is anchored with, so 0 means the bottom of the map and
// higher pages give negative values.
float LevelSelectController::ContentY() const {
    const auto* rect = scrollRect && scrollRect->content
                           ? scrollRect->content->GetComponent<hp::UiRect>()
                           : nullptr;
    return rect ? rect->anchoredPosition.y - MapLayout::kContentHeight / 2 : 0;
}

// The inverse of ContentY, limited to the range from view height minus content height up to 0.
// With a view of 800 and a content of, say, 8000, that is -7200 to 0. The view must not be taller
// than the content, or the clamp's bounds would cross. Callers run LoadMap themselves afterwards.
void LevelSelectController::SetContentY(float y) {
    auto* rect = scrollRect && scrollRect->content ? scrollRect->content->GetComponent<hp::UiRect>()
                                                   : nullptr;
    if (!rect) return;
    auto* view = scrollRect->gameObject()->GetComponent<hp::UiRect>();
    const float viewH = view ? view->rectSize().y : MapLayout::kPageHeight;
    // The view never shows past the content's top or bottom.
    y = std::clamp(y, viewH - MapLayout::kContentHeight, 0.f);
    rect->anchoredPosition.y = y + MapLayout::kContentHeight / 2;
    rect->Apply();
}

// Moves the marker and the highlight together, each with its own offset from the button. IconPos
// keeps its old value when the loader has no button for the level.
void LevelSelectController::PlaceMarker(int level) {
    const hp::Vec2 at = ButtonPosition(level);
    PlaceOnPages(SquirrelIcon, at + MapLayout::MarkerOffset(level));
    PlaceOnPages(Shine, at + MapLayout::kShineOffset);
    if (mapLoader)
        if (hp::GameObject* b = mapLoader->GetButton(level, false, false)) IconPos = b;
}

// Moves only the highlight to a button and leaves the marker where it is.
void LevelSelectController::PlaceShine(const SelectLevel* button) {
    if (!Shine || !button) return;
    PlaceOnPages(Shine, ButtonPosition(button->ID) + MapLayout::kShineOffset);
    Shine->SetActive(true);
}

void LevelSelectController::LoadMap(bool needCheckFadein) {
    const float y = ContentY();
    // A smaller y than last time means the view went up the map. Right after a focus both values
    // are equal, so the first load counts as not scrolling up.
    const bool isScrollUp = y < firstPositionY;
    firstPositionY = y;
    // Rounds up, with pages 800 high: y = 0 gives 0, y = -800 gives 1 and y = -1000 gives 2.
    const int curMap = static_cast<int>(std::ceil(std::fabs(y) / MapLayout::kPageHeight));
    if (mapLoader) {
        // The opening load also asks for the fade; loads caused by scrolling must not, or the
        // screen would turn black at each movement.
        if (needCheckFadein) {
            mapLoader->StarFirstLoad(curMap);
            state().needPlayFadeIn = true;
        } else {
            mapLoader->LoadOnValueChanged(curMap, isScrollUp);
        }
        mapLoader->StartSetupMap(curMap, isScrollUp);
    }
    state().FinishedSetup = true;
}

void LevelSelectController::OnValueChage() {
    LoadMap(false);
}

// Stored values are held to 0 to 3 per level, so an odd entry cannot distort the total.
void LevelSelectController::ShowTotalStars() {
    if (!StarCounterDisplay) return;
    const hp::Engine& e = engine();
    int total = 0;
    for (int i = 1; i <= BranchPairSetup::MAXLEVEL; ++i)
        total += std::clamp(Pref(e, ProgressKeys::LevelStar(i)), 0, 3);
    StarCounterDisplay->text = std::to_string(total);
}

// ------------------------------------------------------------ frame step

void LevelSelectController::Update() {
    MapState& s = state();
    if (!s.FinishedSetup) return;
    // The flag is cleared before the sequence starts, so one request gives one fade. The marker's
    // flag below works the same way.
    if (s.needPlayFadeIn) {
        s.needPlayFadeIn = false;
        StartSequence(FadeIn());
    }
    // Keys, the marker's walk and the dialog all wait until the black has gone.
    if (!FinishFadeIn) return;
    if (s.needUpdateMoveSquirrelIcon) {
        s.needUpdateMoveSquirrelIcon = false;
        StartSequence(MoveSquirrelIcon());
    }
    if (engine().input.backPressed) UpdateBackClick();
    ScrollByKeys();
    if (s.needShowPlayDialog && FinishedMoveSquirrelIcon) ShowQueuedDialog();
}

// One step forward takes 160 from the scroll position, from -320 to -480 for example, which shows
// higher levels. Any glide is stopped first so it does not carry on from the old place. A locked
// view ignores the keys.
void LevelSelectController::ScrollByKeys() {
    const float steps = engine().input.scroll;
    if (steps == 0 || !scrollRect || scrollRect->locked) return;
    scrollRect->StopMovement();
    SetContentY(ContentY() - steps * kScrollStep);
    LoadMap(false);
}

hp::Task LevelSelectController::FadeIn() {
    FinishFadeIn = false;
    if (auto* black = FadeInScene ? FadeInScene->GetComponent<hp::SpriteRenderer>() : nullptr) {
        black->color.a = 1;
        engine().tweens.Fade(black, 0, kFadeInTime);
    }
    // Waits exactly as long as the tween runs. Without the black picture the wait still happens
    // and FinishFadeIn is still set.
    co_await hp::WaitSeconds{kFadeInTime};
    FinishFadeIn = true;
}

// Walks the marker from the level just finished to the one just opened. Scrolling is locked and
// the highlight hidden meanwhile, and FinishedMoveSquirrelIcon stays false so that a queued dialog
// waits for the arrival.
hp::Task LevelSelectController::MoveSquirrelIcon() {
    MapState& s = state();
    LockScroll(true);
    PlaceMarker(s.LastButtonID);
    FinishedMoveSquirrelIcon = false;
    if (Shine) Shine->SetActive(false);
    const hp::Vec2 to = ButtonPosition(s.newButtonID);
    if (SquirrelIcon) {
        const hp::Vec2 end = to + MapLayout::MarkerOffset(s.newButtonID);
        engine().tweens.MoveLocal(SquirrelIcon, {end.x, end.y, SquirrelIcon->transform.localPosition.z},
                                  kMarkerWalkTime);
    }
    // 0.7 s in all: the walk of 0.5 s and a short rest at the new level.
    co_await hp::WaitSeconds{kMarkerWalkTime + 0.2f};
    // The current look moves with the marker: the level just opened is now
    // the one to play, here and the next time the map opens.
    if (SelectLevel* old = ButtonOf(s.LastButtonID)) old->ShowCurrent(false);
    if (SelectLevel* now = ButtonOf(s.newButtonID)) now->ShowCurrent(true);
    s.CurrentID = s.newButtonID;
    // Follows the marker only if the last visit was the level it left. After a walk from 4 to 5 a
    // LastVisit of 4 becomes 5, while 2 stays 2.
    if (s.LastVisit == s.LastButtonID) s.LastVisit = s.newButtonID;
    // The tween changed only the local position. Placing the marker again brings its rect into
    // line and moves the highlight and IconPos to the new level.
    PlaceMarker(s.newButtonID);
    if (Shine) Shine->SetActive(true);
    FinishedMoveSquirrelIcon = true;
    LockScroll(false);
}

// The old level's look has to be cleared before LastVisit is overwritten, because LastVisit is
// what finds that button.
void LevelSelectController::ShowQueuedDialog() {
    MapState& s = state();
    s.needShowPlayDialog = false;
    if (mapLoader) {
        if (SelectLevel* old = mapLoader->ButtonOf(s.LastVisit)) old->ShowCurrent(false);
        if (SelectLevel* now = mapLoader->ButtonOf(s.QueuedLevel)) now->ShowCurrent(true);
    }
    s.LastVisit = s.CurrentID = s.QueuedLevel;
    PlaceMarker(s.QueuedLevel);
    if (LevelText) LevelText->text = "Level " + std::to_string(s.QueuedLevel);
    SetRemainCoin();
    ShowBoosterItem();
    for (int i = 0; i < 3; ++i)
        if (hp::GameObject* star = HighestStars[static_cast<size_t>(i)])
            star->SetActive(i < s.QueuedStar);
    // PlayGame switches the button off, so it is made usable again for this showing.
    if (PlayButton) PlayButton->interactable = true;
    LockScroll(true);
    if (ConfirmPlayMenu) ConfirmPlayMenu->Open();
}

// ------------------------------------------------------------ actions

void LevelSelectController::PlayGame() {
    hp::Engine& e = engine();
    UiKit::ReleaseSound(e);
    // Keeps a second tap from starting the load twice.
    if (PlayButton) PlayButton->interactable = false;
    MapState& s = state();
    AppServices& app = AppServices::Of(e);
    app.globalData.gameMode = GlobalData::GameMode::PUZZLE_MODE;
    app.globalData.SetCurrentLevel(s.QueuedLevel);
    // The dialog is not closed on this path, so the picks are not handed back and the booster
    // flags stay raised.
    s.LastVisit = s.CurrentID = s.QueuedLevel;
    LoadingSceneController::AsyncLoadScene(e, "GameScene", true);
}

// The unlocking and the return of the picks run in the popup's close callback, not at the tap, so
// the map stays locked until then.
void LevelSelectController::ClosePlayDialog() {
    UiKit::ReleaseSound(engine());
    if (!ConfirmPlayMenu) return;
    hp::Ref<LevelSelectController> self(this);
    ConfirmPlayMenu->Close([self] {
        if (LevelSelectController* m = self.get()) {
            m->LockScroll(false);
            // Not played: a pick goes back to the stock it was taken from.
            for (BoosterItem* pick : {m->Item1, m->Item2})
                if (pick) pick->UnselectBooster();
            m->state().UseSuperAimBooster = m->state().UseSuperSwapBooster = false;
        }
    });
}

void LevelSelectController::BackToHomeScene() {
    hp::Engine& e = engine();
    UiKit::TapSound(e);
    // Captures the engine and not this component, so the scene change does not depend on the map
    // still being there.
    e.tweens.DelayedCall(0.3f, [&e] { e.scenes.LoadSceneAsync("HomeScene"); });
}

// One press undoes one layer: the shop if it had something to close, then the play dialog, and
// only then the map itself.
void LevelSelectController::UpdateBackClick() {
    if (shop && shop->CloseOnBack()) return;
    if (ConfirmPlayMenu && ConfirmPlayMenu->IsOpen())
        ClosePlayDialog();
    else
        engine().scenes.LoadSceneAsync("HomeScene");
}

void LevelSelectController::SetRemainCoin() {
    if (PlayDialogRemailCoinText)
        PlayDialogRemailCoinText->text = std::to_string(Pref(engine(), "coin"));
}

// Sets both picks up afresh from their booster kind, on opening the dialog and on sliding it back
// in.
void LevelSelectController::ShowBoosterItem() {
    for (BoosterItem* pick : {Item1, Item2}) {
        if (!pick) continue;
        const BoosterKind& info = BoosterKinds::Of(pick->item);
        pick->SetInfo(pick->item);
        pick->SetIcon(info.icon);
        pick->SetDesc(info.desc);
    }
}

// A dialog that is already on its way out does not count as open.
bool LevelSelectController::IsPlayDialogOpen() const {
    return ConfirmPlayMenu && ConfirmPlayMenu->IsOpen() && !ConfirmPlayMenu->closing();
}

// Unlike ClosePlayDialog it passes no callback, so the picks are kept and the map stays locked for
// SlidePlayDialogIn.
void LevelSelectController::SlidePlayDialogOut() {
    if (ConfirmPlayMenu) ConfirmPlayMenu->Close();
}

void LevelSelectController::SlidePlayDialogIn() {
    ShowBoosterItem();
    if (ConfirmPlayMenu) ConfirmPlayMenu->Open();
}

// Asks for the dialog of the last visited level through the same queue, so Update opens it in its
// turn.
void LevelSelectController::QueuePlayDialog() {
    ShowPlayDialog(engine(), state().LastVisit);
}

void LevelSelectController::SetActiveObject(bool status) {
    if (SquirrelIcon) SquirrelIcon->SetActive(status);
    if (Shine) Shine->SetActive(status);
}

SelectLevel* LevelSelectController::ButtonOf(int level) {
    return mapLoader ? mapLoader->ButtonOf(level) : nullptr;
}

// Locking also stops a glide in progress, which would otherwise carry the pages on under the
// dialog or the walking marker.
void LevelSelectController::LockScroll(bool locked) {
    if (!scrollRect) return;
    scrollRect->locked = locked;
    if (locked) scrollRect->StopMovement();
}

// Points the copy's fields at the copied objects. A new pointer member that refers into the scene
// has to be added here, or the copy would go on using the original's object.
void LevelSelectController::OnCloned(const hp::CloneMap& m) {
    scrollRect = m.Remap(scrollRect);
    rt = m.Remap(rt);
    FadeInScene = m.Remap(FadeInScene);
    ConfirmPlayMenu = m.Remap(ConfirmPlayMenu);
    LevelText = m.Remap(LevelText);
    PlayDialogRemailCoinText = m.Remap(PlayDialogRemailCoinText);
    for (auto*& s : HighestStars) s = m.Remap(s);
    SquirrelIcon = m.Remap(SquirrelIcon);
    Shine = m.Remap(Shine);
    IconPos = m.Remap(IconPos);
    StarCounterDisplay = m.Remap(StarCounterDisplay);
    mapLoader = m.Remap(mapLoader);
    PlayButton = m.Remap(PlayButton);
    shop = m.Remap(shop);
    Item1 = m.Remap(Item1);
    Item2 = m.Remap(Item2);
}
