#include "run/ScriptCommands.hpp"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "board/BubbleBoard.hpp"
#include "boosters/BoosterManager.hpp"
#include "boosters/CartController.hpp"
#include "bot/PlaytestBot.hpp"
#include "bubble/Bubble.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/SafeText.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"
#include "platform/Physics.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "run/EventLog.hpp"
#include "services/CommonLib.hpp"
#include "shell/GameSceneShell.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

constexpr std::array<std::string_view, 4> kLanternColours = {"blue", "red", "yellow", "green"};

int LanternColour(std::string_view name) {
    for (size_t i = 0; i < kLanternColours.size(); ++i)
        if (kLanternColours[i] == name) return static_cast<int>(i);
    return -1;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Where(int line) {
    return "script line " + std::to_string(line) + ": ";
}

// The line as JSON, or why it is not: a number too large for any type is
// named as such, not taken for a broken line.
std::variant<nlohmann::json, std::string> ParseJson(std::string_view text, int line) {
    if (text.find('\0') != std::string_view::npos)
        return Where(line) + "a NUL byte in " + leveldata::Quote(text);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {  // a number past any type
        return Where(line) + "a number too large to read in " + leveldata::Quote(text);
    } catch (const nlohmann::json::exception&) {
        return Where(line) + "not a JSON object: " + leveldata::Quote(text);
    }
}

// Scrolling, or about to: a landing not yet processed, a scroll asked for
// and not yet started. The game itself takes a press then (the scroll of
// the shot before may have cleared isShooting already), but the board the
// finger aims at is about to change.
bool BoardScrolling(const GameplayController& c) {
    BubbleBoard* b = c.Board();  // IsMoving() is not const
    return b && (b->IsMoving() || b->needUpdateBoard || b->needUpdateMoving ||
                 !c.FlyingBubbles().empty());
}

// Playing, and nothing of the last shot still under way.
bool Settled(const GameplayController& c) {
    return c.GameStarted() && !c.GameEnded() && !c.GamePaused() && !c.IsShooting() && !c.IsThrowing() &&
           !c.IsBubbleSwapping() && !BoardScrolling(c);
}

CartController* Shop(hp::Engine& engine) {
    LevelContext* level = LevelContext::Find(engine.scene());
    return level ? level->cart : nullptr;
}

hp::Vec3 ColliderCentre(const hp::Collider2D& collider) {
    return collider.transform().TransformPoint({collider.offset.x, collider.offset.y, 0});
}

}  // namespace

// ------------------------------------------------------------------ parsing

