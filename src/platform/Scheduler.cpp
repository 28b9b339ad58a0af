/*
 * Runs coroutines as cooperative sequences, each tracked by one heap-held entry. Start runs a task
 * up to its first wait; RegisterWait stores in the entry what it waits for, and the pass for that
 * kind of wait continues it through Resume. When one sequence awaits another, both share the
 * entry, whose leaf is the one to run next. Kill ends an entry but leaves it in the list, and
 * Compact drops it once no pass is running.
 */
#include "platform/Scheduler.hpp"

#include <algorithm>
#include <cassert>

#include "platform/Clock.hpp"
#include "platform/Component.hpp"

namespace hp {

void Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (!p.entry) return;
    if (p.continuation) {
        // Hand the chain back to the sequence that awaited this one.
        p.entry->leaf = Handle::from_address(p.continuation.address());
        p.entry->handOff = true;
        return;
    }
    // Nothing awaited this one, so it is the root; Resume sees the flag and has Kill destroy the
    // frame.
    p.entry->done = true;
}

void Task::await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (!child.entry) return;
    child.entry->leaf = h_;
    // The child is run by the loop in Resume, not from here, so a long chain of awaits does not
    // nest on the call stack.
    child.entry->handOff = true;
}

void RegisterWait(Task::Handle h, WaitKind kind, double seconds, std::function<bool()> pred) {
    SequenceEntry* e = h.promise().entry;
    assert(e && "a sequence must be started with StartSequence");
    const Clock& clock = e->scheduler->clock();
    e->leaf = h;
    e->kind = kind;
    e->wakeTime = clock.time + seconds;
    // RunDue skips entries stamped with the current frame, so even a wait of 0 seconds begun in
    // frame 10 ends in frame 11 at the earliest.
    e->registeredFrame = clock.frameCount;
    e->registeredFixedStep = clock.fixedStepCount;
    e->predicate = std::move(pred);
}

Scheduler::~Scheduler() { StopEverything(); }

SequenceHandle Scheduler::Start(Component* owner, Task task) {
    if (!task.valid()) return {};
    auto entry = std::make_unique<SequenceEntry>();
    SequenceEntry& e = *entry;
    e.id = nextId_++;
    e.owner = owner;
    e.scheduler = this;
    e.root = task.release();
    e.leaf = e.root;
    e.root.promise().entry = &e;
    if (owner) ++owner->sequenceCount;
    entries_.push_back(std::move(entry));
    SequenceHandle handle(e.id);
    // A new sequence runs at once up to its first wait, as the game's own
    // timings count it.
    ++passDepth_;
    Resume(e);
    --passDepth_;
    // A task that never waits is already done here and its entry is freed, which is why the handle
    // took the id beforehand.
    if (passDepth_ == 0) Compact();
    return handle;
}

void Scheduler::Resume(SequenceEntry& e) {
    // Cleared before the body runs, because the body registers its next wait in these same fields.
    e.kind = WaitKind::None;
    e.predicate = nullptr;
    e.running = true;
    // A sequence that starts or finishes an awaited one hands the chain on
    // here, and the next in it runs in the same pass, as if called.
    do {
        e.handOff = false;
        e.leaf.resume();
    } while (e.handOff);
    e.running = false;
    if (e.killed || e.done) Kill(e);
}

void Scheduler::Kill(SequenceEntry& e) {
    // The owner lets go at once, so a sequence that destroys its own owner
    // never touches it again.
    if (e.owner) {
        --e.owner->sequenceCount;
        e.owner = nullptr;
    }
    // A coroutine's frame must not be destroyed while it is executing; Resume calls Kill again
    // once it has suspended.
    if (e.running) {
        e.killed = true;  // ended when it next suspends
        return;
    }
    if (e.root) {
        e.root.destroy();
        e.root = {};
        e.leaf = {};
    }
    e.done = true;
}

void Scheduler::Stop(const SequenceHandle& h) {
    for (auto& e : entries_)
        if (e->id == h.id() && !e->done) Kill(*e);
    if (passDepth_ == 0) Compact();
}

void Scheduler::StopAll(Component* owner) {
    if (!owner || owner->sequenceCount == 0) return;
    for (auto& e : entries_)
        if (e->owner == owner && !e->done) Kill(*e);
    if (passDepth_ == 0) Compact();
}

void Scheduler::StopEverything() {
    for (auto& e : entries_)
        if (!e->done) Kill(*e);
    if (passDepth_ == 0) Compact();
}

void Scheduler::RunFixedStepWaiters() {
    ++passDepth_;
    // Sequences started during the pass land beyond n and are left for a later one. Indexing
    // survives the list growing, and the raised passDepth_ keeps Compact from shifting entries.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.done || e.killed || e.kind != WaitKind::FixedStep) continue;
        if (e.registeredFixedStep < clock_.fixedStepCount) Resume(e);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void Scheduler::RunDue() {
    ++passDepth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.done || e.killed || e.registeredFrame >= clock_.frameCount) continue;
        switch (e.kind) {
            case WaitKind::NextFrame:
                Resume(e);
                break;
            case WaitKind::Seconds:
                // The tolerance keeps a rounding error in the clock's time from costing the wait
                // another frame.
                if (clock_.time + Clock::kEpsilon >= e.wakeTime) Resume(e);
                break;
            case WaitKind::Predicate:
                if (!e.predicate || e.predicate()) Resume(e);
                break;
            default:
                break;
        }
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void Scheduler::RunEndOfFrame() {
    ++passDepth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.done || e.killed || e.kind != WaitKind::EndOfFrame) continue;
        // The current frame is accepted here, so a wait begun earlier in frame 10 ends in that
        // same frame.
        if (e.registeredFrame <= clock_.frameCount) Resume(e);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void Scheduler::Compact() {
    auto dead = [](const std::unique_ptr<SequenceEntry>& e) { return e->done && !e->running; };
    if (std::any_of(entries_.begin(), entries_.end(), dead))
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), dead), entries_.end());
}

// A sequence killed while it runs still counts until it suspends.
size_t Scheduler::liveCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->done; }));
}

}  // namespace hp
