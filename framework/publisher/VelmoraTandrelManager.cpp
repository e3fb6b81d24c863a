/*
 * Starts the publisher SDK and relays its ready report. AwakeInstance registers a callback and
 * then initializes the SDK; the callback leads to OnVelmoraTandrelReady, which invokes the wired
 * event before it loads the A/B configuration. OnDestroy withdraws the callback.
 */
#include "framework/publisher/VelmoraTandrelManager.h"

#include "engine/core/Callbacks.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "framework/publisher/VelmoraTandrelABTestManager.h"

namespace Brackwell::Manager::Publisher {

using Utilities::Debuggers::CustomLogger;

void VelmoraTandrelManager::Describe(engine::TypeInfo<VelmoraTandrelManager>& type) {
    type.Base<engine::Behaviour>()
        .Field("OnVelmoraTandrelReadyEvent", &VelmoraTandrelManager::OnVelmoraTandrelReadyEvent)
        .Operation("OnVelmoraTandrelReady", &VelmoraTandrelManager::OnVelmoraTandrelReady);
}

void VelmoraTandrelManager::AwakeInstance() {
    engine::PublisherSdk& sdk = engine::PublisherSdk::Get();
    // The SDK calls back later, from outside any component: run the handler
    // as this manager's own code, and not at all once it is gone.
    engine::Ref<VelmoraTandrelManager> self(this);
    // Registered before Initialize, so a ready report cannot come before there is a callback to
    // receive it.
    _readyCallback = sdk.AddReadyCallback([self] {
        VelmoraTandrelManager* manager = self.get();
        if (manager && !manager->isDestroyPending())
            engine::Callbacks::Run(manager, [manager] { manager->OnVelmoraTandrelReady(); });
    });
    sdk.Initialize();
}

void VelmoraTandrelManager::OnDestroy() {
    // Zero means nothing was registered, as in a copy that never reached AwakeInstance.
    if (_readyCallback) engine::PublisherSdk::Get().RemoveReadyCallback(_readyCallback);
    _readyCallback = 0;
}

void VelmoraTandrelManager::OnVelmoraTandrelReady() {
    OnVelmoraTandrelReadyEvent.Invoke();
    // The test component is optional. Loading again now lets values read before the SDK was ready
    // be replaced.
    if (auto* abTest = GetComponent<VelmoraTandrelABTestManager>()) abTest->LoadConfig();
    CustomLogger::Log(this, "TandrelSDK is ready");
}

}  // namespace Brackwell::Manager::Publisher

ENGINE_COMPONENT(Brackwell::Manager::Publisher::VelmoraTandrelManager)
