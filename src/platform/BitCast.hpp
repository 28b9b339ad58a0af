#pragma once
// The bits of one value read as another of the same size: std::bit_cast,
// which the browser build's standard library lacks.
#include <cstring>

namespace hp {

template <class To, class From>
To BitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace hp
