#pragma once
#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"

namespace Grabber {

// The pair of lights on a magnet's housing: A lit while it pulls (or sorts
// kind A), B otherwise.
struct MagnetIndicator {
    engine::Ref<engine::GameObject> indicatorParent;
    engine::Ref<engine::GameObject> indicatorA;
    engine::Ref<engine::GameObject> indicatorB;

    static void Describe(engine::TypeInfo<MagnetIndicator>& t);

    void SetActive(bool isActive);
    void SetIndicator(bool isIndicatorA);
};

}  // namespace Grabber
