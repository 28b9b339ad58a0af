#pragma once
// Base of what draws with a colour (sprites and texts): colour, sorting
// order and the enabled flag of the component.
#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {

class Graphic : public Component {
public:
    Color color = Color::White();
    int sortingOrder = 0;
};

}  // namespace hp