std::variant<ScriptCommand, std::string> ParseScriptLine(std::string_view text, int line) {
    const std::string_view trimmed = Trim(text);
    std::variant<nlohmann::json, std::string> parsed = ParseJson(trimmed, line);
    if (auto* why = std::get_if<std::string>(&parsed)) return std::move(*why);
    const nlohmann::json& j = std::get<nlohmann::json>(parsed);
    if (!j.is_object() || j.size() != 1)
        return Where(line) + "expected one command object, got " + leveldata::Quote(trimmed);
    const std::string& key = j.begin().key();
    const nlohmann::json& v = j.begin().value();
    ScriptCommand cmd;
    cmd.line = line;
    if (key == "shoot") {
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            return Where(line) + "\"shoot\" takes an angle in degrees";
        if (std::fabs(v.get<double>()) > FLT_MAX)
            return Where(line) + "\"shoot\": the angle " + leveldata::Quote(v.dump()) +
                   " does not fit";
        cmd.kind = ScriptCommand::Kind::Shoot;
        cmd.degrees = v.get<float>();
    } else if (key == "swap") {
        if (v != true) return Where(line) + "\"swap\" takes true";
        cmd.kind = ScriptCommand::Kind::Swap;
    } else if (key == "lantern") {
        if (!v.is_string() || LanternColour(v.get<std::string>()) < 0)
            return Where(line) + "\"lantern\" takes blue, red, yellow or green";
        cmd.kind = ScriptCommand::Kind::Lantern;
        cmd.name = v.get<std::string>();
    } else if (key == "booster") {
        if (!v.is_string() || v.get<std::string>().empty())
            return Where(line) + "\"booster\" takes a booster bar button name";
        cmd.kind = ScriptCommand::Kind::Booster;
        cmd.name = v.get<std::string>();
    } else if (key == "wait") {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
            return Where(line) + "\"wait\" takes a number of seconds, 0 or more";
        cmd.kind = ScriptCommand::Kind::Wait;
        cmd.seconds = v.get<double>();
    } else if (key == "accept") {
        if (v != "extra" && v != "video")
            return Where(line) + "\"accept\" takes \"extra\" or \"video\"";
        cmd.kind = ScriptCommand::Kind::Accept;
        cmd.name = v.get<std::string>();
    } else if (key == "decline") {
        if (v != true) return Where(line) + "\"decline\" takes true";
        cmd.kind = ScriptCommand::Kind::Decline;
    } else if (key == "press") {
        if (!v.is_string() || v.get<std::string>().empty())
            return Where(line) + "\"press\" takes the name of a button";
        cmd.kind = ScriptCommand::Kind::Press;
        cmd.name = v.get<std::string>();
    } else if (key == "back") {
        if (v != true) return Where(line) + "\"back\" takes true";
        cmd.kind = ScriptCommand::Kind::Back;
    } else if (key == "bot") {
        if (v != true) return Where(line) + "\"bot\" takes true";
        cmd.kind = ScriptCommand::Kind::Bot;
    } else {
        return Where(line) + "unknown command " + leveldata::Quote(key);
    }
    return cmd;
}

ParsedScript ParseScript(std::istream& in) {
    ParsedScript out;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (Trim(text).empty()) continue;
        auto parsed = ParseScriptLine(text, line);
        if (auto* cmd = std::get_if<ScriptCommand>(&parsed))
            out.commands.push_back(std::move(*cmd));
        else
            out.errors.push_back(std::get<std::string>(parsed));
    }
    return out;
}

// ------------------------------------------------------------------ readiness

