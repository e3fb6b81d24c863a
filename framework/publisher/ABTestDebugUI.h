#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/DeveloperSettings.h"

#include <optional>

namespace engine {
class Dropdown;
}

namespace UI {

// A tester's dropdown that forces a variant of the controls A/B test. Shown
// only in debug builds with the developer settings' switch on; either way it
// makes the A/B test read its configuration at its first frame.
class ABTestDebugUI : public engine::Behaviour {
public:
    engine::Ref<Brackwell::Settings::DeveloperSettings> developerSettings;  // designer-set

    void OnTestVariantSelected(int index);

    engine::Dropdown* dropDown() const { return _dropDown.get(); }

    // Whether this counts as a debug build: the build's own answer unless
    // overridden (tests and tools check both kinds in one binary).
    static bool IsDebugBuild();
    static void OverrideDebugBuild(std::optional<bool> debugBuild) { _debugBuildOverride = debugBuild; }

    static void Describe(engine::TypeInfo<ABTestDebugUI>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    void InitDropDown();

    engine::Ref<engine::Dropdown> _dropDown;
    inline static std::optional<bool> _debugBuildOverride;
};

}  // namespace UI
