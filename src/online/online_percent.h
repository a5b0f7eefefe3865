#pragma once
// Percentages the online mode shows or sends are rounded to the nearest integer with halves to
// the even neighbour (12.5 shows as 12), and are 0 when nothing was won or lost.
#include <cfenv>
#include <cmath>

namespace online {

/// `value` rounded half to even; 0 for a value that is not a number.
inline int roundHalfToEven(float value) {
    if (!std::isfinite(value)) return 0;
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float rounded = std::nearbyint(value);
    std::fesetround(mode);
    return static_cast<int>(rounded);
}

} // namespace online