namespace GameReady {

GameplayController* Controller(hp::Engine& engine) {
    auto* level = dynamic_cast<LevelContext*>(engine.scene().context());
    return level ? level->controller : nullptr;
}

bool Shoot(const GameplayController& c) {
    return Settled(c) && c.LoadedBubble() && !c.LoadedBubble()->isMoving && c.ShootDelay() <= 0 &&
           c.TouchableArea() && c.TouchableArea()->isActiveAndEnabled();
}

bool Swap(const GameplayController& c) {
    return Settled(c) && c.LoadedBubble() && c.WaitingBubble() && !c.LoadedBubble()->isMoving &&
           !c.WaitingBubble()->isMoving && c.WaitingBubble() != c.LoadedBubble() && c.SwapBubbleArea() &&
           c.SwapBubbleArea()->isActiveAndEnabled();
}

bool Lantern(const GameplayController& c) {
    return Settled(c) && c.LoadedBubble() && !c.LoadedBubble()->isMoving;
}

namespace {
// The popup of the offer that waits for an answer: the extra shots, the
// confirm of a decline, or the not-enough popup a purchase of them opened.
hp::GameObject* WaitingOffer(hp::Engine& engine) {
    CartController* shop = Shop(engine);
    if (!shop) return nullptr;
    for (hp::GameObject* popup : {shop->_10ExtraPopup, shop->ConfirmPopup})
        if (shop->IsWaiting(popup)) return popup;
    if (shop->IsWaiting(shop->NotEnoughPopup) && shop->PrevOfNotEnoughCoin == 1)
        return shop->NotEnoughPopup;
    return nullptr;
}
}  // namespace

bool OfferOpen(hp::Engine& engine) {
    return WaitingOffer(engine) != nullptr;
}

bool AnswerOffer(hp::Engine& engine, OfferAnswer answer) {
    hp::GameObject* popup = answer == OfferAnswer::None ? nullptr : WaitingOffer(engine);
    if (!popup) return false;
    CartController& shop = *Shop(engine);
    const bool accept = answer != OfferAnswer::Decline;
    const CommonLib* ads = CommonLib::GetInstance(engine);
    const bool video = answer == OfferAnswer::AcceptVideo && ads && ads->IsVideoAvailable();
    if (popup == shop._10ExtraPopup) {
        // Taken for coins or for a video; declined: the shop asks to confirm.
        if (!accept)
            shop.OpenConfirmPopup();
        else if (video)
            shop.PlayVideo();
        else
            shop.BuyItem(_10EXTRA);
    } else if (popup == shop.ConfirmPopup) {
        if (accept)
            shop.KeepGoing();
        else
            shop.CloseConfirmPopup();
    } else if (video) {
        shop.PlayVideo();  // coins for a video, then back to the level
    } else {
        shop.CloseWarning();
    }
    return true;
}

bool EndMenuOpen(hp::Engine& engine) {
    GameSceneShell* shell = GameSceneShell::Of(engine.scene());
    return shell && shell->IsEndMenuOpen();
}

bool LevelRunning(hp::Engine& engine) {
    const GameplayController* c = Controller(engine);
    return c && c->CallStarted() && !EndMenuOpen(engine);
}

namespace {
// The button or a panel it lies on is sliding: a finger waits for it.
bool Moving(hp::Engine& engine, const hp::GameObject* obj) {
    for (const hp::GameObject* o = obj; o; o = o->parent())
        if (engine.tweens.IsTweening(const_cast<hp::GameObject*>(o))) return true;
    return false;
}
}  // namespace

const hp::GameObject* PressableButton(hp::Engine& engine, const std::string& name) {
    for (const auto& obj : engine.scene().objects()) {
        if (obj->name != name || !obj->activeInHierarchy() || Moving(engine, obj.get())) continue;
        const auto* button = obj->GetComponent<hp::Button>();
        if (!button || !button->interactable || !button->isActiveAndEnabled()) continue;
        const hp::GameObject* root = hp::CanvasSpace::RootOf(*obj);
        if (!root) continue;
        const hp::Vec2 at = hp::CanvasSpace::PositionIn(*root, *obj).xy();
        if (hp::UiRaycast::IsWithin(hp::UiRaycast::TopmostAt(engine.scene(), at), obj.get()))
            return obj.get();
    }
    return nullptr;
}

bool ButtonShown(hp::Engine& engine, const std::string& name) {
    for (const auto& obj : engine.scene().objects())
        if (obj->name == name && obj->activeInHierarchy() && obj->GetComponent<hp::Button>())
            return true;
    return false;
}

}  // namespace GameReady

// ------------------------------------------------------------------ the finger

bool AimStretch(const GameplayController& c, float degrees, float step, float& nearD, float& farD) {
    if (!c.GetLoadedPosition() || !c.TouchableArea()) return false;
    const hp::Vec3 from = c.GetLoadedPosition()->transform.position();
    const float rad = degrees * hp::kDeg2Rad;
    const hp::Vec2 dir{hp::Cos(rad), hp::Sin(rad)};
    constexpr float kReach = 16;  // farther than any play area is tall
    float bestLen = -1, runStart = -1;
    for (float d = step; d <= kReach + step; d += step) {
        const bool inside =
            d <= kReach && c.TouchableArea()->ContainsPoint({from.x + dir.x * d, from.y + dir.y * d});
        if (inside && runStart < 0) runStart = d;
        if (!inside && runStart >= 0) {
            const float len = d - step - runStart;
            if (len > bestLen) {
                bestLen = len;
                nearD = runStart;
                farD = d - step;
            }
            runStart = -1;
        }
    }
    return bestLen >= 0;
}

