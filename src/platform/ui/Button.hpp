#pragma once
// A push button: onClick runs when a press on it is let go over it.
#include <functional>

#include "platform/ui/Selectable.hpp"

namespace hp {

class Button final : public ComponentOf<Button, Selectable> {
public:
    std::function<void()> onClick;
    int clickCount = 0;  // clicks so far, for the demo and tests

protected:
    void OnClicked() override;
};

}  // namespace hp
