#include "engine/services/PublisherSdk.h"

#include "engine/core/RunState.h"
#include "engine/services/LocalPublisherSdk.h"

namespace engine {

namespace {
std::unique_ptr<PublisherSdk>& Installed() {
    static std::unique_ptr<PublisherSdk> sdk;
    return sdk;
}
}  // namespace

PublisherSdk& PublisherSdk::Get() {
    auto& sdk = Installed();
    if (!sdk) sdk = std::make_unique<LocalPublisherSdk>();
    return *sdk;
}

// Destroys the previous SDK, so a reference taken from Get earlier must not be used afterwards.
void PublisherSdk::Install(std::unique_ptr<PublisherSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace engine

ENGINE_RUN_STATE([] { engine::Installed() = std::make_unique<engine::LocalPublisherSdk>(); })
