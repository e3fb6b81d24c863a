/*
 * Moves its object to the configured world position at Start if a tutorial handler exists, and
 * otherwise disables the component, leaving the object where it is.
 */
#include "levels/ui/GrabControlTutorial.h"

#include "levels/ui/TutorialHandler.h"

namespace Managers::Tutorial {

void GrabControlTutorial::Describe(engine::TypeInfo<GrabControlTutorial>& t) {
    t.Base<engine::Behaviour>().Field("grabberPosition", &GrabControlTutorial::grabberPosition);
}

void GrabControlTutorial::Start() {
    if (TutorialHandler::Instance()) transform().SetPosition(grabberPosition);
    else SetEnabled(false);
}

}  // namespace Managers::Tutorial

ENGINE_COMPONENT(Managers::Tutorial::GrabControlTutorial)
