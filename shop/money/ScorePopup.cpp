/*
 * Takes a popup through one showing: Show writes the text, starts the effects and the countdown,
 * Update counts down while the popup is shown, and Hide ends that state and plays group B.
 * Destruction is scheduled from Show itself, so it does not depend on Hide.
 */
#include "shop/money/ScorePopup.h"

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldTraits.h"
#include "framework/ui/BigNumberSuffix.h"

namespace UI {

void ScorePopup::Describe(engine::TypeInfo<ScorePopup>& type) {
    type.Base<engine::Behaviour>()
        .Field("counterTimer", &ScorePopup::counterTimer)
        .Field("destroyTimer", &ScorePopup::destroyTimer)
        .Operation("Show", &ScorePopup::Show);
}

void ScorePopup::Awake() {
    _tweenGroup = engine::Ref<Brackwell::Utilities::Tween::TweenGroup>(
        GetComponent<Brackwell::Utilities::Tween::TweenGroup>());
    _tmp = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>(true));
    _effects = engine::Ref<engine::ParticleSystem>(GetComponentInChildren<engine::ParticleSystem>(true));
}

void ScorePopup::Show(int value) {
    if (engine::ParticleSystem* effects = _effects.get()) effects->Play();
    _isShown = true;
    _currentValue = value;
    if (engine::Text* label = _tmp.get()) label->SetText("$" + Utilities::BigNumberSuffix::Convert(value));
    if (auto* group = _tweenGroup.get()) group->PlayGroupA();
    _timer = counterTimer;
    // Both times run from the show: with the defaults the hide starts at 1.5 s, which leaves 3.5 s
    // for group B before the object goes at 5 s.
    engine::Destroy(&gameObject(), destroyTimer);
}

void ScorePopup::Update() {
    if (!_isShown) return;
    // For a value of 0 Hide returns early and Update keeps coming here; the countdown then stops
    // at -1 or just below.
    if (_timer > -1.0f) _timer -= engine::Time::deltaTime();
    if (_timer <= 0.0f) Hide();
}

void ScorePopup::Hide() {
    // A popup of nothing stays as it was shown until it is destroyed.
    if (_currentValue == 0) return;
    _isShown = false;
    if (auto* group = _tweenGroup.get()) group->PlayGroupB();
}

}  // namespace UI

ENGINE_COMPONENT(UI::ScorePopup)
