// The game screen built from its layout: camera, level list, templates and
// pools, the board, the shooter and its areas, the aim guide, the lanterns,
// the booster bar and the shop, the HUD with the wallet, the banner and the
// mother dragon, all wired to the controller.
#include "shell/GameScene.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/BubbleBoard.hpp"
#include "boosters/BoosterManager.hpp"
#include "boosters/CartController.hpp"
#include "boosters/CoinManager.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/Effect.hpp"
#include "bubble/PoolingManager.hpp"
#include "bubble/SpriteManager.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/GameSceneLayout.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/GameplayScaler.hpp"
#include "gameplay/WorldTap.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapDataList.hpp"
#include "leveldata/ReadLevelList.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Sprite.hpp"
#include "platform/WorldClip.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"
#include "services/CommonLib.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/LevelFeedback.hpp"
#include "shell/ShellArt.hpp"
#include "shell/ShellState.hpp"
#include "shell/ShopBuilder.hpp"
#include "shell/TutorialPanel.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

using hp::GameObject;
using hp::Vec2;
using hp::Vec3;

// Returns the renderer so that callers can go on to set what differs, such as a flip, a tint or a
// partial fill. A higher `order` is drawn in front.
hp::SpriteRenderer* AddSprite(GameObject* obj, const std::string& picture, Vec2 size,
                              int order = 0) {
    auto* s = obj->AddComponent<hp::SpriteRenderer>();
    s->sprite = picture;
    s->size = size;
    s->sortingOrder = order;
    return s;
}

// `local` is relative to the parent, so the picture moves, scales and hides together with it.
// Callers that need the renderer fetch it from the returned object.
GameObject* SpriteObject(hp::Scene& scene, const char* name, GameObject* parent, Vec3 local,
                         const std::string& picture, Vec2 size, int order = 0) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->transform.localPosition = local;
    AddSprite(obj, picture, size, order);
    return obj;
}

hp::TextRenderer* TextObject(hp::Scene& scene, const char* name, GameObject* parent, Vec3 local,
                             float size, const std::string& text = {}) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->transform.localPosition = local;
    auto* t = obj->AddComponent<hp::TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->outline = hp::Color::Rgba8(29, 35, 48);
    return t;
}

// Makes a parentless object at a world position; the shooter's places, the dragon, the bar and the
// banner all start from one.
GameObject* Point(hp::Scene& scene, const char* name, Vec3 world) {
    GameObject* obj = scene.CreateObject(name);
    obj->transform.setPosition(world);
    return obj;
}

// The box is centred on `center`, with `size` as its full width and height. It goes on layer 0,
// whereas the booster buttons put their colliders on kWorldTapLayer.
hp::Collider2D* Area(hp::Scene& scene, const char* name, Vec2 center, Vec2 size) {
    GameObject* obj = Point(scene, name, {center.x, center.y, 0});
    auto* box = obj->AddComponent<hp::BoxCollider2D>();
    box->size = size;
    box->layer = 0;
    return box;
}

// ----------------------------------------------------------- the dragon

// A keyframed part animation of the dragon: every track names a part.
hp::CharacterAnimation DragonAnimation(std::string name, float length,
                                       std::vector<hp::CharacterAnimation::PartTrack> parts) {
    hp::CharacterAnimation a;
    a.name = std::move(name);
    a.length = length;
    // Each part's clip gets the length of the whole animation, so the parts run for the same time
    // and stay in step, however few keys a track has.
    for (auto& p : parts) p.clip.length = length;
    a.parts = std::move(parts);
    return a;
}

// The key lists come in the order offset, rotation, scale, and an empty list leaves that channel
// without keys. A track that only turns, like the idle tail, therefore passes an empty offset list
// first.
hp::CharacterAnimation::PartTrack Track(const char* part,
                                        std::vector<hp::AnimationClip::VecKey> offset,
                                        std::vector<hp::AnimationClip::FloatKey> rotation = {},
                                        std::vector<hp::AnimationClip::VecKey> scale = {}) {
    hp::CharacterAnimation::PartTrack t;
    t.part = part;
    t.clip.offset = std::move(offset);
    t.clip.rotation = std::move(rotation);
    t.clip.scale = std::move(scale);
    return t;
}

