/*
 * Delivers physics, particle, layout and application messages to a behaviour's protected handlers,
 * each call going through Run. The wrappers differ in whom they let through: some check the
 * destroy and active state, some also need the behaviour enabled, and the application messages
 * check nothing. Report turns a failure into an error log entry.
 */
#include "engine/core/Callbacks.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

// A null owner is allowed: the entry then says "callback" with an empty object name.
void Callbacks::Report(const Component* owner, const char* what) {
    Log::Error(fmt::format("{} on '{}' threw: {}", owner ? owner->TypeName() : std::string("callback"),
                           owner ? owner->gameObject().name : std::string(), what));
}

// Physics messages reach disabled behaviours too (so that a handler can
// enable one), but never objects on their way out.
namespace {
bool Deliverable(const Behaviour& b) { return !b.isDestroyPending() && b.gameObject().activeInHierarchy(); }
}  // namespace

void Callbacks::TriggerEnter(Behaviour& b, Collider& other) {
    if (Deliverable(b)) Run(&b, [&] { b.OnTriggerEnter(other); });
}
void Callbacks::TriggerStay(Behaviour& b, Collider& other) {
    if (Deliverable(b)) Run(&b, [&] { b.OnTriggerStay(other); });
}
// Unlike enter and stay, an exit also reaches an inactive object, so a handler can undo what its
// enter did after a deactivation. CollisionExit follows the same rule.
void Callbacks::TriggerExit(Behaviour& b, Collider& other) {
    if (!b.isDestroyPending()) Run(&b, [&] { b.OnTriggerExit(other); });
}
void Callbacks::CollisionEnter(Behaviour& b, const Collision& c) {
    if (Deliverable(b)) Run(&b, [&] { b.OnCollisionEnter(c); });
}
void Callbacks::CollisionStay(Behaviour& b, const Collision& c) {
    if (Deliverable(b)) Run(&b, [&] { b.OnCollisionStay(c); });
}
void Callbacks::CollisionExit(Behaviour& b, const Collision& c) {
    if (!b.isDestroyPending()) Run(&b, [&] { b.OnCollisionExit(c); });
}
// Requires the enabled flag too, unlike the physics messages.
void Callbacks::ParticleSystemStopped(Behaviour& b) {
    if (b.isActiveAndEnabled()) Run(&b, [&] { b.OnParticleSystemStopped(); });
}
void Callbacks::RectTransformDimensionsChange(Behaviour& b) {
    if (b.isActiveAndEnabled()) Run(&b, [&] { b.OnRectTransformDimensionsChange(); });
}
// Disabled or inactive behaviours are not filtered out here; whoever calls this decides who hears
// it.
void Callbacks::ApplicationPause(Behaviour& b, bool paused) {
    Run(&b, [&] { b.OnApplicationPause(paused); });
}
void Callbacks::ApplicationQuit(Behaviour& b) {
    Run(&b, [&] { b.OnApplicationQuit(); });
}

}  // namespace engine
