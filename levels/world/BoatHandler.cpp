/*
 * Switches off the door's renderer at Start if a tutorial handler has registered itself by then;
 * the door object itself stays active.
 */
#include "levels/world/BoatHandler.h"

#include "levels/ui/TutorialHandler.h"

namespace Boat {

void BoatHandler::Describe(engine::TypeInfo<BoatHandler>& t) {
    t.Base<engine::Behaviour>().Field("shipDoor", &BoatHandler::shipDoor);
}

void BoatHandler::Start() {
    if (Managers::Tutorial::TutorialHandler::Instance() && shipDoor) shipDoor->SetEnabled(false);
}

}  // namespace Boat

ENGINE_COMPONENT(Boat::BoatHandler)
