/*
 * Hands the frame rate from the assigned settings to the application once, on waking; a later
 * change to the settings is not picked up here.
 */
#include "framework/settings/TargetFramerate.h"

#include "engine/core/Application.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"

namespace Brackwell::Utilities::Performance {

void TargetFramerate::Describe(engine::TypeInfo<TargetFramerate>& type) {
    type.Base<engine::Behaviour>().Field("settings", &TargetFramerate::settings);
}

void TargetFramerate::Awake() {
    // The settings are read through this reference below, so an unset one has to leave first.
    if (!settings) {
        Debuggers::CustomLogger::LogWarning(this, "No DeveloperSettings assigned: the frame rate is left as it is");
        return;
    }
    engine::Application::SetTargetFrameRate(settings->targetFrameRate);
}

}  // namespace Brackwell::Utilities::Performance

ENGINE_COMPONENT(Brackwell::Utilities::Performance::TargetFramerate)
