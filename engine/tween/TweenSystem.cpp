#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// With a world present, the tween shortcuts use its system.
const bool g_providerInstalled = [] {
    TweenManager::SetProvider([]() -> TweenManager* {
        if (!World::HasCurrent()) return nullptr;
        return &World::Current().GetSystem<TweenSystem>().manager();
    });
    return true;
}();

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::OnTweens() { _manager.Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

}  // namespace engine
