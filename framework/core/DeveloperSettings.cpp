/*
 * Describes the settings asset to the type registry and translates the toggle key between its enum
 * value and the name used in the data.
 */
#include "framework/core/DeveloperSettings.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"

namespace Brackwell::Settings {

// The strings are the names the data uses, so renaming one cuts off values already written under
// it. The key goes through a getter and setter because it is stored as text.
void DeveloperSettings::Describe(engine::TypeInfo<DeveloperSettings>& type) {
    type.Base<engine::Asset>()
        .Field("targetFrameRate", &DeveloperSettings::targetFrameRate, {-1, 1000})
        .Field("enableHandUI", &DeveloperSettings::enableHandUI)
        .Property<std::string>("toggleKey", &DeveloperSettings::ToggleKeyName, &DeveloperSettings::SetToggleKeyName)
        .Field("grabberSpeed", &DeveloperSettings::grabberSpeed, {0, 1000})
        .Field("initialProductCount", &DeveloperSettings::initialProductCount, {0, 1000000})
        .Field("inAppReviewLevel", &DeveloperSettings::inAppReviewLevel)
        .Field("enableABTestUI", &DeveloperSettings::enableABTestUI)
        .Field("controlType", &DeveloperSettings::controlType);
}

std::string DeveloperSettings::ToggleKeyName() const { return engine::KeyCodeName(toggleKey); }

void DeveloperSettings::SetToggleKeyName(const std::string& keyName) {
    // A known name is written straight into toggleKey. The warning prints toggleKey after a failed
    // lookup, as the key that stays.
    if (engine::KeyCodeFromName(keyName, toggleKey)) return;
    engine::Log::Warning(path() + ".json at /toggleKey: \"" + keyName + "\" is not a key name; keeping " +
                         engine::KeyCodeName(toggleKey));
}

}  // namespace Brackwell::Settings

ENGINE_ASSET(Brackwell::Settings::DeveloperSettings)
