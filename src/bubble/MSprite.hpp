#pragma once
// Marks a pooled visual (a bubble picture or an effect animation): the
// identifier it was made for and whether someone holds it now. A pooled copy
// is free again as soon as `isInUsed` is cleared, wherever it is parked.
#include "platform/Component.hpp"

class MSprite final : public hp::ComponentOf<MSprite> {
public:
    int id = 0;
    bool isInUsed = false;
};