bool Finger::PlanAim(const hp::Engine& engine, const GameplayController& c, float degrees,
                     AimPlan& plan) {
    const hp::Camera* cam = engine.mainCamera;
    float nearD = 0, farD = 0;
    if (!cam || !AimStretch(c, degrees, 0.1f, nearD, farD)) return false;
    const hp::Vec3 from = c.GetLoadedPosition()->transform.position();
    const float rad = degrees * hp::kDeg2Rad;
    const hp::Vec3 dir{hp::Cos(rad), hp::Sin(rad), 0};
    auto screenAt = [&](float f) {
        return cam->WorldToScreenPoint(from + dir * (nearD + (farD - nearD) * f));
    };
    plan.press = screenAt(0.4f);
    plan.release = screenAt(0.7f);
    // The game's own reading of the release point.
    const hp::Vec3 at = cam->ScreenToWorldPoint(plan.release);
    plan.gameDegrees = hp::Atan2(at.y - from.y, at.x - from.x) * hp::kRad2Deg;
    return true;
}

bool Finger::Reaches(hp::Engine& engine, const GameplayController& c, const AimPlan& plan) {
    const hp::Camera* cam = engine.mainCamera;
    if (!cam || !c.TouchableArea()) return false;
    const uint32_t areaLayer = 1u << c.TouchableArea()->layer;
    for (hp::Vec2 p : {plan.press, plan.release})
        if (engine.physics.OverlapPoint(cam->ScreenToWorldPoint(p).xy(), areaLayer) !=
            c.TouchableArea())
            return false;
    return true;
}

bool Finger::Aim(const AimPlan& plan) {
    if (busy()) return false;
    using Point = hp::ScriptedInput::Point;
    input_.Press(Point::Screen(plan.press)).MoveTo(Point::Screen(plan.release), 2).Release();
    return true;
}

bool Finger::Aim(hp::Engine& engine, const GameplayController& c, float degrees) {
    AimPlan plan;
    return !busy() && PlanAim(engine, c, degrees, plan) && Reaches(engine, c, plan) && Aim(plan);
}

void Finger::Tap(hp::Engine& engine, hp::Vec3 world) {
    if (!engine.mainCamera || busy()) return;
    input_.Tap(hp::ScriptedInput::Point::Screen(engine.mainCamera->WorldToScreenPoint(world)));
}

void Finger::Tap(hp::Engine& engine, const hp::Collider2D& collider) {
    Tap(engine, ColliderCentre(collider));
}

void Finger::TapUi(hp::Engine& engine, const hp::GameObject& obj) {
    const hp::GameObject* root = hp::CanvasSpace::RootOf(obj);
    if (!root || busy()) return;
    const hp::Vec2 canvas = hp::CanvasSpace::PositionIn(*root, obj).xy();
    input_.Tap(hp::ScriptedInput::Point::Screen(
        hp::CanvasSpace::CanvasToWindow(engine.viewport, canvas)));
}

hp::InputSnapshot Finger::Next(const hp::Engine& engine) {
    hp::InputSnapshot in = input_.Next(engine.mainCamera);
    in.backPressed = std::exchange(back_, false);
    return in;
}

// ------------------------------------------------------------------ lessons

namespace {

// A lantern on show that a tap would act on now (full for its element, or
// not full for the shop's offer of a fill).
const hp::Collider2D* LanternToTap(const GameplayController& c, bool full) {
    const BottleController* lanterns = LevelContext::Of(c).bottles;
    if (!lanterns) return nullptr;
    for (int colour = 0; colour < 4; ++colour) {
        const Bottle* b = lanterns->ByColour(colour);
        if (!b || !b->gameObject()->activeInHierarchy() || b->isUsing || b->isFilling()) continue;
        if ((b->fill() >= 0.99f) != full) continue;
        if (const auto* tap = b->gameObject()->GetComponent<hp::Collider2D>()) return tap;
    }
    return nullptr;
}

}  // namespace