// The object names given here (tail, wingL, head and so on) are the names the tracks below use to
// address the parts, so a rename has to be made in both places. Orders run from -4 for tail and
// wings to -1 for the arms, all under the default 0.
hp::SkeletonAnimation* BuildDragon(hp::Scene& scene, const GameSceneLayout& L) {
    GameObject* dragon = Point(scene, "MotherDragon", L.dragonPosition);
    // Parts, back to front, all behind the bubbles and the shots-left text.
    SpriteObject(scene, "tail", dragon, {0.72f, -0.3f, 0.3f}, "shell/dragon_tail", {0.8f, 0.8f},
                 -4);
    SpriteObject(scene, "wingL", dragon, {-0.6f, 0.35f, 0.2f}, "shell/dragon_wing", {0.7f, 0.7f},
                 -4);
    GameObject* wingR = SpriteObject(scene, "wingR", dragon, {0.6f, 0.35f, 0.2f},
                                     "shell/dragon_wing", {0.7f, 0.7f}, -4);
    // Both wings use the same picture, mirrored for the right side. The right side's keys are
    // mirrored too: where wingL turns by 5 degrees, wingR turns by -5.
    wingR->GetComponent<hp::SpriteRenderer>()->flipX = true;
    SpriteObject(scene, "body", dragon, {0, -0.1f, 0.1f}, "shell/dragon_body", {1.25f, 1.1f}, -3);
    SpriteObject(scene, "head", dragon, {0, 0.55f, 0}, "shell/dragon_head", {0.95f, 0.85f}, -2);
    SpriteObject(scene, "armL", dragon, {-0.42f, 0.25f, -0.1f}, "shell/dragon_arm", {0.5f, 0.5f},
                 -1);
    GameObject* armR = SpriteObject(scene, "armR", dragon, {0.42f, 0.25f, -0.1f},
                                    "shell/dragon_arm", {0.5f, 0.5f}, -1);
    // Mirrored like the wing; in the throw armL swings by -50 degrees and armR by 50, so that both
    // go up.
    armR->GetComponent<hp::SpriteRenderer>()->flipX = true;

    auto* anim = dragon->AddComponent<hp::SkeletonAnimation>();
    // Idle: breathing and a slow wag, posed 30 times a second (what the
    // window shows while the player thinks costs half as much).
    hp::CharacterAnimation idle = DragonAnimation(
        Const::Momy_State_DungYen, 1.6f,
        {Track("head", {{0, {}}, {0.8f, {0, 0.04f, 0}}, {1.6f, {}}}),
         Track("body", {}, {}, {{0, {1, 1, 1}}, {0.8f, {1.03f, 0.98f, 1}}, {1.6f, {1, 1, 1}}}),
         Track("tail", {}, {{0, -6}, {0.8f, 6}, {1.6f, -6}}),
         Track("wingL", {}, {{0, 0}, {0.8f, 5}, {1.6f, 0}}),
         Track("wingR", {}, {{0, 0}, {0.8f, -5}, {1.6f, 0}})});
    idle.sampleRate = 30;
    anim->AddAnimation(std::move(idle));
    // Throw: both arms swing up, the head follows.
    anim->AddAnimation(
        DragonAnimation(Const::Momy_State_NemBong, 0.5f,
                        {Track("armL", {{0, {}}, {0.12f, {0.1f, 0.2f, 0}}, {0.5f, {}}},
                               {{0, 0}, {0.12f, -50}, {0.5f, 0}}),
                         Track("armR", {{0, {}}, {0.12f, {-0.1f, 0.2f, 0}}, {0.5f, {}}},
                               {{0, 0}, {0.12f, 50}, {0.5f, 0}}),
                         Track("head", {{0, {}}, {0.12f, {0, 0.1f, 0}}, {0.5f, {}}})}));
    // Happy: a hop with flapping wings.
    anim->AddAnimation(
        DragonAnimation(Const::Momy_State_Vui, 0.8f,
                        {Track("body", {{0, {}}, {0.4f, {0, 0.18f, 0}}, {0.8f, {}}}),
                         Track("head", {{0, {}}, {0.4f, {0, 0.24f, 0}}, {0.8f, {}}}),
                         Track("wingL", {{0, {}}, {0.4f, {0, 0.18f, 0}}, {0.8f, {}}},
                               {{0, 0}, {0.2f, 25}, {0.4f, 0}, {0.6f, 25}, {0.8f, 0}}),
                         Track("wingR", {{0, {}}, {0.4f, {0, 0.18f, 0}}, {0.8f, {}}},
                               {{0, 0}, {0.2f, -25}, {0.4f, 0}, {0.6f, -25}, {0.8f, 0}})}));
    // Sad: the head droops, the wings fold.
    anim->AddAnimation(
        DragonAnimation(Const::Momy_State_Buon, 1.2f,
                        {Track("head", {{0, {}}, {0.6f, {0, -0.12f, 0}}, {1.2f, {0, -0.12f, 0}}},
                               {{0, 0}, {0.6f, -8}, {1.2f, -8}}),
                         Track("wingL", {}, {{0, 0}, {0.6f, -15}, {1.2f, -15}}),
                         Track("wingR", {}, {{0, 0}, {0.6f, 15}, {1.2f, 15}})}));
    // Looking up: the head tips back.
    anim->AddAnimation(
        DragonAnimation(Const::Momy_State_NguocMatLen, 0.6f,
                        {Track("head", {{0, {}}, {0.3f, {0, 0.08f, 0}}, {0.6f, {0, 0.08f, 0}}},
                               {{0, 0}, {0.3f, 10}, {0.6f, 10}})}));
    // Only idle is started here, looping on track 0; the other animations are just added under
    // their names. Each idle track ends on the value it began with (the tail goes -6, 6, -6), so
    // the loop has no jump. The sad and looking-up tracks end away from rest instead, which leaves
    // the head in its last pose.
    anim->SetAnimation(0, Const::Momy_State_DungYen, true);
    return anim;
}

