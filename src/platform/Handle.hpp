#pragma once
// Generation-checked references. Anything that can outlive what it points to
// (tweens, delayed calls, sequences, cached references) holds a Ref<T>
// instead of a raw pointer: once the target is destroyed its slot's
// generation moves on and the Ref resolves to nullptr.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hp {

class Trackable;

// The table of live trackables of one thread. Slots are reused; each reuse
// bumps the generation so old references can tell.
class Registry final {
public:
    struct Slot {
        Trackable* ptr = nullptr;
        uint32_t generation = 1;
    };
    static Registry& Current();

    uint32_t Add(Trackable* t);
    void Remove(uint32_t index);
    Trackable* Resolve(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    uint32_t GenerationOf(uint32_t index) const { return slots_[index].generation; }
    size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// Base of everything a Ref can point to (scene objects and components).
class Trackable {
public:
    Trackable() : slot_(Registry::Current().Add(this)) {}
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() { Registry::Current().Remove(slot_); }
    uint32_t trackSlot() const { return slot_; }
    uint32_t trackGeneration() const { return Registry::Current().GenerationOf(slot_); }

private:
    uint32_t slot_;
};

template <class T>
class Ref final {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* t) {
        if (t) {
            index_ = t->trackSlot();
            generation_ = t->trackGeneration();
        }
    }
    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Registry::Current().Resolve(index_, generation_));
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    void reset() { generation_ = 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace hp
