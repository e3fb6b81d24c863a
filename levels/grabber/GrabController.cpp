#include "levels/grabber/GrabController.h"

namespace Grabber {

void GrabController::Describe(engine::TypeInfo<GrabController>& t) {
    t.Base<ClampController>()
        .Field("openRotation", &GrabController::openRotation)
        .Field("closeRotation", &GrabController::closeRotation);
}

}  // namespace Grabber

ENGINE_COMPONENT(Grabber::GrabController)
