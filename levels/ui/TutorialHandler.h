#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/data/ShopMachineSettings.h"
#include "framework/level/TutorialLink.h"

namespace Managers::Tutorial {

// Its presence makes a cargo level the tutorial level. At its first frame it
// hands its machine to the shop, so that a won tutorial restocks that machine
// and its end is handled as that machine's level; its trigger volume at the
// funnel announces the grabber's first arrival there.
class TutorialHandler : public engine::Behaviour {
public:
    using MachineSettings = Shop::Products::Base::ShopMachineSettings;

    engine::Ref<MachineSettings> machineSettings;  // designer-set: the machine this level refills
    bool isFunnelHit = false;

    // The handler of the running tutorial level; null once its scene is gone.
    // The shop asks the framework's TutorialLink, which holds the same handler.
    static TutorialHandler* Instance() { return dynamic_cast<TutorialHandler*>(TutorialLink::Handler()); }

    static void Describe(engine::TypeInfo<TutorialHandler>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Managers::Tutorial