// ---------------------------------------------------------- the lanterns

Bottle* BuildLantern(hp::Scene& scene, GameObject* parent, const char* name, Bottle::Type type,
                     int specialID, Vec3 at, const GameSceneLayout& L) {
    // The layers stack by order: shine 5, fill 6, frame 7, light 8, with z falling from 0.1 to
    // -0.2 in the same sequence. The glass content thus shows through behind its frame, and the
    // light lies over both.
    GameObject* obj = scene.CreateObject(name, parent);
    obj->transform.setPosition(at);
    auto* bottle = obj->AddComponent<Bottle>();
    bottle->type = type;
    bottle->specialID = specialID;
    bottle->shine = SpriteObject(scene, "shine", obj, {0, 0, 0.1f}, "shell/lantern_shine",
                                 L.lanternSize * 1.6f, 5);
    bottle->itemOn =
        AddSprite(scene.CreateObject("itemOn", obj), LanternFillPicture(type), L.lanternSize, 6);
    // The fill picture is revealed vertically in proportion to `fillAmount`; at 0 none of it
    // shows, so the lantern begins empty.
    bottle->itemOn->fillMethod = hp::FillMethod::Vertical;
    bottle->itemOn->fillAmount = 0;
    SpriteObject(scene, "frame", obj, {0, 0, -0.1f}, LanternFramePicture(type), L.lanternSize, 7);
    bottle->light = SpriteObject(scene, "light", obj, {0, 0, -0.2f}, "shell/lantern_light",
                                 L.lanternSize * 0.9f, 8);
    // Both glows start hidden, independently of the lantern itself, so activating the lantern does
    // not light them.
    bottle->shine->SetActive(false);
    bottle->light->SetActive(false);
    // The drained lantern shakes.
    bottle->anim = obj->AddComponent<hp::Animator>();
    hp::AnimationClip deactive;
    deactive.name = "Deactive";
    deactive.length = 0.4f;
    // The swings go 0.06 right, 0.06 left, then 0.04 right, so the shake dies down, and the last
    // key returns to zero so that the lantern ends where it stood. The clip is only added here,
    // not played.
    deactive.offset = {
        {0, {}}, {0.1f, {0.06f, 0, 0}}, {0.2f, {-0.06f, 0, 0}}, {0.3f, {0.04f, 0, 0}}, {0.4f, {}}};
    bottle->anim->AddClip(std::move(deactive));
    obj->SetActive(false);  // shown by the level when it uses the lantern
    return bottle;
}

