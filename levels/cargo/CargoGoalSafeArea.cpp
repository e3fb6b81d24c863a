/*
 * Pulses an outline between its authored width and minOutline while the object is enabled. Awake
 * records the renderers and the authored width, OnEnable starts the tween and listens for the
 * level's end, and OnDisable undoes both. The end of the level deactivates the object, which leads
 * to OnDisable as well.
 */
#include "levels/cargo/CargoGoalSafeArea.h"

#include "engine/tween/Tweens.h"
#include "framework/events/LevelEvents.h"

using Brackwell::Events::LevelEvents;

void CargoGoalSafeArea::Describe(engine::TypeInfo<CargoGoalSafeArea>& t) {
    t.Base<engine::Behaviour>()
        .Field("minOutline", &CargoGoalSafeArea::minOutline)
        .Field("outlineFadeDuration", &CargoGoalSafeArea::outlineFadeDuration)
        .Operation("EnableRenderers", &CargoGoalSafeArea::EnableRenderers);
}

void CargoGoalSafeArea::Awake() {
    for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(r);
    _outline = GetComponent<engine::Outline>();
    if (_outline) _originalOutlineWidth = _outline->outlineWidth;
}

void CargoGoalSafeArea::OnEnable() {
    LevelEvents::OnEnded.Add(this, &CargoGoalSafeArea::OnLevelEnded);
    if (!_outline) return;
    // The pulse starts from the current width, so it is put back to full first.
    _outline->outlineWidth = _originalOutlineWidth;
    engine::Ref<engine::Outline> outline = _outline;
    // With a width of 4, a minimum of 1 and a 1 second fade, one swing down and back takes 2
    // seconds.
    _pulse = engine::Tweens::To<float>([outline] { return outline ? outline->outlineWidth : 0.0f; },
                                       [outline](float w) {
                                           if (outline) outline->outlineWidth = w;
                                       },
                                       minOutline, outlineFadeDuration)
                 .SetTarget(*_outline)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void CargoGoalSafeArea::OnDisable() {
    LevelEvents::OnEnded.Remove(this, &CargoGoalSafeArea::OnLevelEnded);
    // Killed before the width is restored, or the tween could overwrite it.
    _pulse.Kill();
    if (_outline) _outline->outlineWidth = _originalOutlineWidth;
}

void CargoGoalSafeArea::EnableRenderers(bool enabled) {
    for (auto& r : _renderers)
        if (r) r->SetEnabled(enabled);
}

void CargoGoalSafeArea::OnLevelEnded() { gameObject().SetActive(false); }

ENGINE_COMPONENT(CargoGoalSafeArea)
