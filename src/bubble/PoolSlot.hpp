#pragma once
// Sits on every bubble object the pool makes and tells the pool when the
// object is switched off, the only way a bubble becomes free again. The pool
// keeps those objects as candidates and never scans what is in use.
#include <cstddef>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"

class PoolingManager;

class PoolSlot final : public hp::ComponentOf<PoolSlot> {
public:
    hp::Ref<PoolingManager> pool;
    size_t index = 0;  // the object's place in the pool's bubble list

    void OnDisable() override;
};