// Pairs each colour with the special ball its lantern stands for: red with fire, blue with water,
// green with leaf and yellow with sun. The four lanterns are children of the controller's object
// but are placed in world coordinates, so the layout's positions hold wherever that holder is.
BottleController* BuildLanterns(hp::Scene& scene, const GameSceneLayout& L) {
    auto* bottles = scene.CreateObject("Lanterns")->AddComponent<BottleController>();
    GameObject* holder = bottles->gameObject();
    bottles->bottleRed =
        BuildLantern(scene, holder, "LanternRed", Bottle::Red, Const::FireBall, L.lanternRed, L);
    bottles->bottleBlue = BuildLantern(scene, holder, "LanternBlue", Bottle::Blue, Const::WaterBall,
                                       L.lanternBlue, L);
    bottles->bottleGreen = BuildLantern(scene, holder, "LanternGreen", Bottle::Green,
                                        Const::LeafBall, L.lanternGreen, L);
    bottles->bottleYellow = BuildLantern(scene, holder, "LanternYellow", Bottle::Yellow,
                                         Const::SunBall, L.lanternYellow, L);
    return bottles;
}

// ------------------------------------------------------------ the booster bar

// One bar button, named for its booster: the button with the booster's
// picture, the stock badge and the buy mark at its upper right, and the
// collider that takes its taps.
BoosterManager::BarButton BuildBarButton(hp::Scene& scene, GameObject* bar, const BoosterKind& s,
                                         const GameSceneLayout& L) {
    const float size = L.boosterButtonSize;
    GameObject* obj = scene.CreateObject(s.buttonName, bar);
    BoosterManager::BarButton b;
    b.obj = obj;
    b.look = AddSprite(obj, "booster/button", {size, size}, 10);
    SpriteObject(scene, "Icon", obj, {0, 0, -0.05f}, s.icon, {size * 0.8f, size * 0.8f}, 11);
    const Vec3 corner{size * 0.36f, size * 0.36f, -0.1f};
    const Vec2 mark{size * 0.46f, size * 0.46f};
    b.badge = SpriteObject(scene, "Badge", obj, corner, "booster/count_badge", mark, 12);
    b.count = TextObject(scene, "Count", b.badge, {0, 0.005f, -0.05f}, size * 0.3f);
    b.count->sortingOrder = 13;
    b.count->outline = {0, 0, 0, 0};
    b.buyMark = SpriteObject(scene, "BuyMark", obj, corner, "booster/buy_mark", mark, 12);
    auto* tap = obj->AddComponent<hp::CircleCollider2D>();
    tap->radius = size / 2;
    tap->layer = kWorldTapLayer;
    obj->SetActive(false);  // shown when the level offers it
    return b;
}

