#pragma once
// How a tutorial hint goes away ("@dismissMethod" of the tutorial list file).
#include <cstdint>

enum class DismissMethod : int32_t {
    afterFiveSecond = 0,
    afterClick = 1,
    eitherFiveSecondOrClick = 2,
    swapClick = 11,
    laternToFill = 12,
    buySomething = 13,
};
