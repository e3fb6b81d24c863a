/*
 * Writes the application's version with a leading "v" on a label at wake-up, so version 1.2 would
 * read "v1.2"; without a label it logs a warning and stops.
 */
#include "framework/ui/LoadingUI.h"

#include "engine/scene/FieldTraits.h"
#include "engine/core/Application.h"
#include "engine/ui/Text.h"
#include "framework/core/CustomLogger.h"

void LoadingUI::Describe(engine::TypeInfo<LoadingUI>& type) {
    type.Field("buildVersion", &LoadingUI::buildVersion);
}

void LoadingUI::Awake() {
    if (!buildVersion) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No build version label is assigned.");
        return;
    }
    buildVersion->SetText("v" + engine::Application::version());
}

ENGINE_COMPONENT(LoadingUI)