BoosterManager* BuildBoosterBar(hp::Scene& scene, GameplayController* c, CartController* shop,
                                const GameSceneLayout& L) {
    GameObject* bar = Point(scene, "BoosterBar", L.boosterBarPosition);
    auto* boosters = bar->AddComponent<BoosterManager>();
    boosters->gamePlayController = c;
    boosters->shop = shop;
    boosters->slots.assign(L.boosterSlots.begin(), L.boosterSlots.end());
    // Every stock booster has its button and a place for it on the bar.
    static_assert(std::tuple_size_v<decltype(L.boosterSlots)> >= kStockBoosters);
    for (const BoosterKind& s : BoosterKinds::Stock())
        boosters->buttons[s.type] = BuildBarButton(scene, bar, s, L);
    shop->booster = boosters;
    // The play dialog's picks, paid for on the map, are this run's alone.
    MapState& map = AppServices::Of(scene.engine()).Shared<MapState>();
    boosters->startWithSuperAim = std::exchange(map.UseSuperAimBooster, false);
    boosters->startWithSuperSwap = std::exchange(map.UseSuperSwapBooster, false);
    return boosters;
}

// ------------------------------------------------------------ the guide

ArrowController* BuildArrow(hp::Scene& scene, GameObject* templates, GameplayController* controller,
                            GameObject* loadedSlot, const GameSceneLayout& L) {
    GameObject* dot = scene.CreateObject("AimDot", templates);
    AddSprite(dot, AimDotPictures()[0], L.dotSize, 6);

    GameObject* obj = Point(scene, "Arrow", L.loadedPosition);
    obj->transform.localEulerAngles = {0, 0, 90};
    auto* arrow = obj->AddComponent<ArrowController>();
    arrow->partsContainer = scene.CreateObject("Parts", obj);
    arrow->extender = scene.CreateObject("Extender", arrow->partsContainer);
    arrow->extender->SetActive(false);
    arrow->partsContainer->SetActive(false);
    arrow->DotObject = dot;
    arrow->colorPack = AimDotPictures();
    arrow->lengthNormal = L.arrowLengthNormal;
    arrow->LimitLevel = L.arrowLimitLevel;
    arrow->gameplayController = controller;
    arrow->startPoint = loadedSlot;
    return arrow;
}

// -------------------------------------------------------------- the HUD

void BuildHud(hp::Scene& scene, GameplayController::Display& d, const GameSceneLayout& L) {
    GameObject* hud = scene.CreateObject("HUD");
    hud->AddComponent<hp::Canvas>();
    // Above the bar, up past the top of the tallest screen, nothing of the
    // board shows: the rows still to come wait out of sight.
    GameObject* cap = SpriteObject(scene, "Cap", hud,
                                   {0, L.hudBarPosition.y + L.hudCapHeight / 2, 0.1f},
                                   "popup/backdrop", {L.hudBarSize.x * 3, L.hudCapHeight}, -1);
    cap->GetComponent<hp::SpriteRenderer>()->color = hp::Color::Rgba8(37, 31, 94);
    SpriteObject(scene, "Bar", hud, L.hudBarPosition, "shell/hud_bar", L.hudBarSize);
    d.txtScore = TextObject(scene, "txtScore", hud, L.hudScorePosition, L.hudTextSize, "0");
    d.txtScore->sortingOrder = 2;

    SpriteObject(scene, "StarbarFrame", hud, L.hudStarBarPosition, "shell/star_bar_frame",
                 L.hudStarBarSize, 1);
    GameObject* bar = SpriteObject(scene, "Starbar", hud, L.hudStarBarPosition,
                                   "shell/star_bar_fill", L.hudStarBarSize, 2);
    d.Starbar = bar->GetComponent<hp::SpriteRenderer>();
    d.Starbar->fillMethod = hp::FillMethod::Horizontal;
    d.Starbar->fillAmount = 0;
    for (int i = 0; i < 3; ++i) {
        // Markers spread evenly until the level places them at its thresholds.
        GameObject* flag = SpriteObject(scene, "StarTargetFlag", bar, {-20.f + 40.f * i, 0, -0.1f},
                                        "shell/star_marker", {6, 22}, 3);
        d.StarTargetFlags[i] = flag;
        GameObject* star = SpriteObject(scene, "StarDisplayGame", flag, {0, L.hudStarAbove, -0.1f},
                                        "shell/star_on", L.hudStarSize, 4);
        star->SetActive(false);  // lit by the star bar
        d.StarDisplayGame[i] = star;
    }
    GameObject* babyIcon = SpriteObject(scene, "BabyIcon", hud, L.hudBabyIconPosition,
                                        "shell/baby_icon", L.hudBabyIconSize, 2);
    scene.CreateObject("LevelFeedback")->AddComponent<LevelFeedback>()->babyCounter = babyIcon;
    d.txtTarget = TextObject(scene, "txtTarget", hud, L.hudTargetPosition, L.hudTextSize, "0/0");
    d.txtTarget->sortingOrder = 2;
}

