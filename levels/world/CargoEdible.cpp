/*
 * Plays the eating of a cargo whose bites are renderers below its intact mesh. Awake collects the
 * renderers, Start hides the bites, and Consume starts a routine that swaps the mesh for the
 * bites, shrinks them in turn and deactivates the object. Both the routine and OnDisable stop the
 * scale tweens.
 */
#include "levels/world/CargoEdible.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "levels/game/Cargo.h"

void CargoEdible::Describe(engine::TypeInfo<CargoEdible>& t) {
    t.Base<engine::Behaviour>()
        .Requires<Cargo>()
        .Field("sequenceDelay", &CargoEdible::sequenceDelay)
        .Field("sequenceInterval", &CargoEdible::sequenceInterval)
        .Field("scaleDownDuration", &CargoEdible::scaleDownDuration)
        .Field("scaleDownEase", &CargoEdible::scaleDownEase)
        .Field("particleEffect", &CargoEdible::particleEffect)
        .Operation("Consume", &CargoEdible::Consume);
}

void CargoEdible::Awake() {
    _meshRenderer = GetComponentInChildren<engine::MeshRenderer>();
    _parts.clear();
    if (!_meshRenderer) return;
    for (engine::MeshRenderer* r : _meshRenderer->GetComponentsInChildren<engine::MeshRenderer>()) _parts.emplace_back(r);
}

std::vector<engine::MeshRenderer*> CargoEdible::Parts() const {
    std::vector<engine::MeshRenderer*> out;
    for (const auto& p : _parts)
        if (p) out.push_back(p.get());
    return out;
}

void CargoEdible::Start() {
    for (auto& p : _parts)
        if (p && p != _meshRenderer) p->SetEnabled(false);
}

void CargoEdible::Consume() {
    // Without renderers there is nothing to eat, and nothing happens.
    if (_parts.empty() || _isBeingEaten) return;
    // Not reset here, so a second Consume, from an animal or a funnel, is ignored.
    _isBeingEaten = true;
    StartRoutine(EatSequence());
}

engine::Routine CargoEdible::EatSequence() {
    co_await engine::WaitForSeconds(sequenceDelay);
    if (particleEffect) particleEffect->Play();
    // The reverse of Start: the intact mesh goes off and the bites come on.
    for (auto& p : _parts)
        if (p) p->SetEnabled(p != _meshRenderer);
    // The intact mesh takes a step too, without shrinking. With three bites and an interval of 0.3
    // s, the bites start at 0.3, 0.6 and 0.9 s and the loop ends at 1.2 s. A scaleDownDuration
    // longer than the interval would cut the last bite short.
    for (size_t i = 0; i < _parts.size(); ++i) {
        // Fetched anew at each step, as a part may be destroyed during a wait.
        engine::MeshRenderer* part = _parts[i].get();
        if (part && _parts[i] != _meshRenderer)
            engine::TransformTweens::Scale(part->transform(), engine::Vector3(0.0f), scaleDownDuration)
                .SetEase(scaleDownEase);
        co_await engine::WaitForSeconds(sequenceInterval);
    }
    if (particleEffect) particleEffect->Stop(true);
    KillPartTweens();
    gameObject().SetActive(false);
}

void CargoEdible::KillPartTweens() {
    for (auto& p : _parts)
        if (p) engine::Tweens::Kill(p->transform());
}

void CargoEdible::OnDisable() { KillPartTweens(); }

ENGINE_COMPONENT(CargoEdible)
