/*
 * Switches a parent object and a pair of lights on and off, skipping references that are not set.
 */
#include "levels/grabber/MagnetIndicator.h"

namespace Grabber {

void MagnetIndicator::Describe(engine::TypeInfo<MagnetIndicator>& t) {
    t.Field("indicatorParent", &MagnetIndicator::indicatorParent)
        .Field("indicatorA", &MagnetIndicator::indicatorA)
        .Field("indicatorB", &MagnetIndicator::indicatorB);
}

void MagnetIndicator::SetActive(bool isActive) {
    if (indicatorParent) indicatorParent->SetActive(isActive);
}

// Both lights are set in the same call, so exactly one of the pair is switched on.
void MagnetIndicator::SetIndicator(bool isIndicatorA) {
    if (indicatorA) indicatorA->SetActive(isIndicatorA);
    if (indicatorB) indicatorB->SetActive(!isIndicatorA);
}

}  // namespace Grabber

ENGINE_STRUCT(Grabber::MagnetIndicator)