bool LessonAnswer::Next(hp::Engine& engine, const GameplayController& c, Finger& finger) {
    if (finger.busy()) return true;
    if (closeShop_) {
        CartController* shop = Shop(engine);
        if (shop && shop->IsWaiting(shop->BuyBoosterPopup)) {
            finger.Back();
            closeShop_ = false;
            return true;
        }
        if (shop && shop->IsBackgroundShown()) return true;  // on its way in or out
        closeShop_ = false;
    }
    const TutorialController* lesson = LevelContext::Of(c).tutorial;
    if (!lesson) return false;
    // A purchase and a lantern hold the swap back, and nothing holds them:
    // with several lessons waiting, these come first.
    if (lesson->isWaitingCoin) {
        if (GameReady::Lantern(c))
            if (const hp::Collider2D* lantern = LanternToTap(c, false)) {
                finger.Tap(engine, *lantern);
                closeShop_ = true;
            }
        return true;
    }
    if (lesson->FillLantern >= 1) {
        // A lantern just tapped counts once its element is on the shot.
        if (GameReady::Lantern(c))
            if (const hp::Collider2D* lantern = LanternToTap(c, true)) finger.Tap(engine, *lantern);
        return true;
    }
    if (lesson->isWaitingSwap) {
        if (GameReady::Swap(c)) finger.Tap(engine, *c.SwapBubbleArea());
        return true;
    }
    return false;
}

// ------------------------------------------------------------------ the player

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, EventLog& log, BotSetup bot)
    : commands_(std::move(commands)), log_(log), botSetup_(bot) {}
ScriptPlayer::~ScriptPlayer() = default;
ScriptPlayer::ScriptPlayer(ScriptPlayer&&) noexcept = default;

hp::InputSnapshot ScriptPlayer::Next(hp::Engine& engine, OfferAnswer& answer) {
    answer = OfferAnswer::None;
    if (botPlaying_) {
        if (GameReady::LevelRunning(engine)) return bot_->Next(engine, answer);
        botPlaying_ = false;  // the level has ended: the script goes on
    }
    while (!finger_.busy() && next_ < commands_.size() && Try(engine, commands_[next_], answer)) {
        ++next_;
        waiting_ = false;
        if (answer != OfferAnswer::None) break;  // one answer a tick
    }
    return finger_.Next(engine);
}

namespace {
// The command is one the lesson on show holds back until it is answered.
bool HeldBackByLesson(hp::Engine& engine, const GameplayController& c, const ScriptCommand& cmd) {
    const TutorialController* lesson = LevelContext::Of(c).tutorial;
    if (!lesson) return false;
    switch (cmd.kind) {
        case ScriptCommand::Kind::Shoot:
            return lesson->BlocksAim();
        case ScriptCommand::Kind::Swap:
            return lesson->BlocksSwap();
        case ScriptCommand::Kind::Booster:
            return lesson->BlocksBooster();
        case ScriptCommand::Kind::Press:
            return lesson->BlocksAim() && !GameReady::PressableButton(engine, cmd.name);
        default:
            return false;
    }
}
}  // namespace

