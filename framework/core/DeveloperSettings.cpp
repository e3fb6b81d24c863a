#include "framework/core/DeveloperSettings.h"

#include "engine/scene/FieldTraits.h"

namespace Brackwell::Settings {

void DeveloperSettings::Describe(engine::TypeInfo<DeveloperSettings>& type) {
    type.Base<engine::Asset>()
        .Field("targetFrameRate", &DeveloperSettings::targetFrameRate)
        .Field("enableHandUI", &DeveloperSettings::enableHandUI)
        .Field("toggleKey", &DeveloperSettings::toggleKey)
        .Field("grabberSpeed", &DeveloperSettings::grabberSpeed)
        .Field("initialProductCount", &DeveloperSettings::initialProductCount)
        .Field("inAppReviewLevel", &DeveloperSettings::inAppReviewLevel)
        .Field("enableABTestUI", &DeveloperSettings::enableABTestUI)
        .Field("controlType", &DeveloperSettings::controlType);
}

}  // namespace Brackwell::Settings

ENGINE_ASSET(Brackwell::Settings::DeveloperSettings)
