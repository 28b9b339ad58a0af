#pragma once
// Marks a pooled visual (a bubble picture or an effect animation): the
// identifier it was made for and whether someone holds it now. A pooled copy
// is free again as soon as `isInUsed` is cleared, wherever it is parked.
#include <cstddef>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"

class PoolingManager;

class MSprite final : public hp::ComponentOf<MSprite> {
public:
    // Reads and assigns as a bool. Clearing it tells the pool that made the
    // copy, so the pool keeps its free copies at hand instead of looking
    // through everything it ever made.
    class InUseFlag final {
    public:
        InUseFlag& operator=(bool inUse);
        operator bool() const { return inUse_; }

    private:
        friend class PoolingManager;
        bool inUse_ = false;
        hp::Ref<PoolingManager> pool_;  // none until a pool stamps the copy
        int list_ = 0;                  // which of the pool's lists holds it
        size_t index_ = 0;              // its place in that list
        int id_ = 0;                    // the identifier it was made for
    };

    int id = 0;
    InUseFlag isInUsed;
};
