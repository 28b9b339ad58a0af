/*
 * Reports a switched-off bubble's list place to its pool, if one exists.
 */
#include "bubble/PoolSlot.hpp"

#include "bubble/PoolingManager.hpp"

void PoolSlot::OnDisable() {
    if (PoolingManager* p = pool.get()) p->BubbleSwitchedOff(index);
}
