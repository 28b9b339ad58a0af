#pragma once
// Runs the timed sequences of one engine. Only the scheduler resumes a
// suspended sequence; a wait registered during a frame is due in a later
// pass, never in the one that registered it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Task.hpp"

namespace hp {

class Component;
class Clock;

struct SequenceEntry {
    unsigned long long id = 0;
    Component* owner = nullptr;
    Task::Handle root;
    Task::Handle leaf;  // the innermost suspended sequence of the chain
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    uint64_t registeredFrame = 0;
    uint64_t registeredFixedStep = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool handOff = false;  // the chain moved to another sequence: resume its leaf
    bool killed = false;
    bool done = false;
    class Scheduler* scheduler = nullptr;
};

class Scheduler final {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(Component* owner, Task task);
    void Stop(const SequenceHandle& h);
    void StopAll(Component* owner);
    void StopEverything();

    // The passes of a tick.
    void RunFixedStepWaiters();
    void RunDue();  // seconds, next frame, predicates
    void RunEndOfFrame();

    size_t liveCount() const;
    const Clock& clock() const { return clock_; }

private:
    void Resume(SequenceEntry& e);
    void Kill(SequenceEntry& e);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<SequenceEntry>> entries_;
    unsigned long long nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace hp
