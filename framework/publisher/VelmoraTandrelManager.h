#pragma once
#include "engine/core/PersistentEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/PublisherSdk.h"
#include "framework/core/Singleton.h"

namespace Brackwell::Manager::Publisher {

// Starts the publisher's SDK when the game starts and passes on its ready
// report: to the designer-wired list, and to the A/B test on the same object.
class VelmoraTandrelManager : public Utilities::Singleton<VelmoraTandrelManager> {
public:
    engine::PersistentEvent OnVelmoraTandrelReadyEvent;  // designer-wired

    void OnVelmoraTandrelReady();

    static void Describe(engine::TypeInfo<VelmoraTandrelManager>& type);

protected:
    // Only the registered copy reaches this, so a duplicate never registers a
    // second ready callback with the SDK.
    void AwakeInstance() override;
    void OnDestroy() override;

private:
    engine::PublisherSdk::CallbackId _readyCallback = 0;
};

}  // namespace Brackwell::Manager::Publisher
