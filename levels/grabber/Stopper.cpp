/*
 * Keeps a counter per side and removes drag towards any side whose counter is above zero.
 */
#include "levels/grabber/Stopper.h"

namespace Stoppers {

void Count(Stopper side, int value, int& left, int& right, int& bottom) {
    switch (side) {
        case Stopper::Left: left += value; break;
        case Stopper::Right: right += value; break;
        case Stopper::Bottom: bottom += value; break;
    }
}

// With left at 1, (-0.5, 0.2) becomes (0, 0.2), while an x of -0.005 passes unchanged.
engine::Vector2 Unblocked(const engine::Vector3& amount, int left, int right, int bottom) {
    float ax = amount.x;
    if (left > 0 && ax < -0.01f) ax = 0.0f;
    if (ax > 0.01f && right > 0) ax = 0.0f;
    float ay = amount.y;
    if (bottom > 0 && ay < -0.01f) ay = 0.0f;
    return {ax, ay};
}

}  // namespace Stoppers