GameObject* BuildBanner(hp::Scene& scene, const GameSceneLayout& L) {
    GameObject* popup = Point(scene, "Popup", L.bannerPosition);
    // The banner has no Canvas of its own, so this scale converts its sizes and offsets from
    // canvas units to world units. The children below can then use layout values directly, text
    // size included.
    popup->transform.localScale = {GameSceneLayout::kCanvasUnit, GameSceneLayout::kCanvasUnit, 1};
    SpriteObject(scene, "Ribbon", popup, {}, "shell/banner", L.bannerSize, 40);
    GameObject* icons = scene.CreateObject("Icons", popup);
    icons->transform.localPosition = L.bannerIconPosition;
    // The win and lose icons lie on the same spot with the same order, and both are left active;
    // only the popup as a whole is hidden here.
    SpriteObject(scene, "Win", icons, {}, "shell/banner_win", L.bannerIconSize, 41);
    SpriteObject(scene, "Lose", icons, {}, "shell/banner_lose", L.bannerIconSize, 41);
    hp::TextRenderer* text = TextObject(scene, "Text", popup, {0, 0, -0.2f}, L.bannerTextSize);
    text->sortingOrder = 42;
    // Hidden last, once the whole banner is built; its orders of 40 to 42 put it above the booster
    // bar, which ends at 13.
    popup->SetActive(false);
    return popup;
}

// The screen's templates of its own: the sparkle of a lit star and the
// floating labels of a shot lost or gained.
void BuildScreenTemplates(hp::Scene& scene, GameObject* root, GameplayController::Display& d) {
    GameObject* sparkle = scene.CreateObject("StarSparkle", root);
    auto* ps = sparkle->AddComponent<hp::ParticleSystem>();
    ps->sprite = "shell/sparkle";
    ps->sortingOrder = 50;
    d.Particle = sparkle;
    d.subBubbleTextTemplate =
        TextObject(scene, "ShotLostLabel", root, {}, 0.5f, "-2")->gameObject();
    d.addBubbleTextTemplate =
        TextObject(scene, "ShotGainedLabel", root, {}, 0.5f, "+2")->gameObject();
}

}  // namespace

