/*
 * Exercises scene switching through a fixture that owns a whole Engine and registers two screens
 * built by the same code. A test requests a scene by name, and the switch takes place in a
 * following Tick, so requests and ticks must alternate. Each screen is filled with a service, an
 * endless sequence and a camera, and the tests compare what outlives the switch with what ends
 * with its scene. The service pointer is static, so it is shared between tests and has to be
 * cleared around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Task.hpp"

namespace {

using hp::Engine;
using hp::GameObject;
using hp::Scene;
using hp::SceneBuilder;

// An app-wide service: the first copy lives on across scenes, and a copy in
// a scene loaded later destroys itself.
class AppService final : public hp::ComponentOf<AppService> {
public:
    static AppService* instance;
    void Awake() override {
        // With a survivor already recorded, a later copy flags its own object and returns early,
        // so it neither takes over the pointer nor marks itself to be kept.
        if (instance && instance != this) {
            scene().Destroy(gameObject());
            return;
        }
        instance = this;
        scene().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // A duplicate is destroyed while the pointer still names the survivor; clearing it without
        // this check would lose the living service.
        if (instance == this) instance = nullptr;
    }
};
AppService* AppService::instance = nullptr;

// Counts ticks in a sequence, for as long as its owner lives.
class Ticker final : public hp::ComponentOf<Ticker> {
public:
    int* ticks = nullptr;
    // The pointer is read here rather than in Awake because Populate assigns it only after
    // AddComponent has returned.
    void Start() override { StartSequence(Count(ticks)); }
    // Being static, the coroutine keeps a copy of the pointer in its frame and does not depend on
    // the component's this.
    static hp::Task Count(int* ticks) {
        // The loop has no exit of its own: it counts once, suspends until the next frame, and
        // stops only when the sequence is ended from outside.
        for (;;) {
            ++*ticks;
            co_await hp::NextFrame{};
        }
    }
};

class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppService::instance = nullptr;
        engine.scenes.Register("HomeScene", SceneBuilder([this](Scene& s) { Populate(s); }));
        engine.scenes.Register("GameScene", SceneBuilder([this](Scene& s) { Populate(s); }));
    }
    // Runs before the engine member is destroyed, so no pointer into a dead engine is left for the
    // next test.
    void TearDown() override { AppService::instance = nullptr; }

    // Every screen carries its own copy of the service, a ticking object and
    // a camera, as screens made in an editor do.
    void Populate(Scene& s) {
        s.CreateObject("Service")->AddComponent<AppService>();
        // Taking the element's address is sound because std::map does not move its elements when
        // other scene names are inserted.
        s.CreateObject("Ticker")->AddComponent<Ticker>()->ticks = &sceneTicks[s.name()];
        s.CreateObject("Main Camera")->AddComponent<hp::Camera>();
    }
    void Load(const std::string& name) {
        engine.scenes.LoadScene(name);
        engine.Tick();
    }
    size_t Count(const std::string& objectName) {
        size_t n = 0;
        // Destroyed objects can stay listed until the end of the tick, so flagged ones are left
        // out of the count.
        for (auto& o : engine.scene().objects())
            if (o->name == objectName && !o->isDestroyed()) ++n;
        return n;
    }

    Engine engine;
    std::map<std::string, int> sceneTicks;
};

TEST_F(SceneSwitchTest, KeepsAppWideObjectsAndEndsTheOldScenesSequences) {
    Load("HomeScene");
    ASSERT_EQ(engine.scenes.activeSceneName(), "HomeScene");
    AppService* service = AppService::instance;
    ASSERT_NE(service, nullptr);
    hp::Ref<AppService> serviceRef(service);
    engine.Tick();
    engine.Tick();
    // A lower bound, so the test does not depend on whether the sequence already counted during
    // the loading tick.
    EXPECT_GE(sceneTicks["HomeScene"], 2);

    Load("GameScene");
    // Sampled after the switch, so any count made during the switching tick itself is not mistaken
    // for a leaked sequence.
    const int homeTicks = sceneTicks["HomeScene"];
    EXPECT_EQ(engine.scene().name(), "GameScene");
    // The first service lives on; the new screen's copy has gone.
    EXPECT_EQ(AppService::instance, service);
    EXPECT_TRUE(serviceRef);
    EXPECT_EQ(service->gameObject()->scene(), &engine.scene());
    EXPECT_EQ(Count("Service"), 1u);
    // The old screen's sequence ended with it; the new screen's runs.
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(sceneTicks["HomeScene"], homeTicks);
    EXPECT_GE(sceneTicks["GameScene"], 5);
    // The one live sequence is the new screen's ticker; the old one must be gone from the
    // scheduler, not merely idle.
    EXPECT_EQ(engine.scheduler.liveCount(), 1u);
}

TEST_F(SceneSwitchTest, TheNewScenesCameraBecomesTheMainCamera) {
    Load("HomeScene");
    hp::Camera* first = engine.mainCamera;
    ASSERT_NE(first, nullptr);
    Load("GameScene");
    ASSERT_NE(engine.mainCamera, nullptr);
    EXPECT_NE(engine.mainCamera, first);
    EXPECT_EQ(engine.mainCamera->gameObject()->scene(), &engine.scene());
}

TEST_F(SceneSwitchTest, TweensOfTheOldSceneEndButAppWideOnesGoOn) {
    Load("HomeScene");
    GameObject* local = engine.scene().Find("Ticker");
    GameObject* kept = AppService::instance->gameObject();
    bool localDone = false, keptDone = false;
    engine.tweens.Move(local, {1, 0, 0}, 0.5f).OnComplete([&] { localDone = true; });
    engine.tweens.Move(kept, {1, 0, 0}, 0.5f).OnComplete([&] { keptDone = true; });
    Load("GameScene");
    // The kept tween can finish only if these ticks cover its 0.5 seconds, about 0.0125 s each.
    // That also makes the local callback's silence meaningful, as it had the same time to fire.
    for (int i = 0; i < 40; ++i) engine.Tick();
    EXPECT_FALSE(localDone);
    EXPECT_TRUE(keptDone);
    EXPECT_EQ(kept->transform.position(), (hp::Vec3{1, 0, 0}));
}

TEST_F(SceneSwitchTest, BackgroundLoadRunsAStagePerTickThenSwitches) {
    std::vector<int> stagesRun;
    engine.scenes.Register("LevelSelect", SceneBuilder(std::vector<std::function<void(Scene&)>>{
                                              [&](Scene&) { stagesRun.push_back(1); },
                                              [&](Scene&) { stagesRun.push_back(2); },
                                              [&](Scene& s) {
                                                  stagesRun.push_back(3);
                                                  Populate(s);
                                              }}));
    Load("HomeScene");
    auto load = engine.scenes.LoadSceneAsync("LevelSelect");
    engine.Tick();
    EXPECT_EQ(stagesRun, (std::vector<int>{1}));
    // One stage of three reports 0.3; a plain 1/3 would miss the 1e-5 tolerance.
    EXPECT_NEAR(load->progress, 0.3f, 1e-5);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.scene().name(), "HomeScene");
    engine.Tick();
    engine.Tick();
    // The third tick runs the last stage and also makes the switch, since the load is done and the
    // scene active right after it.
    EXPECT_EQ(stagesRun, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1);
    EXPECT_EQ(engine.scene().name(), "LevelSelect");
}

// A loading screen asks for its target as it is built; that must not pull
// the screen being built out from under the loader.
TEST_F(SceneSwitchTest, AScreenThatLoadsTheNextOneWhileBuilt) {
    engine.scenes.Register("LoadingScene", SceneBuilder([this](Scene& s) {
                               Populate(s);
                               s.engine().scenes.LoadSceneAsync("HomeScene");
                           }));
    auto loading = engine.scenes.LoadScene("LoadingScene");
    engine.Tick();
    EXPECT_TRUE(loading->isDone);
    EXPECT_EQ(engine.scene().name(), "LoadingScene");
    // The outer load is finished while the one requested inside its builder is still pending, and
    // the next tick serves that.
    EXPECT_TRUE(engine.scenes.loading());
    engine.Tick();
    EXPECT_EQ(engine.scene().name(), "HomeScene");
    // The service kept from the loading screen survives, and the copy built with HomeScene removes
    // itself, leaving one.
    EXPECT_EQ(Count("Service"), 1u);
}

TEST_F(SceneSwitchTest, AnUnknownSceneLeavesTheCurrentOne) {
    Load("HomeScene");
    auto load = engine.scenes.LoadScene("NoSuchScene");
    engine.Tick();
    // The request still returns a usable handle, but it is not reported as done after the tick.
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.scene().name(), "HomeScene");
}

}  // namespace
