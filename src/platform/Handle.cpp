/*
 * Hands out slots, the last freed first, and raises a slot's generation on removal so that older
 * Refs stop resolving; the table is per thread, so a Ref must be used on the thread that made it.
 */
#include "platform/Handle.hpp"

namespace hp {

Registry& Registry::Current() {
    thread_local Registry registry;
    return registry;
}

uint32_t Registry::Add(Trackable* t) {
    if (!free_.empty()) {
        uint32_t i = free_.back();
        free_.pop_back();
        slots_[i].ptr = t;
        return i;
    }
    slots_.push_back({t, 1});
    return static_cast<uint32_t>(slots_.size() - 1);
}

void Registry::Remove(uint32_t index) {
    Slot& s = slots_[index];
    s.ptr = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 marks an empty Ref
    free_.push_back(index);
}

}  // namespace hp