LevelCore BuildLevelCore(hp::Scene& scene, const GameSceneOptions& opts) {
    const GameSceneLayout L;
    hp::Engine& engine = scene.engine();
    LevelContext::Install(scene);
    if (opts.level > 0) AppServices::Of(engine).globalData.SetCurrentLevel(opts.level);

    // The camera first: the scalers and the level start read it.
    GameObject* camObj = Point(scene, "Main Camera", L.cameraRest);
    auto* cam = camObj->AddComponent<hp::Camera>();
    cam->orthographicSize = L.orthographicSize;

    // The level list, read with the game's random source.
    LevelCore core;
    core.levels = opts.levels;
    if (core.levels) {
        core.loaded.ok = true;
        core.loaded.levelsLoaded = static_cast<int>(core.levels->mapDataList.size());
    } else if (opts.readLevels) {
        core.levels = opts.readLevels->levels;
        core.loaded = opts.readLevels->loaded;
    } else {
        auto read = std::make_shared<MapDataList>();
        read->dataFolder = opts.dataFolder;
        read->random = &engine.random;
        core.loaded = read->LoadAll();
        core.levels = std::move(read);
    }

    // Templates, pools and effects.
    scene.CreateObject("BubbleTemplateManager")
        ->AddComponent<BubbleTemplateManager>()
        ->BuildDefaultTemplates();
    scene.CreateObject("PoolingManager")->AddComponent<PoolingManager>();
    scene.CreateObject("SpriteManager")->AddComponent<SpriteManager>();
    scene.CreateObject("GameManager")->AddComponent<GameManager>();

    auto* c = scene.CreateObject("GameplayController")->AddComponent<GameplayController>();
    GameplayController::Display display;
    display.dataList = core.levels.get();
    core.controller = c;

    auto* effect = scene.CreateObject("Effect")->AddComponent<Effect>();
    effect->BuildDefaultLeafTemplates();

    GameObject* boardObj = scene.CreateObject("BubbleBoard");
    // Rows above the top limit wait under the HUD: cut off at its lower edge.
    boardObj->AddComponent<hp::WorldClip>()->canvasRect.yMax = L.HudBottom();
    auto* board = boardObj->AddComponent<BubbleBoard>();
    display._bubbleBoard = board;

    // The shooter.
    GameObject* screenTemplates = scene.CreateObject("ScreenTemplates");
    screenTemplates->SetActive(false);
    display.LoadedPosition = Point(scene, "LoadedPosition", L.loadedPosition);
    display.WaitingPosition = Point(scene, "WaitingPosition", L.waitingPosition);
    display.PosWaitingPosition = Point(scene, "PosWaitingPosition", L.postWaitingPosition);
    display.BoardAttachPoint = Point(scene, "BoardAttachPoint", {});
    display.touchableArea = Area(scene, "TouchableArea", L.touchableCenter, L.touchableSize);
    display.swapBubbleArea = Area(scene, "SwapBubbleArea", L.swapCenter, L.swapSize);
    display._shootArrow = BuildArrow(scene, screenTemplates, c, display.LoadedPosition, L);
    display.CFP = scene.CreateObject("CFP", camObj);
    display.CFP->transform.localPosition = L.CollectingPointOffset();
    c->SetDisplay(display);
    scene.CreateObject("KitList");
    return core;
}

// A screen taller than 9:16 (most phones now, up to 9:21) shows less of the
// world's width, the height being fixed: the lanterns keep their margin to
// the screen's sides and the booster bar, in the middle, narrows, so that
// none of them sits off the screen.
GameSceneLayout FittedToWidth(GameSceneLayout L, float aspect) {
    const float fit = std::clamp(aspect / (9.f / 16.f), 0.5f, 1.f);
    if (fit >= 1.f) return L;
    const float closer = L.orthographicSize * (9.f / 16.f) * (1.f - fit);
    for (hp::Vec3* lantern : {&L.lanternRed, &L.lanternBlue, &L.lanternYellow, &L.lanternGreen})
        lantern->x -= std::copysign(closer, lantern->x);
    for (hp::Vec3& slot : L.boosterSlots) slot.x *= fit;
    L.boosterButtonSize *= fit;
    return L;
}