bool ScriptPlayer::Try(hp::Engine& engine, const ScriptCommand& cmd, OfferAnswer& answer) {
    GameplayController* c = GameReady::Controller(engine);
    const std::string where = Where(cmd.line);
    if (c && (lesson_.pending() || HeldBackByLesson(engine, *c, cmd)) &&
        lesson_.Next(engine, *c, finger_))
        return false;  // the lesson is answered first; the command waits
    switch (cmd.kind) {
        case ScriptCommand::Kind::Wait:
            if (!waiting_) {
                waiting_ = true;
                waitEnd_ = engine.clock.time + cmd.seconds;
            }
            return engine.clock.time + hp::Clock::kEpsilon >= waitEnd_;
        case ScriptCommand::Kind::Shoot:
            if (!c || !GameReady::Shoot(*c)) return false;
            if (!finger_.Aim(engine, *c, cmd.degrees))
                log_.Error(where + "cannot aim at " + std::to_string(cmd.degrees) +
                           " degrees: no point of that aim lies in the aiming area");
            return true;
        case ScriptCommand::Kind::Swap:
            if (!c || !GameReady::Swap(*c)) return false;
            finger_.Tap(engine, *c->SwapBubbleArea());
            return true;
        case ScriptCommand::Kind::Lantern: {
            if (!c || !GameReady::Lantern(*c)) return false;
            const BottleController* lanterns = LevelContext::Of(*c).bottles;
            const Bottle* bottle = lanterns ? lanterns->ByColour(LanternColour(cmd.name)) : nullptr;
            const hp::Collider2D* collider =
                bottle && bottle->gameObject()->activeInHierarchy()
                    ? bottle->gameObject()->GetComponentInChildren<hp::Collider2D>()
                    : nullptr;
            if (!collider)
                log_.Error(where + "no " + cmd.name + " lantern in this level");
            else
                finger_.Tap(engine, *collider);
            return true;
        }
        case ScriptCommand::Kind::Booster: {
            if (!c || !GameReady::Lantern(*c)) return false;
            const BoosterManager* bar = LevelContext::Of(*c).booster;
            const hp::GameObject* button = bar ? bar->ButtonNamed(cmd.name) : nullptr;
            const hp::Collider2D* collider =
                button && button->activeInHierarchy() ? button->GetComponent<hp::Collider2D>()
                                                      : nullptr;
            if (!collider)
                log_.Error(where + "no " + cmd.name + " on this level's booster bar");
            else
                finger_.Tap(engine, *collider);
            return true;
        }
        case ScriptCommand::Kind::Press: {
            const hp::GameObject* button = GameReady::PressableButton(engine, cmd.name);
            if (button) {
                finger_.TapUi(engine, *button);
                return true;
            }
            // On the clock that runs on while a paused game's stands still.
            const double now = engine.clock.unscaledTime;
            if (!waiting_ || GameReady::ButtonShown(engine, cmd.name)) {
                waiting_ = true;
                missingSince_ = now;
                return false;
            }
            if (now - missingSince_ + hp::Clock::kEpsilon < kPressGiveUpSeconds) return false;
            log_.Failure(where + "no button named \"" + cmd.name + "\" has shown for " +
                         std::to_string(static_cast<int>(kPressGiveUpSeconds)) + " s (on " +
                         std::string(engine.scene().name()) + ")");
            return true;
        }
        case ScriptCommand::Kind::Back:
            finger_.Back();
            return true;
        case ScriptCommand::Kind::Bot:
            if (!c || !c->CallStarted()) return false;  // until a level is on screen
            if (!bot_)
                bot_ = std::make_unique<PlaytestBot>(
                    log_, botSetup_.profile ? *botSetup_.profile : BotProfile::Expert(),
                    botSetup_.seed);
            botPlaying_ = true;
            return true;
        case ScriptCommand::Kind::Accept: {
            if (!GameReady::OfferOpen(engine)) return false;
            if (cmd.name != "video") {
                answer = OfferAnswer::Accept;
                return true;
            }
            const CommonLib* ads = CommonLib::GetInstance(engine);
            if (!ads || !ads->IsVideoAvailable()) return false;  // until one is ready
            answer = OfferAnswer::AcceptVideo;
            return true;
        }
        case ScriptCommand::Kind::Decline: {
            if (!GameReady::OfferOpen(engine)) return false;
            answer = OfferAnswer::Decline;
            // A decline is answered twice: the offer, then its confirm.
            const CartController* shop = Shop(engine);
            return !(shop && shop->IsWaiting(shop->_10ExtraPopup));
        }
    }
    return true;
}
