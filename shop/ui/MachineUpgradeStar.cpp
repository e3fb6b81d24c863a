/*
 * Lights a star of the upgrade bubble once, playing its tween and, if asked, its sound.
 */
#include "shop/ui/MachineUpgradeStar.h"

#include "engine/scene/FieldTraits.h"
#include "framework/core/AudioUtility.h"
#include "framework/tween/TweenGroup.h"

namespace UI::Shop {

void MachineUpgradeStar::Describe(engine::TypeInfo<MachineUpgradeStar>& t) {
    t.Field("showSound", &MachineUpgradeStar::showSound);
}

void MachineUpgradeStar::Awake() { _tween = GetComponent<Brackwell::Utilities::Tween::TweenGroup>(); }

void MachineUpgradeStar::Show(bool playSound) {
    // The button calls this for every earned star on each update; without the test, tween and
    // sound would repeat.
    if (_isShown) return;
    _isShown = true;
    if (_tween) _tween->PlayGroupB();
    if (playSound) ::Utilities::AudioUtility::PlaySound(showSound);
}

}  // namespace UI::Shop

ENGINE_COMPONENT(UI::Shop::MachineUpgradeStar)
