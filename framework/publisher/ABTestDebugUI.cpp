/*
 * Sets up the variant dropdown at start and passes a tester's choice to the A/B test. Awake finds
 * the dropdown, Start decides between filling and hiding it, and OnTestVariantSelected sends the
 * chosen position over the test manager's static channel, so no reference to the manager is needed
 * for that.
 */
#include "framework/publisher/ABTestDebugUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/Dropdown.h"
#include "framework/core/ControlType.h"
#include "framework/core/CustomLogger.h"
#include "framework/publisher/VelmoraTandrelABTestManager.h"

#include <string>
#include <vector>

namespace UI {

using Brackwell::Manager::Publisher::VelmoraTandrelABTestManager;
using Brackwell::Settings::ControlType;
using Brackwell::Utilities::Debuggers::CustomLogger;

void ABTestDebugUI::Describe(engine::TypeInfo<ABTestDebugUI>& type) {
    type.Base<engine::Behaviour>()
        .Field("developerSettings", &ABTestDebugUI::developerSettings)
        .Operation("OnTestVariantSelected", &ABTestDebugUI::OnTestVariantSelected);
}

// The build is asked even when an override is set, because value_or evaluates its argument first;
// the override still wins.
bool ABTestDebugUI::IsDebugBuild() { return _debugBuildOverride.value_or(engine::Application::isDebugBuild()); }

void ABTestDebugUI::Awake() { _dropDown = GetComponentInChildren<engine::Dropdown>(true); }

void ABTestDebugUI::Start() {
    if (!developerSettings) CustomLogger::LogWarning(this, "No DeveloperSettings assigned: the variant dropdown stays hidden");
    // False whenever the settings are missing. InitDropDown relies on this, as it reads
    // developerSettings without a test of its own.
    bool show = developerSettings && developerSettings->enableABTestUI && IsDebugBuild();
    if (!_dropDown) {
        if (show) CustomLogger::LogWarning(this, "No Dropdown among the children: no variant can be forced");
    } else if (show) {
        InitDropDown();
    } else {
        _dropDown->gameObject().SetActive(false);
    }
    // Comes after the dropdown is set up and runs in every case, so the test is configured even
    // where the dropdown is hidden or absent.
    if (VelmoraTandrelABTestManager* abTest = VelmoraTandrelABTestManager::Instance()) abTest->LoadConfig();
}

void ABTestDebugUI::InitDropDown() {
    _dropDown->onValueChanged.Add(this, &ABTestDebugUI::OnTestVariantSelected);
    std::vector<std::string> names;
    // Options follow the order of the enum's names, and both SetValue below and the selection
    // handler treat a position as a ControlType value. The two must stay in step.
    for (const char* name : engine::EnumNames<ControlType>::names) names.emplace_back(name);
    _dropDown->ClearOptions();
    _dropDown->AddOptions(names);
    _dropDown->SetValue(static_cast<int>(developerSettings->controlType));
}

void ABTestDebugUI::OnTestVariantSelected(int index) { VelmoraTandrelABTestManager::OverrideVariant(index); }

}  // namespace UI

ENGINE_COMPONENT(UI::ABTestDebugUI)