void BuildScreenDressing(hp::Scene& scene, LevelCore& core, const GameSceneOptions& opts) {
    const GameSceneLayout L = FittedToWidth(GameSceneLayout{}, scene.engine().viewport.aspect());
    GameplayController* c = core.controller;
    hp::Camera* cam = GameSceneCamera(scene);
    GameObject* backdrop = SpriteObject(scene, "Background", cam ? cam->gameObject() : nullptr,
                                        L.backgroundOffset, "shell/background", L.backgroundSize,
                                        -100);
    backdrop->AddComponent<GameplayScaler>(GameplayScaler::ScalePolicy::WIDTH_ONLY);
    // The app's sound and advertising services; a copy of either in a later
    // screen goes at once.
    scene.CreateObject("AudioClipManager")->AddComponent<AudioClipManager>();
    scene.CreateObject("CommonLib")->AddComponent<CommonLib>();

    // The screen's pieces go to the controller in one hand-over.
    GameplayController::Display display = c->GetDisplay();
    display.skeAnim = BuildDragon(scene, L);
    display.txtRemain =
        TextObject(scene, "txtRemain", nullptr, L.remainTextPosition, L.remainTextSize);
    BottleController* lanterns = BuildLanterns(scene, L);
    BuildHud(scene, display, L);
    display.popup = BuildBanner(scene, L);
    CartController* shop = BuildShop(scene);
    BoosterManager* boosters = BuildBoosterBar(scene, c, shop, L);
    GameObject* screenTemplates = scene.Find("ScreenTemplates");
    if (!screenTemplates) {
        screenTemplates = scene.CreateObject("ScreenTemplates");
        screenTemplates->SetActive(false);
    }
    BuildScreenTemplates(scene, screenTemplates, display);
    c->SetDisplay(display);

    // Last, so that every other Start has run when the level starts.
    auto* shell = scene.CreateObject("GameScene")->AddComponent<GameSceneShell>();
    shell->dataList = core.levels;
    shell->loadResult = core.loaded;
    shell->controller = c;
    shell->startGame = opts.startGame;
    shell->BuildHudButtons(scene);
    if (GameObject* hud = scene.Find("ShellHud")) BuildHudWallet(hud, shop);

    // The lessons: what they give, fill and hold back, their panel and arrows.
    auto* lessons = scene.CreateObject("TutorialController")->AddComponent<TutorialController>();
    lessons->_gamePlayController = c;
    lessons->bottle = lanterns;
    lessons->booster = boosters;
    lessons->PauseButton = shell->PauseButton;
    lessons->screen = TutorialPanel::Build(scene);
}

// Runs both stages directly, one after the other, for callers that need the finished screen at
// once. The load result is still valid at the end, because the dressing copies from `core` and
// leaves it filled.
LoadResult BuildGameScene(hp::Scene& scene, const GameSceneOptions& opts) {
    LevelCore core = BuildLevelCore(scene, opts);
    BuildScreenDressing(scene, core, opts);
    return core.loaded;
}

void RegisterGameScene(hp::Engine& engine, GameSceneOptions opts) {
    // The level is chosen now; every later opening of the screen (a restart,
    // the next level) plays whatever level GlobalData names by then.
    if (opts.level > 0) AppServices::Of(engine).globalData.SetCurrentLevel(opts.level);
    // The builders below capture `opts` by copy, so the zero has to be set before them. With 12
    // registered, GlobalData is set to 12 once; if it says 13 by the next opening, BuildLevelCore
    // sees 0 and leaves 13 alone. A 12 left here would send every restart back to level 12.
    opts.level = 0;
    // Two stages, a frame each behind the loading screen: the level core
    // (with the level list, the heavy part), then the screen's dressing.
    auto core = std::make_shared<LevelCore>();
    // The two stages are separate functions that run in different frames, so they pass the result
    // through a shared object that both capture. Each opening of the screen overwrites it in the
    // first stage.
    engine.scenes.Register(
        "GameScene", hp::SceneBuilder(std::vector<std::function<void(hp::Scene&)>>{
                         [opts, core](hp::Scene& scene) {
                             *core = BuildLevelCore(scene, opts);
                             // A failed load is only logged and does not stop the build: the
                             // second stage still runs and passes the result on to the shell.
                             if (!core->loaded) hp::Log("GameScene: " + core->loaded.message);
                         },
                         [opts, core](hp::Scene& scene) {
                             // Once the screen is dressed the shared core is emptied. The
                             // registration lasts longer than the screen, and would otherwise hold
                             // on to the level list and to a controller pointer that is no longer
                             // valid after the scene has gone.
                             BuildScreenDressing(scene, *core, opts);
                             *core = LevelCore{};
                         }}));
}
