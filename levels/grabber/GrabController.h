#pragma once
#include "levels/grabber/ClampController.h"

namespace Grabber {

// The older bucket controller: swings the clamps to fixed rotations.
class GrabController : public ClampController {
public:
    engine::Vector3 openRotation{0.0f, 0.0f, 35.0f};
    engine::Vector3 closeRotation{0.0f};

    static void Describe(engine::TypeInfo<GrabController>& t);

protected:
    engine::Vector3 ClampRotation(bool open) override { return open ? openRotation : closeRotation; }
};

}  // namespace Grabber
