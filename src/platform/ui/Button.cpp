#include "platform/ui/Button.hpp"

namespace hp {

void Button::OnClicked() {
    ++clickCount;
    // A copy: the handler may replace onClick while it runs.
    if (auto handler = onClick) handler();
}

}  // namespace hp
