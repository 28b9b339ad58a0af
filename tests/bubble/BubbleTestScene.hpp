#pragma once
// A small level scene for bubble and effect tests: the templates and pools,
// the effects, a level controller with its counters, a board of ten rows,
// and a sound backend that writes down what plays. Time is ticked by hand.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/Effect.hpp"
#include "bubble/MSprite.hpp"
#include "bubble/PoolingManager.hpp"
#include "common/TestScreen.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Sprite.hpp"
#include "services/AudioClipManager.hpp"
#include "shell/LevelSounds.hpp"

// Writes down every one-shot sound with the game time it started.
class RecordingAudio final : public hp::AudioBackend {
public:
    explicit RecordingAudio(const hp::Clock& clock) : clock_(clock) {}
    void PlayMusic(std::string_view, bool) override {}
    void StopMusic() override {}
    void PlayOneShot(std::string_view clip, float) override {
        played.emplace_back(clip, clock_.time);
    }
    void SetMusicVolume(float) override {}

    int Count(std::string_view clip) const {
        int n = 0;
        for (const auto& p : played) n += p.first == clip;
        return n;
    }
    // Game time the clip first played, or -1.
    double FirstTime(std::string_view clip) const {
        for (const auto& p : played)
            if (p.first == clip) return p.second;
        return -1;
    }

    std::vector<std::pair<std::string, double>> played;

private:
    const hp::Clock& clock_;
};

// Collects log lines while alive.
class LogLines final {
public:
    LogLines() {
        previous_ = hp::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogLines() { hp::SetLogSink(std::move(previous_)); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> lines;

private:
    hp::LogSink previous_;
};

struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
};

// The bubble and effect tests' scene: the one test screen's level core,
// with the bubble size the bubbles are drawn at by default (radius 0.43,
// scale 1), a board of ten rows that no level built, and a sound backend
// that writes down what plays. Time is ticked by hand.
class BubbleTestScene {
public:
    static constexpr int kMapSizeY = 10;

    TestScreen screen{TestScreenSetup{0.43f, 7}};
    hp::Engine& engine = screen.engine;
    RecordingAudio audio{engine.clock};
    MapData map;
    BubbleTemplateManager* templates = screen.templates;
    PoolingManager* pool = screen.pool;
    Effect* effect = screen.effect;
    GameplayController* controller = screen.controller;
    GameManager* manager = screen.gameManager;
    BubbleBoard* board = screen.board;

    BubbleTestScene() {
        engine.audio = &audio;
        LevelContext& level = screen.level();
        level.BUBBLE_COLLIDE_RADIUS = 0.32f;
        level.BUBBLE_SCALE = 1.0f;
        // The sounds a level asks for reach the app's sound service.
        engine.scene().CreateObject("AudioClipManager")->AddComponent<AudioClipManager>();
        sounds_ = ForwardLevelSounds(level, engine);
        map.mapSizeY = kMapSizeY;
        board->mapData = &map;
        engine.Tick();  // a first frame, so frame times are those of a running game
    }

    hp::Scene& scene() { return engine.scene(); }
    double now() const { return engine.clock.time; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
    // Runs every frame that falls within `seconds` after `from` (the last
    // one not later than from + seconds).
    void RunUntil(double from, double seconds) {
        while (engine.clock.time + hp::Clock::kTickSeconds <= from + seconds + 1e-9) engine.Tick();
    }

    // A pooled bubble with its look, hung nowhere in particular.
    Bubble* NewBubble(int id, int sub = 0, int value = -1) {
        hp::GameObject* obj = pool->GetABubble();
        auto* b = obj->GetComponent<Bubble>();
        b->SetBubbleColor(id, sub, value);
        return b;
    }
    // A bubble sitting in cell (x, y) of the board, as the board places it.
    Bubble* OnBoard(int x, int y, int id, int sub = 0, int value = -1) {
        Bubble* b = NewBubble(id, sub, value);
        hp::GameObject* obj = b->gameObject();
        obj->SetParent(board->gameObject(), false);
        hp::Vec3 local = board->IndexToPosition(x, y);
        local.z = -0.5f;
        obj->transform.localPosition = local;
        const float scale = screen.level().BUBBLE_SCALE;
        obj->transform.localScale = {scale, scale, 1};
        b->_positionX = x;
        b->_positionY = y;
        return b;
    }
    static void Link(Bubble* a, Bubble* b) {
        a->linkedBubbles.push_back(b);
        b->linkedBubbles.push_back(a);
    }

    // Pooled animation copies of an identifier that show now.
    std::vector<hp::GameObject*> ShownPieces(int animID) const {
        std::vector<hp::GameObject*> out;
        for (const auto& ref : pool->animPooling) {
            hp::GameObject* o = ref.get();
            if (!o || !o->activeSelf()) continue;
            if (auto* mark = o->GetComponent<MSprite>(); mark && mark->id == animID)
                out.push_back(o);
        }
        return out;
    }
    // The animator state a piece plays, empty while it waits for its moment.
    static std::string StateOf(const hp::GameObject* piece) {
        auto* a = piece->GetComponent<hp::Animator>();
        return a && a->enabled() ? a->state() : std::string{};
    }
    // The grid cell of a local position on the board.
    Cell CellOf(hp::Vec3 local) const {
        const float R = screen.level().BUBBLE_RADIUS;
        const int y = kMapSizeY + static_cast<int>(std::lround(local.y / (R - 0.06f)));
        const float shift = (y & 1) ? R * 0.5f : 0.f;
        return {static_cast<int>(std::lround((local.x - shift) / R)), y};
    }
    static std::string Picture(const hp::GameObject* obj) {
        auto* sr = obj ? obj->GetComponent<hp::SpriteRenderer>() : nullptr;
        return sr ? sr->sprite : std::string{};
    }

private:
    hp::Connection sounds_;
};
