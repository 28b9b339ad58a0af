// Timed sequences: waits land on their frames, owners end them, nesting works.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.hpp"

namespace {

// Its coroutines log a mark at each point they pass, so tests can read the order and the frame of
// each resumption.
struct Owner final : hp::ComponentOf<Owner> {
    // Kept outside the component, so a test can read it after the owner is gone.
    std::shared_ptr<std::vector<std::string>> logPtr = std::make_shared<std::vector<std::string>>();
    // Declared after logPtr because members are initialised in declaration order; the other way
    // round, the reference would bind through an unset pointer.
    std::vector<std::string>& log = *logPtr;
    // The mark is taken by value so that it lives in the coroutine frame. A reference to the
    // caller's temporary would dangle once the sequence suspends.
    hp::Task WaitThenMark(float seconds, std::string mark) {
        co_await hp::WaitSeconds{seconds};
        log.push_back(mark);
    }
    hp::Task Inner() {
        co_await hp::WaitSeconds{0.1f};
        log.push_back("inner");
        co_await hp::NextFrame{};
        log.push_back("inner-end");
    }
    hp::Task Outer() {
        log.push_back("outer-start");
        // Outer goes on in the same tick in which Inner finishes: one tick logs both "inner-end"
        // and "outer-end".
        co_await Inner();
        log.push_back("outer-end");
    }
    hp::Task Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("f" + std::to_string(engine().clock.frameCount));
            co_await hp::NextFrame{};
        }
    }
};

// The members are initialised in this order: obj needs engine, owner needs obj. It is not a gtest
// class, so the table of owner-ending cases can build a fresh one per case.
struct Env {
    hp::Engine engine;
    hp::GameObject* obj = engine.scene().CreateObject("owner");
    Owner* owner = obj->AddComponent<Owner>();
    // Ticks while the next tick still ends at or before `seconds`.
    void TickUntil(double seconds) {
        while (engine.clock.time + hp::Clock::kTickSeconds <= seconds + 1e-9) engine.Tick();
    }
};
struct Fixture : ::testing::Test, Env {};

TEST_F(Fixture, WaitLandsOnItsFrameNotBefore) {
    // 0.3 s is 18 ticks of 1/60 s: TickUntil(0.29) stops after 17 (0.2833 s) and TickUntil(0.31)
    // adds one. 0.3f is slightly above 0.3, so the wait has to allow for rounding to end on tick
    // 18.
    owner->StartSequence(owner->WaitThenMark(0.3f, "done"));
    TickUntil(0.29);
    EXPECT_TRUE(owner->log.empty()) << "not at 0.29 s";
    TickUntil(0.31);
    EXPECT_EQ(owner->log, std::vector<std::string>{"done"}) << "at 0.31 s";
}

TEST_F(Fixture, QuarterSecondIsFifteenFrames) {
    // 0.25 s summed from 1/60 steps must not land a frame late.
    owner->StartSequence(owner->WaitThenMark(0.25f, "done"));
    for (int i = 0; i < 14; ++i) engine.Tick();
    EXPECT_TRUE(owner->log.empty());
    engine.Tick();
    EXPECT_EQ(owner->log.size(), 1u);
}

TEST_F(Fixture, StartedSequenceRunsToFirstWaitAtOnceAndNextFrameIsNextTick) {
    owner->StartSequence(owner->Frames(3));
    // Starting runs the body up to its first wait, still at frame 0. Two ticks bring f1 and f2,
    // and the loop is left suspended at its third NextFrame.
    EXPECT_EQ(owner->log, std::vector<std::string>{"f0"});
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(Fixture, ZeroWaitResumesNextFrame) {
    owner->StartSequence(owner->WaitThenMark(0, "now"));
    EXPECT_TRUE(owner->log.empty());
    engine.Tick();
    EXPECT_EQ(owner->log.size(), 1u);
}

TEST_F(Fixture, NestedSequenceRunsInsideAndParentGoesOn) {
    owner->StartSequence(owner->Outer());
    EXPECT_EQ(owner->log, std::vector<std::string>{"outer-start"});
    TickUntil(0.1);
    EXPECT_EQ(owner->log.back(), "inner");
    engine.Tick();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"outer-start", "inner", "inner-end", "outer-end"}));
}

// Each case strikes while Outer is suspended inside Inner's 0.1 s wait. Ticking on to 1.0 s gives
// a surviving sequence time to log more, and liveCount shows whether the scheduler still holds
// one.
TEST(Sequence, DeactivatingOrStoppingTheOwnerEndsNestedSequences) {
    struct Case {
        const char* name;
        std::function<void(Env&)> end;
    };
    std::vector<Case> cases = {
        {"deactivate", [](Env& f) { f.obj->SetActive(false); }},
        {"deactivate parent",
         [](Env& f) {
             // SetActive is called on the parent alone, so the sequence has to end through the
             // hierarchy.
             auto* parent = f.engine.scene().CreateObject("parent");
             f.obj->SetParent(parent);
             parent->SetActive(false);
         }},
        {"stop all", [](Env& f) { f.owner->StopAllSequences(); }},
        {"destroy", [](Env& f) { f.engine.scene().Destroy(f.obj); }},
    };
    for (auto& c : cases) {
        Env f;
        // Shares the log before the owner is ended; after the "destroy" case f.owner must not be
        // used.
        auto log = f.owner->logPtr;
        f.owner->StartSequence(f.owner->Outer());
        c.end(f);
        f.TickUntil(1.0);
        EXPECT_EQ(*log, std::vector<std::string>{"outer-start"}) << c.name;
        EXPECT_EQ(f.engine.scheduler.liveCount(), 0u) << c.name;
    }
}

TEST_F(Fixture, InactiveOwnerStartsNothing) {
    obj->SetActive(false);
    EXPECT_FALSE(owner->StartSequence(owner->WaitThenMark(0, "x")));
    EXPECT_EQ(engine.scheduler.liveCount(), 0u);
}

TEST_F(Fixture, PredicateIsCheckedEachFrame) {
    bool open = false;
    struct Waiter final : hp::ComponentOf<Waiter> {
        bool* flag = nullptr;
        int done = 0;
        hp::Task Run() {
            co_await hp::WaitUntil{[this] { return *flag; }};
            ++done;
        }
    };
    auto* w = obj->AddComponent<Waiter>();
    // Set before StartSequence, since the predicate dereferences flag.
    w->flag = &open;
    w->StartSequence(w->Run());
    for (int i = 0; i < 5; ++i) engine.Tick();
    EXPECT_EQ(w->done, 0);
    open = true;
    engine.Tick();
    EXPECT_EQ(w->done, 1);
}

// The sequence is running when it deactivates its owner, and a coroutine frame may not be
// destroyed until it suspends, so the end has to wait for the co_await. The second increment is
// then not reached.
TEST_F(Fixture, SequenceThatDeactivatesItsOwnOwnerEndsCleanly) {
    struct SelfStopper final : hp::ComponentOf<SelfStopper> {
        int steps = 0;
        hp::Task Run() {
            ++steps;
            gameObject()->SetActive(false);  // ends this very sequence at its next wait
            co_await hp::NextFrame{};
            ++steps;
        }
    };
    auto* s = obj->AddComponent<SelfStopper>();
    s->StartSequence(s->Run());
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(s->steps, 1);
    EXPECT_EQ(engine.scheduler.liveCount(), 0u);
}

}  // namespace
