#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "shop/managers/ShopMachineSettings.h"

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
    // Inline so that the shop reads it without linking the cargo levels.
    static TutorialHandler* Instance() { return _instance.get(); }

    // How the machine reaches the shop's data manager: the cargo levels do
    // not link the shop, so the data manager listens here while it is enabled
    // (it survives scene loads, so it is there before any tutorial starts).
    inline static engine::Event<MachineSettings*> OnOverrideActiveMachineSettings;

    static void Describe(engine::TypeInfo<TutorialHandler>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    inline static engine::Ref<TutorialHandler> _instance;
};

}  // namespace Managers::Tutorial
