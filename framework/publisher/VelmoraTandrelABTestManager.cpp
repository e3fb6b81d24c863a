/*
 * Decides which control scheme is in force and announces it on OnSetVariant. LoadConfig takes the
 * remote value, with the developer's choice as default, while OverrideConfig takes a tester's
 * index; both check the number before casting it, store it in _current and raise the channel.
 * LoadConfig runs again on each level-loaded event, when the SDK reports ready and when the debug
 * dropdown starts, so a forced variant lasts only until the next of these.
 */
#include "framework/publisher/VelmoraTandrelABTestManager.h"

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Resources.h"
#include "engine/services/PublisherSdk.h"
#include "framework/core/CustomLogger.h"
#include "framework/events/LevelEvents.h"

#include <fmt/format.h>

namespace Brackwell::Manager::Publisher {

using Events::LevelEvents;
using Settings::ControlType;
using Settings::DeveloperSettings;
using Utilities::Debuggers::CustomLogger;

namespace {
// Accepts 0 up to one less than the number of names, so -1 and the count itself are refused. This
// holds only while the enum's values run from 0 without gaps, in the order of its names.
bool IsControlType(int value) {
    return value >= 0 && value < static_cast<int>(engine::EnumNames<ControlType>::names.size());
}
}  // namespace

void VelmoraTandrelABTestManager::Describe(engine::TypeInfo<VelmoraTandrelABTestManager>& type) {
    // The settings field is registered without the underscore that its member name carries.
    type.Base<engine::Behaviour>()
        .Field("testEnabled", &VelmoraTandrelABTestManager::testEnabled)
        .Field("developerSettings", &VelmoraTandrelABTestManager::_developerSettings)
        .Operation("LoadConfig", &VelmoraTandrelABTestManager::LoadConfig)
        .Operation("OverrideConfig", &VelmoraTandrelABTestManager::OverrideConfig);
}

void VelmoraTandrelABTestManager::AwakeInstance() {
    // Quietly: a missing asset is reported when the test would use it.
    if (!_developerSettings)
        _developerSettings = engine::Resources::Load<DeveloperSettings>(DeveloperSettings::kResourcePath, true);
}

void VelmoraTandrelABTestManager::OnEnable() {
    // OnLoaded and OnOverrideConfig are static and outlive this manager, so OnDisable must remove
    // what is added here. While disabled, the manager hears neither level loads nor forced
    // variants.
    LevelEvents::OnLoaded.Add(this, &VelmoraTandrelABTestManager::LoadConfig);
    OnOverrideConfig.Add(this, &VelmoraTandrelABTestManager::OverrideConfig);
}

void VelmoraTandrelABTestManager::OnDisable() {
    LevelEvents::OnLoaded.Remove(this, &VelmoraTandrelABTestManager::LoadConfig);
    OnOverrideConfig.Remove(this, &VelmoraTandrelABTestManager::OverrideConfig);
}

bool VelmoraTandrelABTestManager::HasSettings() {
    if (_developerSettings) return true;
    CustomLogger::LogWarning(this, fmt::format("No DeveloperSettings assigned nor found at {}: the {} test does nothing",
                                               DeveloperSettings::kResourcePath, TEST_NAME));
    return false;
}

void VelmoraTandrelABTestManager::LoadConfig() {
    // A disabled test returns before the settings check, so it neither warns nor announces a
    // variant, and _current keeps its value.
    if (!testEnabled || !HasSettings()) return;
    // Read afresh on every load, so a changed developer setting counts from the next one.
    _default = _developerSettings->controlType;
    int remote = GetConfig(TEST_NAME, static_cast<int>(_default));
    if (IsControlType(remote)) {
        _current = static_cast<ControlType>(remote);
    } else {
        // A remote value the game has no controls for would leave the grabber
        // without a scheme: keep the developer's choice.
        CustomLogger::LogWarning(this, fmt::format("Test: {}, remote value {} is not a ControlType; keeping {}",
                                                   TEST_NAME, remote, engine::EnumToString(_default)));
        _current = _default;
    }
    // The enum is wrapped in a std::any here, so a listener must cast it back to ControlType; a
    // cast to int would fail. It is raised on every load, even when the variant is the same as
    // before.
    SetVariant(_current);
    CustomLogger::Log(this, fmt::format("Test: {}, Variant: {}", TEST_NAME, engine::EnumToString(_current)));
    CustomLogger::Log(this, fmt::format("Development Build: {} v{}", engine::FormatBool(engine::Application::isDebugBuild()),
                                        engine::Application::version()));
}

int VelmoraTandrelABTestManager::GetConfig(const std::string& testName, int defaultVal) {
    // The default goes along with the request, and the answer is returned unchecked; LoadConfig
    // does the range check.
    int value = engine::PublisherSdk::Get().GetRemoteConfigInt(testName, defaultVal);
    CustomLogger::Log(this, fmt::format("Test Name:{}, Config {} : Default {}", testName, value, defaultVal));
    return value;
}

void VelmoraTandrelABTestManager::OverrideConfig(int index) {
    if (!testEnabled) return;
    // A refused index changes nothing and raises nothing, so listeners stay with the variant
    // already in force.
    if (!IsControlType(index)) {
        CustomLogger::LogWarning(this, fmt::format("Override.Test: {}, {} is not a ControlType; keeping {}", TEST_NAME,
                                                   index, engine::EnumToString(_current)));
        return;
    }
    _current = static_cast<ControlType>(index);
    SetVariant(_current);
    CustomLogger::Log(this, fmt::format("Override.Test: {}, Variant: {}", TEST_NAME, engine::EnumToString(_current)));
}

}  // namespace Brackwell::Manager::Publisher

ENGINE_COMPONENT(Brackwell::Manager::Publisher::VelmoraTandrelABTestManager)
