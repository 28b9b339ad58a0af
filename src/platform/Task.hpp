#pragma once
// Timed sequences as C++20 coroutines. A sequence is a function returning
// hp::Task that co_awaits one of the waits below or another Task. It is
// started with Component::StartSequence and owned by that component.
//
//   hp::Task Bubble::Kill(int n) {
//       co_await hp::WaitSeconds{dieDelayCount};
//       ...
//   }
//
// Care with g++ 12: bind a conditional Task to a variable before awaiting it
// (`co_await (c ? a() : b())` destroys one twice), and never take coroutine
// parameters by reference to temporaries: they dangle once suspended.
#include <exception>
#include <functional>
#include <utility>

// libc++ 13 (emscripten's) has the coroutine library only under
// std::experimental; the language support is the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace hp::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace hp::co
#else
#include <experimental/coroutine>
namespace hp::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace hp::co
#endif

namespace hp {

struct SequenceEntry;

class Task final {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        SequenceEntry* entry = nullptr;
        co::coroutine_handle<> continuation;  // the sequence awaiting this one
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a Task runs it inside the awaiting sequence; the awaiting one
    // goes on when it has finished. The hand-off between the two goes back
    // through the scheduler's resume loop rather than by symmetric transfer,
    // which needs tail calls that not every target has.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle h_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, FixedStep, Predicate };

// Registers the wait of the sequence that suspends; defined in Scheduler.cpp.
void RegisterWait(Task::Handle h, WaitKind kind, double seconds, std::function<bool()> pred);

// Waits this many seconds of scaled game time (0 resumes in the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { RegisterWait(h, WaitKind::Seconds, seconds, {}); }
    void await_resume() const noexcept {}
};
// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { RegisterWait(h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};
// Waits for the end of this frame (after late updates and drawing).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { RegisterWait(h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};
// Waits for the next fixed physics step.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { RegisterWait(h, WaitKind::FixedStep, 0, {}); }
    void await_resume() const noexcept {}
};
// Checks the predicate once per frame, from the next frame on, and goes on
// when it holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { RegisterWait(h, WaitKind::Predicate, 0, std::move(predicate)); }
    void await_resume() const noexcept {}
};

// Identifies a started sequence, for StopSequence. Stale once it has ended.
class SequenceHandle final {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(unsigned long long id) : id_(id) {}
    unsigned long long id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    unsigned long long id_ = 0;
};

}  // namespace hp
