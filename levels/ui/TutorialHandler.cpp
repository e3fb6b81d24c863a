/*
 * Registers the handler in Awake, passes its machine to the shop in Start, and turns the grabber's
 * first entry into the trigger into a single FunnelAreaHit event. Registering in Awake lets code
 * that runs in Start, such as TutorialUI, find the handler through Instance().
 */
#include "levels/ui/TutorialHandler.h"

#include "engine/physics/Collider.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/ShopEvents.h"
#include "framework/events/TutorialEvents.h"

#include <vector>

namespace Managers::Tutorial {

using Brackwell::Utilities::Debuggers::CustomLogger;

void TutorialHandler::Describe(engine::TypeInfo<TutorialHandler>& type) {
    type.Base<engine::Behaviour>().Field("machineSettings", &TutorialHandler::machineSettings);
}

void TutorialHandler::Awake() { TutorialLink::SetHandler(this); }

void TutorialHandler::Start() {
    MachineSettings* machine = machineSettings.get();
    if (!machine) {
        // Without a machine the tutorial's cargo has nowhere to go; the level
        // still plays and ends like any other.
        CustomLogger::LogWarning(this, "No machineSettings assigned: the tutorial restocks no machine");
        return;
    }
    // An empty listener list only earns a warning: the machine is still initialised and the event
    // still raised.
    if (TutorialLink::OnOverrideActiveMachineSettings.Empty())
        CustomLogger::LogWarning(this, "No shop data service is running: the tutorial's products restock nothing");
    ::Events::ShopEvents::InitializeMachineSettings(std::vector<MachineSettings*>{machine});
    TutorialLink::OnOverrideActiveMachineSettings.Raise(machine);
}

void TutorialHandler::OnTriggerEnter(engine::Collider& other) {
    if (isFunnelHit || !other.gameObject().CompareTag("Grabber")) return;
    // Set before the event goes out, so a grabber that leaves and returns announces nothing more.
    isFunnelHit = true;
    TutorialEvents::FunnelAreaHit();
}

}  // namespace Managers::Tutorial

ENGINE_COMPONENT(Managers::Tutorial::TutorialHandler)
